#include "AfxString.h"

#include "AfxModuleState.h"

AfxWString AfxLoadString(UINT id) {
    // A string table block holds strings 16 at a time, each its UTF-16 length then its characters.
    HRSRC block = AfxFindResource(MAKEINTRESOURCEW(id / 16 + 1), MAKEINTRESOURCEW(6) /* RT_STRING */);
    if (!block) return AfxWString();
    const auto* at = static_cast<const WCHAR*>(::LockResource(::LoadResource(AfxGetResourceHandle(), block)));
    if (!at) return AfxWString();
    const WCHAR* end = at + ::SizeofResource(AfxGetResourceHandle(), block) / sizeof(WCHAR);
    for (UINT skip = id % 16; skip > 0 && at < end; --skip) at += 1 + *at;
    if (at >= end || at + 1 + *at > end) return AfxWString();
    return AfxWString(at + 1, *at);
}

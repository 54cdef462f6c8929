#include "AboutFiles.h"

#include <vector>

namespace {

// The longest path the wide functions give, with its terminating zero.
constexpr DWORD kLongestPath = 32768;

}  // namespace

AboutLinks AboutFiles(HMODULE module) {
    std::vector<wchar_t> path(kLongestPath);
    const DWORD length = ::GetModuleFileNameW(module, path.data(), kLongestPath);
    // The whole buffer back means the name was cut short.
    if (length == 0 || length >= kLongestPath) return AboutLinks();
    const AfxWString dll(path.data(), length);
    const std::size_t slash = dll.find_last_of(L'\\');
    const std::size_t dot = dll.find_last_of(L'.');
    if (slash == AfxWString::npos) return AboutLinks();
    AboutLinks links;
    links.readMe = (dot != AfxWString::npos && dot > slash ? dll.substr(0, dot) : dll) + L".txt";
    // "C:\" keeps its backslash: "C:" would name the drive's current folder.
    links.folder = dll.substr(0, slash == 2 ? slash + 1 : slash);
    return links;
}

#include "ActiveDocument.h"

#include <vector>

#include "EditorInterface.h"
#include "EditorLink.h"

bool ActiveDocument::Askable() const { return _editor && IsAtLeast(_version, kVersionDocuments); }

const std::wstring* ActiveDocument::Path() {
    if (_pathAsked) return _path ? &*_path : nullptr;
    _pathAsked = true;
    if (!Askable()) return nullptr;
    const bool longPaths = IsAtLeast(_version, kVersionLongPaths);
    // An editor that leaves the buffer alone tells an untitled document.
    std::vector<wchar_t> buffer(longPaths ? kLongPathSize : MAX_PATH, L'\0');
    std::optional<LRESULT> answer;
    if (longPaths) {
        StringBuf request{buffer.data(), static_cast<UINT>(buffer.size())};
        answer = _link.Info(_editor, kInfoGetFileNameEx, reinterpret_cast<LPARAM>(&request));
    } else {
        answer = _link.Info(_editor, kInfoGetFileNameW, reinterpret_cast<LPARAM>(buffer.data()));
    }
    if (!answer) return nullptr;
    buffer.back() = L'\0';
    _path.emplace(buffer.data());
    return &*_path;
}

const std::wstring* ActiveDocument::Configuration() {
    if (_configurationAsked) return _configuration ? &*_configuration : nullptr;
    _configurationAsked = true;
    if (!Askable()) return nullptr;
    wchar_t buffer[kConfigNameSize] = L"";
    if (!_link.GetConfigW(_editor, 0, buffer)) return nullptr;
    buffer[kConfigNameSize - 1] = L'\0';
    _configuration.emplace(buffer);
    return &*_configuration;
}

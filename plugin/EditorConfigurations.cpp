#include "EditorConfigurations.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "EditorInterface.h"
#include "EditorLink.h"
#include "KBXUtf8.h"

namespace {

// More than any editor lists: the most a list is asked for.
constexpr LRESULT kMostCharacters = 1 << 20;

}  // namespace

std::vector<std::string> EditorConfigurationNames(const EditorLink& link, HWND window, UINT version) {
    if (!IsAtLeast(version, kVersionEnumConfig)) return {};
    const std::optional<LRESULT> needed = link.EnumConfig(window, nullptr, 0);
    if (!needed || *needed <= 0 || *needed > kMostCharacters) return {};
    // Two zeros more than asked for, which the editor never writes: the list
    // ends within the buffer whatever it wrote.
    const std::size_t size = static_cast<std::size_t>(*needed);
    std::vector<wchar_t> buffer(size + 2, L'\0');
    if (!link.EnumConfig(window, buffer.data(), size)) return {};
    std::vector<std::string> names;
    for (std::size_t at = 0; at < size && buffer[at] != L'\0';) {
        std::size_t end = at;
        while (buffer[end] != L'\0') ++end;
        std::string name;
        kbx::Utf16ToUtf8(buffer.data() + at, end - at, name);
        names.push_back(std::move(name));
        at = end + 1;
    }
    return names;
}

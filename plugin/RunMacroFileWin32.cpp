#include "RunMacroFile.h"

bool WidenPathExactly(const std::string& path, std::vector<wchar_t>& wide) {
    const int size = static_cast<int>(path.size()) + 1;
    const int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path.c_str(), size, nullptr, 0);
    if (length <= 0) return false;
    wide.assign(static_cast<std::size_t>(length), L'\0');
    return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path.c_str(), size, wide.data(), length) == length;
}

void FreeMacroOutput(void* output) { GlobalFree(output); }

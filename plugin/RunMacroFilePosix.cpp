#include "RunMacroFile.h"

// Natively there is no code page: each byte stands for the character of its value.
bool WidenPathExactly(const std::string& path, std::vector<wchar_t>& wide) {
    wide.clear();
    for (char c : path) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    wide.push_back(L'\0');
    return true;
}

// Natively no editor hands back an output.
void FreeMacroOutput(void*) {}

/*
 * Converts text between UTF-8, UTF-16 and the ANSI code page, and reads and writes whole files.
 * The conversions between UTF-8 and the code page pass through UTF-16, and so does each path,
 * which is widened for _wfopen. A code page conversion that fails gives an empty string, a file
 * that fails gives false.
 */
#include "EditorText.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "KBXUtf8.h"

namespace editor {

void DropUtf8Bom(std::string& bytes) {
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
}

std::wstring Widen(const std::string& utf8) {
    std::vector<wchar_t> units;
    kbx::Utf8ToUtf16(utf8, units);
    // Built from the pointer alone, so the text ends at the first zero unit.
    return std::wstring(units.data());
}

std::string Narrow(const std::wstring& wide) {
    std::string utf8;
    kbx::Utf16ToUtf8(wide.data(), wide.size(), utf8);
    return utf8;
}

bool IsUtf8(const std::string& bytes) {
    std::vector<wchar_t> units;
    // A NUL byte is UTF-8 too, but would end the text early.
    return bytes.find('\0') == std::string::npos && kbx::Utf8ToUtf16(bytes, units);
}

std::wstring WideFromAnsi(const std::string& ansi) {
    // MultiByteToWideChar fails on a length of 0, so empty text is answered here. Given an
    // explicit length, it counts no terminator.
    if (ansi.empty()) return std::wstring();
    const int length = static_cast<int>(ansi.size());
    const int chars = MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(chars > 0 ? chars : 0), L'\0');
    if (chars > 0) MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, &wide[0], chars);
    return wide;
}

std::string AnsiFromWide(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const int length = static_cast<int>(wide.size());
    const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) WideCharToMultiByte(CP_ACP, 0, wide.data(), length, &ansi[0], bytes, nullptr, nullptr);
    return ansi;
}

std::string FromAnsi(const std::string& ansi) { return Narrow(WideFromAnsi(ansi)); }

std::string ToAnsi(const std::string& utf8) { return AnsiFromWide(Widen(utf8)); }

bool ReadFileBytes(const std::string& path, std::string& bytes) {
    FILE* file = _wfopen(Widen(path).c_str(), L"rb");
    if (!file) return false;
    bytes.clear();
    char chunk[4096];
    std::size_t read = 0;
    while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, read);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    FILE* file = _wfopen(Widen(path).c_str(), L"wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write. It also flushes
    // what is buffered, so a write error may show only here.
    return std::fclose(file) == 0 && written;
}

}  // namespace editor

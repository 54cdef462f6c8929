/*
 * Turns plug-in settings into the text of an ini file and back, and moves that text between UTF-8
 * in memory and the encoding on disk. IniText and ParseIni work on text alone, with ValueText and
 * ParseValue as their counterparts for a single value; WriteIniFile and ReadIniFile add the
 * byte-order mark, line ends and file access. ReadIniFile leaves CR LF in the text it returns, and
 * ParseIni drops the CR.
 */
#include "PortableIni.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "EditorText.h"

namespace editor {

namespace {

std::string HexBytes(const std::vector<BYTE>& data) {
    std::string text;
    char two[4];
    for (std::size_t i = 0; i < data.size(); ++i) {
        std::snprintf(two, sizeof two, "%02x", data[i]);
        if (i > 0) text += ',';
        text += two;
    }
    return text;
}

// Reads what HexBytes writes: "01,ab" gives the bytes 0x01 and 0xAB, and an empty text gives no
// bytes and succeeds. A single digit at the end, or anything but a comma after a pair, fails, and
// `out` then holds the bytes read so far.
bool ParseHexBytes(const std::string& text, std::vector<BYTE>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        if (i + 2 > text.size()) return false;
        char* end = nullptr;
        const std::string two = text.substr(i, 2);
        const unsigned long byte = std::strtoul(two.c_str(), &end, 16);
        if (!end || *end != '\0') return false;
        out.push_back(static_cast<BYTE>(byte));
        i += 2;
        if (i < text.size() && text[i] != ',') return false;
        if (i < text.size()) ++i;
    }
    return true;
}

// The data includes the terminating zero, hence the + 1: "ab" takes three wide characters, 6
// bytes.
SettingValue SzValue(const std::wstring& text) {
    SettingValue value{REG_SZ, std::vector<BYTE>((text.size() + 1) * sizeof(wchar_t))};
    std::memcpy(value.data.data(), text.c_str(), value.data.size());
    return value;
}

std::string ValueText(const SettingValue& value) {
    switch (value.type) {
    case REG_SZ: {
        const std::wstring text = SettingText(value);
        // A line break would end the line in the file and cut the value, so such a text goes out
        // as its raw bytes.
        if (text.find_first_of(L"\r\n") != std::wstring::npos) return "hex(1):" + HexBytes(value.data);
        return "sz:" + Narrow(text);
    }
    case REG_DWORD:
        if (value.data.size() == sizeof(DWORD)) {
            DWORD number = 0;
            std::memcpy(&number, value.data.data(), sizeof number);
            char digits[12];
            std::snprintf(digits, sizeof digits, "%08lx", static_cast<unsigned long>(number));
            return std::string("dword:") + digits;
        }
        // A REG_DWORD that is not four bytes long has no number to show; the bytes keep it whole
        // and the mark keeps its type.
        return "hex(4):" + HexBytes(value.data);
    default:
        return "hex:" + HexBytes(value.data);
    }
}

bool StartsWith(const std::string& text, const char* mark, std::string& rest) {
    const std::size_t length = std::strlen(mark);
    if (text.compare(0, length, mark) != 0) return false;
    rest = text.substr(length);
    return true;
}

// A mark counts only when its body parses too. "dword:00000003" is the number 3, but "dword:3" has
// one digit instead of eight, matches no later mark and ends as the text "dword:3", mark included.
SettingValue ParseValue(const std::string& text) {
    std::string rest;
    std::vector<BYTE> bytes;
    if (StartsWith(text, "sz:", rest)) return SzValue(Widen(rest));
    if (StartsWith(text, "dword:", rest) && rest.size() == 8) {
        char* end = nullptr;
        const unsigned long number = std::strtoul(rest.c_str(), &end, 16);
        if (end && *end == '\0') {
            SettingValue value{REG_DWORD, std::vector<BYTE>(sizeof(DWORD))};
            const auto dword = static_cast<DWORD>(number);
            std::memcpy(value.data.data(), &dword, sizeof dword);
            return value;
        }
    }
    if (StartsWith(text, "hex:", rest) && ParseHexBytes(rest, bytes)) return {REG_BINARY, bytes};
    if (StartsWith(text, "hex(1):", rest) && ParseHexBytes(rest, bytes)) return {REG_SZ, bytes};
    if (StartsWith(text, "hex(4):", rest) && ParseHexBytes(rest, bytes)) return {REG_DWORD, bytes};
    return SzValue(Widen(text));
}

}  // namespace

std::string IniText(const EditorSettings& settings) {
    std::string text;
    for (const auto& [section, values] : settings.Sections()) {
        if (values.empty()) continue;
        text += "[" + Narrow(section) + "]\n";
        for (const auto& [name, value] : values) text += Narrow(name) + "=" + ValueText(value) + "\n";
    }
    return text;
}

void ParseIni(const std::string& text, EditorSettings& settings) {
    settings.Clear();
    std::istringstream lines(text);
    std::string line;
    std::wstring section;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[' && line.back() == ']') {
            section = Widen(line.substr(1, line.size() - 2));
            continue;
        }
        const std::size_t equals = line.find('=');
        // Lines before the first section, without "=" or without a name are passed over. The first
        // "=" divides the rest: "a=b=c" is the value "b=c" named "a".
        if (section.empty() || equals == std::string::npos || equals == 0) continue;
        settings.Put(section, Widen(line.substr(0, equals)), ParseValue(line.substr(equals + 1)));
    }
}

bool WriteIniFile(const std::string& path, const EditorSettings& settings) {
    std::string lf = IniText(settings);
    std::wstring wide = Widen(lf);
    std::wstring crlf = L"\xFEFF";
    for (const wchar_t c : wide) {
        if (c == L'\n') crlf += L'\r';
        crlf += c;
    }
    // Low byte first, whatever the machine's own order: U+3042 becomes 42 30, and the mark U+FEFF
    // becomes FF FE, which ReadIniFile looks for.
    std::string bytes(crlf.size() * 2, '\0');
    for (std::size_t i = 0; i < crlf.size(); ++i) {
        bytes[2 * i] = static_cast<char>(crlf[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>((crlf[i] >> 8) & 0xFF);
    }
    return WriteFileBytes(path, bytes);
}

bool ReadIniFile(const std::string& path, std::string& text) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return false;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        std::wstring wide;
        // Starts behind the mark; an odd byte at the end has no partner and is dropped.
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            wide += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                         (static_cast<unsigned char>(bytes[i + 1]) << 8));
        }
        text = Narrow(wide);
        return true;
    }
    DropUtf8Bom(bytes);
    text = bytes;
    return true;
}

}  // namespace editor

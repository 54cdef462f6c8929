// Writes the texts of a module's dialog resources as the dialogs show them,
// and the strings of its string table, for the release check: one line per
// caption, control text or string, fields separated by a tab:
//   dialog (its resource name, or its number; STRINGTABLE for a string)
//   language (the LANGID of the template or string block, decimal: 1041
//   Japanese, 1033 English)  control id ("caption" for the dialog's own; a
//   string's resource name, or its number)  text (UTF-8; a line break
//   written as \n)
// Usage: bramblehook_dialog_texts MODULE FILE
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "resource.h"

namespace {

struct DialogName {
    WORD id;
    const char* name;
};

// The dialogs by the names the sources give them.
constexpr DialogName kDialogs[] = {
    {IDD_CONFIG, "IDD_CONFIG"},
    {IDD_ABOUT, "IDD_ABOUT"},
    {IDD_MACRO_PICKER, "IDD_MACRO_PICKER"},
};

struct StringName {
    UINT id;
    const char* name;
};

// The strings by the names the sources give them.
constexpr StringName kStrings[] = {
    {IDS_MENU_TEXT, "IDS_MENU_TEXT"},
    {IDS_STATUS_MESSAGE, "IDS_STATUS_MESSAGE"},
    {IDS_UNINSTALL_QUERY, "IDS_UNINSTALL_QUERY"},
    {IDS_PLUGIN_NAME, "IDS_PLUGIN_NAME"},
    {IDS_VERSION_TEXT, "IDS_VERSION_TEXT"},
    {IDS_LOG_PATH, "IDS_LOG_PATH"},
    {IDS_LOG_NOWHERE, "IDS_LOG_NOWHERE"},
    {IDS_FREQUENT_EVENT_QUESTION, "IDS_FREQUENT_EVENT_QUESTION"},
    {IDS_MARK_NOT_IN_MY_MACROS, "IDS_MARK_NOT_IN_MY_MACROS"},
    {IDS_MARK_FOLDER, "IDS_MARK_FOLDER"},
    {IDS_MARK_UNUSABLE, "IDS_MARK_UNUSABLE"},
    {IDS_LINK_CANNOT_OPEN, "IDS_LINK_CANNOT_OPEN"},
    {IDS_LINK_UNKNOWN_ERROR, "IDS_LINK_UNKNOWN_ERROR"},
    {IDS_CANNOT_RUN_HERE, "IDS_CANNOT_RUN_HERE"},
};

// A string's name: its own, IDS_LINK_ERROR+<shell result> for a hyperlink
// message, else its number.
std::string NameOfString(UINT id) {
    for (const StringName& known : kStrings) {
        if (known.id == id) return known.name;
    }
    if (id >= IDS_LINK_ERROR && id <= IDS_LINK_ERROR + IDS_LINK_ERROR_LAST) {
        return "IDS_LINK_ERROR+" + std::to_string(id - IDS_LINK_ERROR);
    }
    return std::to_string(id);
}

// Reads a resource template front to back; every read checks the end.
class TemplateReader {
public:
    TemplateReader(const BYTE* data, DWORD size) : _data(data), _size(size) {}

    bool Ok() const { return _ok; }
    template <typename T>
    T Read() {
        T value{};
        if (!_ok || _size - _at < sizeof value) {
            _ok = false;
            return value;
        }
        std::memcpy(&value, _data + _at, sizeof value);
        _at += static_cast<DWORD>(sizeof value);
        return value;
    }
    // A name or ordinal (0xFFFF and a number); the ordinal gives no text.
    std::wstring ReadNameOrOrdinal() {
        const WORD first = Read<WORD>();
        if (first == 0xFFFF) {
            Read<WORD>();
            return std::wstring();
        }
        std::wstring text;
        for (WORD c = first; _ok && c != 0; c = Read<WORD>()) text += static_cast<wchar_t>(c);
        return text;
    }
    void Skip(DWORD bytes) {
        if (_size - _at < bytes) {
            _ok = false;
            return;
        }
        _at += bytes;
    }
    void AlignToDword() { Skip(((_at + 3) & ~3u) - _at); }

private:
    const BYTE* _data;
    DWORD _size;
    DWORD _at = 0;
    bool _ok = true;
};

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return std::string();
    const int length = static_cast<int>(text.size());
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), length, &out[0], bytes, nullptr, nullptr);
    std::string shown;
    for (char c : out) {
        if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c != '\r') {
            shown += c;
        }
    }
    return shown;
}

// The lines of one dialog template, DIALOG or DIALOGEX; false when it is cut short.
bool DialogLines(const std::string& dialog, const BYTE* data, DWORD size, std::string& out) {
    TemplateReader in(data, size);
    const WORD version = in.Read<WORD>();
    const WORD signature = in.Read<WORD>();
    const bool extended = version == 1 && signature == 0xFFFF;
    DWORD style = 0;
    if (extended) {
        in.Read<DWORD>();  // help id
        in.Read<DWORD>();  // extended style
        style = in.Read<DWORD>();
    } else {
        style = MAKELONG(version, signature);
        in.Read<DWORD>();  // extended style
    }
    const WORD items = in.Read<WORD>();
    in.Skip(4 * sizeof(short));
    in.ReadNameOrOrdinal();  // menu
    in.ReadNameOrOrdinal();  // class
    const std::wstring caption = in.ReadNameOrOrdinal();
    if (!caption.empty()) out += dialog + "\tcaption\t" + Utf8(caption) + "\n";
    if (style & (DS_SETFONT | DS_SHELLFONT)) {
        in.Read<WORD>();  // point size
        if (extended) {
            in.Read<WORD>();  // weight
            in.Read<BYTE>();  // italic
            in.Read<BYTE>();  // character set
        }
        in.ReadNameOrOrdinal();  // face
    }
    for (WORD i = 0; i < items && in.Ok(); ++i) {
        in.AlignToDword();
        DWORD id = 0;
        if (extended) {
            in.Skip(3 * sizeof(DWORD));  // help id, extended style, style
            in.Skip(4 * sizeof(short));
            id = in.Read<DWORD>();
        } else {
            in.Skip(2 * sizeof(DWORD));  // style, extended style
            in.Skip(4 * sizeof(short));
            id = in.Read<WORD>();
        }
        in.ReadNameOrOrdinal();  // class
        const std::wstring text = in.ReadNameOrOrdinal();
        in.Skip(in.Read<WORD>());  // creation data
        if (!text.empty()) {
            out += dialog + "\t" + std::to_string(static_cast<int>(static_cast<short>(id))) + "\t" +
                   Utf8(text) + "\n";
        }
    }
    return in.Ok();
}

struct Collected {
    std::string lines;
    bool ok = true;
};

// The dialog's name and the collected lines, for the languages of one dialog.
struct OneDialog {
    Collected* collected;
    std::string name;
};

BOOL CALLBACK OnLanguage(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR param) {
    auto& dialog = *reinterpret_cast<OneDialog*>(param);
    const std::string prefix = dialog.name + "\t" + std::to_string(language);
    HRSRC found = FindResourceExW(module, type, name, language);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data || !DialogLines(prefix, static_cast<const BYTE*>(data), SizeofResource(module, found),
                              dialog.collected->lines)) {
        std::fprintf(stderr, "bramblehook_dialog_texts: dialog %s (language %u) cannot be read\n",
                     dialog.name.c_str(), static_cast<unsigned>(language));
        dialog.collected->ok = false;
    }
    return TRUE;
}

BOOL CALLBACK OnDialog(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param) {
    if (!IS_INTRESOURCE(name)) return TRUE;
    const WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    OneDialog dialog{reinterpret_cast<Collected*>(param), std::to_string(id)};
    for (const DialogName& known : kDialogs) {
        if (known.id == id) dialog.name = known.name;
    }
    EnumResourceLanguagesW(module, type, name, OnLanguage, reinterpret_cast<LONG_PTR>(&dialog));
    return TRUE;
}

// The lines of one block of the string table (strings 16 * (block - 1) on,
// each a length and that many UTF-16 units); false when it is cut short.
bool StringLines(const std::string& prefix, WORD block, const BYTE* data, DWORD size, std::string& out) {
    TemplateReader in(data, size);
    for (UINT i = 0; i < 16 && in.Ok(); ++i) {
        const WORD length = in.Read<WORD>();
        std::wstring text;
        for (WORD k = 0; k < length && in.Ok(); ++k) text += static_cast<wchar_t>(in.Read<WORD>());
        if (text.empty()) continue;
        const UINT id = 16u * (block - 1u) + i;
        out += prefix + "\t" + NameOfString(id) + "\t" + Utf8(text) + "\n";
    }
    return in.Ok();
}

BOOL CALLBACK OnStringLanguage(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR param) {
    auto& collected = *reinterpret_cast<Collected*>(param);
    const WORD block = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    HRSRC found = FindResourceExW(module, type, name, language);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data || !StringLines("STRINGTABLE\t" + std::to_string(language), block, static_cast<const BYTE*>(data),
                              SizeofResource(module, found), collected.lines)) {
        std::fprintf(stderr, "bramblehook_dialog_texts: string block %u (language %u) cannot be read\n",
                     static_cast<unsigned>(block), static_cast<unsigned>(language));
        collected.ok = false;
    }
    return TRUE;
}

BOOL CALLBACK OnStringBlock(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param) {
    if (!IS_INTRESOURCE(name)) return TRUE;
    EnumResourceLanguagesW(module, type, name, OnStringLanguage, param);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bramblehook_dialog_texts MODULE FILE\n");
        return 2;
    }
    HMODULE module = LoadLibraryExA(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) {
        std::fprintf(stderr, "bramblehook_dialog_texts: cannot read %s (error %lu)\n", argv[1],
                     static_cast<unsigned long>(GetLastError()));
        return 1;
    }
    Collected collected;
    EnumResourceNamesW(module, MAKEINTRESOURCEW(5) /* RT_DIALOG */, OnDialog,
                       reinterpret_cast<LONG_PTR>(&collected));
    EnumResourceNamesW(module, MAKEINTRESOURCEW(6) /* RT_STRING */, OnStringBlock,
                       reinterpret_cast<LONG_PTR>(&collected));
    FreeLibrary(module);
    if (!collected.ok || collected.lines.empty()) return 1;
    std::FILE* file = std::fopen(argv[2], "wb");
    if (!file) return 1;
    const bool written =
        std::fwrite(collected.lines.data(), 1, collected.lines.size(), file) == collected.lines.size();
    return std::fclose(file) == 0 && written ? 0 : 1;
}

/*
 * Turns a failed plug-in load, or a missing editor window, into a sentence for the user. For a DLL
 * it looks at the file itself before it trusts the error code: whether the path exists, whether it
 * is a folder, then the machine type in its header. Only when these explain nothing does the
 * system's own message for the code serve. The helpers answer 0 or an empty string on failure, and
 * the sentence is then built without that detail.
 */
#include "LoadFailure.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "EditorText.h"

namespace editor {

namespace {

constexpr WORD kMachineX86 = 0x014C;
constexpr WORD kMachineX64 = 0x8664;

#ifdef _WIN64
constexpr WORD kOwnMachine = kMachineX64;
constexpr char kOwnTree[] = "win64";
#else
constexpr WORD kOwnMachine = kMachineX86;
constexpr char kOwnTree[] = "win32";
#endif

// The machine type in the PE header of the file at `path`; 0 when it has none.
WORD MachineOf(const std::string& path) {
    FILE* file = _wfopen(Widen(path).c_str(), L"rb");
    if (!file) return 0;
    char dos[0x40] = {};
    char header[6] = {};
    const bool dosRead = std::fread(dos, 1, sizeof dos, file) == sizeof dos;
    std::uint32_t offset = 0;
    // The PE header's offset is stored at 0x3C, low byte first, so the loop starts at the highest
    // byte: F8 00 00 00 gives 0xF8. A short read leaves zeros here, and dosRead then rules the
    // result out.
    for (int i = 3; i >= 0; --i) offset = (offset << 8) | static_cast<unsigned char>(dos[0x3C + i]);
    const bool headerRead = dosRead && dos[0] == 'M' && dos[1] == 'Z' &&
                            std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 &&
                            std::fread(header, 1, sizeof header, file) == sizeof header;
    std::fclose(file);
    if (!headerRead) return 0;
    if (header[0] != 'P' || header[1] != 'E' || header[2] != 0 || header[3] != 0) return 0;
    // Two bytes, low one first: 64 86 gives 0x8664. The casts keep a byte of 0x80 or more from
    // being sign-extended into the other half.
    return static_cast<WORD>(static_cast<unsigned char>(header[4]) | static_cast<unsigned char>(header[5]) << 8);
}

// The file version in the DLL's version block ("1.00"); empty when it has none.
std::string FileVersionOf(const std::string& path) {
    const std::wstring wide = Widen(path);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(wide.c_str(), &ignored);
    if (size == 0) return std::string();
    std::vector<char> block(size);
    if (!GetFileVersionInfoW(wide.c_str(), 0, size, block.data())) return std::string();
    struct Translation {
        WORD language, codePage;
    }* translations = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                        &length) ||
        length < sizeof(Translation)) {
        return std::string();
    }
    char query[64];
    // The strings are filed under language and code page as eight hex digits; the first
    // translation is used. 0x0409 and 0x04B0 ask for \StringFileInfo\040904b0\FileVersion.
    wsprintfA(query, "\\StringFileInfo\\%04x%04x\\FileVersion", translations->language, translations->codePage);
    char* version = nullptr;
    if (!VerQueryValueA(block.data(), query, reinterpret_cast<void**>(&version), &length) || length == 0) {
        return std::string();
    }
    // The pointer leads into block, so the text is copied out before block goes.
    return version;
}

// The system's message for an error code, without its line end.
std::string SystemText(DWORD error) {
    wchar_t text[512] = L"";
    // No arguments are passed, so inserts such as %1 must stay as they are. On failure the length
    // is 0 and the text stays empty.
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                  text, sizeof text / sizeof text[0], nullptr);
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' ')) {
        text[--length] = L'\0';
    }
    return Narrow(text);
}

bool IsWine() {
    // Wine's ntdll exports this function and that of Windows does not.
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

}  // namespace

std::string WhyNotLoaded(const std::string& path, DWORD error) {
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return "there is no such file (error " + std::to_string(error) + "): check the path";
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return "that is a folder, not a DLL";
    const WORD machine = MachineOf(path);
    // Only the two architectures that have a release zip are explained here; another machine type
    // falls through to the system's message. A 64-bit DLL of version 1.00 in the 32-bit editor
    // leads to Bramblehook-1.00-x86.zip.
    if (machine != 0 && machine != kOwnMachine && (machine == kMachineX86 || machine == kMachineX64)) {
        // The release packages' names (scripts/dist.sh): one zip per architecture.
        const bool dll64 = machine == kMachineX64;
        const std::string version = FileVersionOf(path);
        const std::string zip = "Bramblehook-" + (version.empty() ? std::string("<version>") : version) +
                                (dll64 ? "-x86.zip" : "-x64.zip");
        const std::string own = dll64 ? "32" : "64";
        const std::string other = dll64 ? "64" : "32";
        return "it is a " + other + "-bit DLL, and this is the " + own + "-bit editor, which loads only " + own +
               "-bit DLLs (error " + std::to_string(error) + "): take the DLL from " + zip + ", or run the " +
               other + "-bit editor (build/" + (dll64 ? "win64" : "win32") + "/bramblehook_editor.exe)";
    }
    if (machine == 0 && error == ERROR_BAD_EXE_FORMAT) {
        return "the file is not a DLL (error 193): check the path";
    }
    // The file itself was found above, so the missing module is one that it depends on.
    if (error == ERROR_MOD_NOT_FOUND) {
        return "a DLL that it needs is missing (error 126): " + SystemText(error);
    }
    const std::string text = SystemText(error);
    return "LoadLibrary failed with error " + std::to_string(error) + (text.empty() ? "" : ": " + text);
}

std::string WhyNoWindow() {
    std::string why = "cannot create the editor window";
    // Two characters are enough: for a longer value such as ":0" the call returns the size needed,
    // which is not 0. Only an unset or empty DISPLAY gives 0.
    char display[2] = "";
    if (IsWine() && GetEnvironmentVariableA("DISPLAY", display, sizeof display) == 0) {
        why += ": Wine has no display. Set DISPLAY to a running X server, or run the editor through its"
               " build tree's session, which brings up a virtual one with Xvfb: build/" +
               std::string(kOwnTree) + "/wine-session run build/" + kOwnTree + "/bramblehook_editor.exe ...";
    }
    return why;
}

}  // namespace editor

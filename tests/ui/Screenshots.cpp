// Saves pictures of the three dialogs in both faces as BMP files: the
// Japanese face rendered with a Japanese font (the prefix's font replacements
// map the templates' "ＭＳ Ｐゴシック" to IPA P Gothic), the English one
// with the shell dialog font. Replacements are read when a program starts, so the
// program writes them and then runs itself again to take the pictures.
//
// Wine draws the caption's close box as a glyph of its Marlett font. Wine
// finds fonts through fontconfig and in the Windows font folder only, and
// Debian's wine leaves the folder of a new prefix empty, so the box shows
// the bare letter "r" unless the font is copied there; the font files given
// after OUTDIR are copied there before the second run.
//
// Usage: screenshots OUTDIR [FONTFILE...]
#include <windows.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "AboutDialog.h"
#include "Afx.h"
#include "ConfigDialog.h"
#include "Cp932.h"
#include "MacroPickerDialog.h"
#include "ModalDriver.h"
#include "PluginSettings.h"
#include "TestHive.h"

using testing_support::ModalDriver;
using testing_support::RunModal;
using testing_support::TestHive;

namespace {

CWinApp g_app;

// A REG_SZ, or with `type` REG_MULTI_SZ (then `value` ends in two zeros).
bool SetWineSetting(const wchar_t* keyPath, const wchar_t* name, const wchar_t* value, HKEY root = HKEY_CURRENT_USER,
                    DWORD type = REG_SZ) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, keyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    std::size_t chars = wcslen(value) + 1;
    if (type == REG_MULTI_SZ) {
        while (value[chars] != L'\0') chars += wcslen(value + chars) + 1;
        ++chars;
    }
    const LONG status = RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(value),
                                       static_cast<DWORD>(chars * sizeof(wchar_t)));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

bool SaveBmp(HWND window, const std::string& path) {
    RECT rect;
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    HDC source = GetWindowDC(window);
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const BOOL copied = BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    GdiFlush();
    const DWORD stride = ((static_cast<DWORD>(width) * 3 + 3) & ~3u);
    const DWORD size = stride * static_cast<DWORD>(height);
    BITMAPFILEHEADER file = {0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + size), 0,
                             0, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))};
    bool written = false;
    if (copied) {
        if (FILE* out = std::fopen(path.c_str(), "wb")) {
            written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                      std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
                      std::fwrite(bits, size, 1, out) == 1;
            std::fclose(out);
        }
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);
    return written;
}

// Has the dialog paint itself fully before the picture is taken: the
// redraw paints the frame, the dialog and every control before it returns,
// and the UI thread has then handled everything sent to the dialog.
void Settle(ModalDriver& driver, HWND window) {
    driver.Sync(window);
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
    driver.Sync(window);
    GdiFlush();
}

void Capture(ModalDriver& driver, HWND window, const std::string& path) {
    Settle(driver, window);
    if (!SaveBmp(window, path)) throw testing_support::DriverError("cannot save " + path);
}

// The pictures of one face: `suffix` ends each file's name.
std::string TakeFacePictures(const std::string& outDir, LANGID language, const std::string& suffix,
                             const std::string& extraMacro) {
    AfxSetResourceLanguage(language);
    PluginSettings settings;
    for (EventAssociation& a : settings.associations) {
        if (a.event->flag == EVENT_FILE_OPENED) {
            a.enabled = true;
            a.macros = {{"C:\\Macros\\TrimSpaces.jsee", 2}, {"C:\\Macros\\Header.vbee", 3}, {"C:\\Old\\Removed.jsee", 0}};
            if (!extraMacro.empty()) a.macros.push_back({extraMacro, 6});
        }
    }
    settings.LoggingExec = true;

    CConfigDialog dialog(&settings, "C:\\Program Files\\EmEditor\\PlugIns\\Bramblehook.log");
    auto run = RunModal([&] { return dialog.DoModal(); },
                        [&](ModalDriver& driver) {
                            HWND config = driver.WaitForDialog("Bramblehook");
                            Capture(driver, config, outDir + "\\config-dialog" + suffix + ".bmp");

                            driver.ClickLater(config, 1005);
                            HWND picker = driver.WaitForDialogOtherThan(config);
                            driver.SetListSelection(picker, 1015, 0, true);
                            driver.SetListSelection(picker, 1015, 3, true);
                            Capture(driver, picker, outDir + "\\macro-picker" + suffix + ".bmp");
                            driver.Click(picker, IDCANCEL);
                            driver.WaitUntilClosed(picker, config);

                            driver.ClickLater(config, 1000);
                            HWND about = driver.WaitForDialogOtherThan(config, "Bramblehook");
                            Capture(driver, about, outDir + "\\about-dialog" + suffix + ".bmp");
                            driver.Click(about, IDOK);
                            driver.WaitUntilClosed(about, config);
                            driver.Click(config, IDCANCEL);
                        });
    return run.failure;
}

int TakePictures(const std::string& outDir) {
    if (!AfxDllProcessAttach(GetModuleHandleA(nullptr))) return 1;
    TestHive hive;
    // 見出し (heading): a Japanese path, which the English face's font draws too.
    const std::string japanesePath = testing_support::Cp932("C:\\Macros\\見出し.jsee");
    const std::vector<std::string> myMacros = {"C:\\Macros\\InsertDate.jsee", "C:\\Macros\\TrimSpaces.jsee",
                                               "C:\\Macros\\Header.vbee", "C:\\Macros\\Outline.jsee",
                                               "C:\\Macros\\Reload.jsee"};
    const struct {
        LANGID language;
        const char* suffix;
        std::string extraMacro;
    } faces[] = {{MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), "", ""},
                 {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), "-en", japanesePath}};
    for (const auto& face : faces) {
        std::vector<std::string> listed = myMacros;
        if (!face.extraMacro.empty()) listed.push_back(face.extraMacro);
        TestHive::SetMyMacros(listed);
        const std::string failure = TakeFacePictures(outDir, face.language, face.suffix, face.extraMacro);
        if (!failure.empty()) {
            std::fprintf(stderr, "%s\n", failure.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

// Copies each font file into the Windows font folder; a file already there stays.
bool InstallFonts(int count, char** files) {
    char folder[MAX_PATH];
    const UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    const std::string fonts = std::string(folder) + "\\Fonts\\";
    CreateDirectoryA(fonts.c_str(), nullptr);
    for (int i = 0; i < count; ++i) {
        const std::string source = files[i];
        const std::string target = fonts + source.substr(source.find_last_of("\\/") + 1);
        if (!CopyFileA(source.c_str(), target.c_str(), TRUE) && GetLastError() != ERROR_FILE_EXISTS) {
            std::fprintf(stderr, "cannot copy %s to %s\n", source.c_str(), target.c_str());
            return false;
        }
    }
    return true;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--capture") return TakePictures(argv[2]);
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshots OUTDIR [FONTFILE...]\n");
        return 2;
    }
    if (!InstallFonts(argc - 2, argv + 2)) return 1;
    if (!SetWineSetting(L"Software\\Wine\\Fonts\\Replacements", L"\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF",
                        L"IPAPGothic") ||
        !SetWineSetting(L"Software\\Wine\\X11 Driver", L"Managed", L"N") ||
        // Font linking, as Windows links its shell dialog font: the English
        // face draws a Japanese path with IPA P Gothic's characters.
        !SetWineSetting(L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink", L"Tahoma",
                        L"ipagp.ttf,IPAPGothic\0", HKEY_LOCAL_MACHINE, REG_MULTI_SZ)) {
        std::fprintf(stderr, "cannot write the prefix settings\n");
        return 1;
    }
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string line = "\"" + std::string(self) + "\" --capture \"" + argv[1] + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "cannot start the capture\n");
        return 1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

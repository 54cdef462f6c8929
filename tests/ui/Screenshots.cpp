// Saves pictures of the dialogs in both faces as BMP files: the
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
// Each face is taken light and dark (the editor's dark theme as the stand-in
// editor plays it), at 96 and at 144 DPI (the prefix's LogPixels, given 96
// back at the end), and checked at 192 DPI too: before a picture is taken,
// the names its lists show are read back wide against what was meant, and
// no control's text may be cut nor two controls overlap (DialogCheck.h). A
// finding fails the program.
//
// Usage: screenshots OUTDIR [FONTFILE...]
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "AboutDialog.h"
#include "Afx.h"
#include "AfxDialogTheme.h"
#include "ConfigDialog.h"
#include "DarkTheme.h"
#include "DialogCheck.h"
#include "EditorInterface.h"
#include "MacroPickerDialog.h"
#include "ModalDriver.h"
#include "PluginSettings.h"
#include "RecentRuns.h"
#include "RecentRunsView.h"
#include "TestHive.h"
#include "resource.h"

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

// The editor's dark theme, as the stand-in editor plays it, for the dark
// pictures: the same answers the plug-in gets from a dark editor.
class StandInDarkTheme : public CDialogTheme {
public:
    StandInDarkTheme() { _editor.SetDark(true); }
    void InitDialog(HWND) override {}
    HBRUSH CtlColor(HDC dc) override {
        LRESULT brush = 0;
        std::string what;
        _editor.Answer(kVersionDarkMode, kInfoWmCtlColor, reinterpret_cast<LPARAM>(dc), brush, what);
        return reinterpret_cast<HBRUSH>(brush);
    }
    void ThemeChanged(HWND) override {}
    bool IsDark() const override { return true; }

private:
    editor::DarkTheme _editor;
};

// 見出し (heading): a Japanese name, which both faces' fonts draw.
const wchar_t kJapaneseName[] = L"\u898B\u51FA\u3057.jsee";
const std::vector<std::wstring> kMyMacros = {L"C:\\Macros\\InsertDate.jsee", L"C:\\Macros\\TrimSpaces.jsee",
                                             L"C:\\Macros\\Header.vbee",     L"C:\\Macros\\Outline.jsee",
                                             L"C:\\Macros\\Reload.jsee",     std::wstring(L"C:\\Macros\\") + kJapaneseName};

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], size, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(size - 1));
    return out;
}

// The configurations the editor offers the Where... dialog's field (UTF-8).
const std::vector<std::string> kConfigurations = {"Text", "Python", "HTML", "Markdown"};

// The settings both runs of the configuration dialog edit: EVENT_FILE_OPENED
// binds four macros, one of them removed from My Macros; `withCondition`
// gives the first a condition of files and configurations.
PluginSettings PictureSettings(bool withCondition) {
    PluginSettings settings;
    // The model holds paths in UTF-8, as the settings load them.
    for (EventAssociation& a : settings.associations) {
        if (a.event->flag == EVENT_FILE_OPENED) {
            a.enabled = true;
            a.macros = {{Utf8(kMyMacros[1]), 2}, {Utf8(kMyMacros[2]), 3}, {"C:\\Old\\Removed.jsee", 0},
                        {Utf8(kMyMacros[5]), 6}};
            if (withCondition) {
                a.macros[0].files = "*.py;*.pyw";
                a.macros[0].configs = "Python";
            }
        }
    }
    settings.LoggingExec = true;
    return settings;
}

// Two calls of EVENT_FILE_OPENED as dispatch gives their verdicts: a Python
// file, for which the condition let its macro run, and then a Markdown file,
// for which it did not, and the removed macro was skipped.
RecentRuns PictureRuns() {
    using State = ConditionCheck::State;
    const auto macro = [](const std::wstring& path, std::int32_t number, Outcome outcome) {
        return MacroVerdict(Utf8(path), number, outcome, outcome == Outcome::ran ? 1 : 0);
    };
    DispatchVerdict python;
    python.events = python.flag = EVENT_FILE_OPENED;
    python.outcome = Outcome::ran;
    python.macros = {macro(kMyMacros[1], 2, Outcome::ran), macro(kMyMacros[2], 3, Outcome::ran)};
    python.macros[0].files = {State::met, "C:\\src\\app.py", "*.py"};
    python.macros[0].configs = {State::met, "Python", "Python"};
    DispatchVerdict markdown;
    markdown.events = markdown.flag = EVENT_FILE_OPENED;
    markdown.outcome = Outcome::ran;
    markdown.macros = {macro(kMyMacros[1], 2, Outcome::conditionNotMet), macro(kMyMacros[2], 3, Outcome::ran),
                       MacroVerdict("C:\\Old\\Removed.jsee", 0, Outcome::notInMyMacros, 0),
                       macro(kMyMacros[5], 6, Outcome::ran)};
    markdown.macros[0].files = {State::notMet, "C:\\docs\\notes.md", ""};
    RecentRuns runs;
    runs.Add({10, 41, 12}, std::move(python));
    runs.Add({10, 42, 5}, std::move(markdown));
    return runs;
}

// The lines a list shows for `rows`, as the view puts them.
std::vector<std::wstring> RowLines(const std::vector<RecentRunRow>& rows) {
    std::vector<std::wstring> lines;
    for (const RecentRunRow& row : rows) {
        lines.push_back(std::wstring(row.time.c_str()) + L"\t" + row.event.c_str() + L"\t" + row.macro.c_str() +
                        L"\t" + row.result.c_str());
    }
    return lines;
}

// The pictures of one face in one theme, named `<dialog><suffix>.bmp`; each
// dialog is checked first (its names as meant, nothing cut or overlapping),
// and a finding is a failure. With `save` false only the checks are made.
// The configuration dialog is taken twice: as an editor of unknown version
// sees it, and as one that can check conditions (v5.00 on) offers them with
// the Where... and Recent runs... dialogs, set up as the plug-in sets it up.
std::string TakeFacePictures(const std::string& outDir, LANGID language, const std::string& suffix, bool dark,
                             bool save) {
    AfxSetResourceLanguage(language);
    StandInDarkTheme theme;
    AfxDialogThemeScope themed(dark ? &theme : nullptr);
    std::vector<std::string> findings;
    const auto note = [&](const std::string& name, const std::vector<std::string>& found) {
        for (const std::string& f : found) findings.push_back(name + suffix + ": " + f);
    };
    auto take = [&](ModalDriver& driver, HWND window, const std::string& name) {
        Settle(driver, window);
        std::vector<std::string> found;
        testing_support::CheckLayout(window, found);
        note(name, found);
        if (save) Capture(driver, window, outDir + "\\" + name + suffix + ".bmp");
    };
    const AboutLinks links = {L"C:\\Program Files\\EmEditor\\PlugIns\\Bramblehook.txt",
                              L"C:\\Program Files\\EmEditor\\PlugIns"};
    const wchar_t logPath[] = L"C:\\Program Files\\EmEditor\\PlugIns\\Bramblehook.log";

    PluginSettings settings = PictureSettings(false);
    CConfigDialog dialog(&settings, logPath);
    dialog.SetAboutLinks(links);
    auto run = RunModal([&] { return dialog.DoModal(); },
                        [&](ModalDriver& driver) {
                            HWND config = driver.WaitForDialog("Bramblehook");
                            std::vector<std::string> found;
                            testing_support::CheckListTexts(
                                config, IDC_MACROS,
                                {L"TrimSpaces.jsee", L"Header.vbee", L"* Removed.jsee", kJapaneseName}, found);
                            note("config-dialog", found);
                            take(driver, config, "config-dialog");

                            driver.ClickLater(config, IDC_ADD);
                            HWND picker = driver.WaitForDialogOtherThan(config);
                            driver.SetListSelection(picker, IDC_PICKER_MACROS, 0, true);
                            driver.SetListSelection(picker, IDC_PICKER_MACROS, 3, true);
                            found.clear();
                            testing_support::CheckListTexts(picker, IDC_PICKER_MACROS,
                                                            {L"InsertDate.jsee", L"TrimSpaces.jsee", L"Header.vbee",
                                                             L"Outline.jsee", L"Reload.jsee", kJapaneseName},
                                                            found);
                            note("macro-picker", found);
                            take(driver, picker, "macro-picker");
                            driver.Click(picker, IDCANCEL);
                            driver.WaitUntilClosed(picker, config);

                            driver.ClickLater(config, IDC_VERSION);
                            HWND about = driver.WaitForDialogOtherThan(config, "Bramblehook");
                            take(driver, about, "about-dialog");
                            driver.Click(about, IDOK);
                            driver.WaitUntilClosed(about, config);
                            driver.Click(config, IDCANCEL);
                        });
    if (!run.failure.empty()) return run.failure;

    // Today's editor, as the plug-in offers it what it can check.
    const UINT version = 261000;
    PluginSettings conditioned = PictureSettings(true);
    const RecentRuns runs = PictureRuns();
    const std::vector<RecentRunRow> rows = RecentRunRows(runs);
    CConfigDialog offered(&conditioned, logPath, EventsSentBy(version));
    offered.OfferConditions(kConfigurations);
    offered.OfferRecentRuns([&rows] { return rows; });
    offered.SetWindowlessEvents(EventsSentWithoutWindow(version));
    offered.SetAboutLinks(links);
    run = RunModal([&] { return offered.DoModal(); },
                   [&](ModalDriver& driver) {
                       HWND config = driver.WaitForDialog("Bramblehook");
                       // The later events come first: the list is on EVENT_FILE_OPENED when chosen.
                       const std::vector<std::string> events = ModalDriver::ComboItems(config, IDC_EVENT);
                       int index = 0;
                       while (index < static_cast<int>(events.size()) && events[index] != "EVENT_FILE_OPENED") ++index;
                       driver.SelectComboItem(config, IDC_EVENT, index);
                       driver.SelectListItem(config, IDC_MACROS, 0);
                       std::vector<std::string> found;
                       testing_support::CheckListTexts(config, IDC_MACROS,
                                                       {L"TrimSpaces.jsee \x2014 *.py;*.pyw [Python]", L"Header.vbee",
                                                        L"* Removed.jsee", kJapaneseName},
                                                       found);
                       note("config-dialog-conditions", found);
                       take(driver, config, "config-dialog-conditions");

                       driver.ClickLater(config, IDC_WHERE);
                       HWND where = driver.WaitForDialogOtherThan(config);
                       take(driver, where, "where-dialog");
                       driver.ClickLater(where, IDCANCEL);
                       driver.WaitUntilClosed(where, config);

                       driver.ClickLater(config, IDC_RECENT_RUNS);
                       HWND view = driver.WaitForDialogOtherThan(config);
                       found.clear();
                       testing_support::CheckListTexts(view, IDC_RECENT_LIST, RowLines(rows), found);
                       note("recent-runs-dialog", found);
                       take(driver, view, "recent-runs-dialog");
                       driver.ClickLater(view, IDCANCEL);
                       driver.WaitUntilClosed(view, config);
                       driver.Click(config, IDCANCEL);
                   });
    if (!run.failure.empty()) return run.failure;
    std::string failure;
    for (const std::string& f : findings) failure += f + "\n";
    return failure;
}

// The pictures at the display's DPI: both faces, light and dark. `dpiSuffix`
// ends every file's name.
int TakePictures(const std::string& outDir, const std::string& dpiSuffix, bool save) {
    if (!AfxDllProcessAttach(GetModuleHandleA(nullptr))) return 1;
    TestHive hive;
    // My Macros as the editor's key holds them, written wide.
    for (std::size_t k = 0; k < kMyMacros.size(); ++k) {
        TestHive::SetWideString("Software\\EmSoft\\EmEditor v3\\Macros", ("Macro" + std::to_string(k)).c_str(),
                                std::u16string(kMyMacros[k].begin(), kMyMacros[k].end()));
    }
    const struct {
        LANGID language;
        const char* suffix;
    } faces[] = {{MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), ""}, {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), "-en"}};
    std::string failures;
    for (const auto& face : faces) {
        for (bool dark : {false, true}) {
            const std::string suffix = face.suffix + std::string(dark ? "-dark" : "") + dpiSuffix;
            failures += TakeFacePictures(outDir, face.language, suffix, dark, save);
        }
    }
    if (failures.empty()) return 0;
    std::fprintf(stderr, "%s", failures.c_str());
    return 1;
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

namespace {

// A DWORD setting of the test prefix.
bool SetWineDword(HKEY root, const wchar_t* keyPath, const wchar_t* name, DWORD value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, keyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const LONG status = RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

// The display's DPI for the programs started from now on: Wine reads it at a
// process's start, from the user's desktop settings and the configuration's
// fonts key, both of the test prefix.
bool SetDisplayDpi(DWORD dpi) {
    return SetWineDword(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", dpi) &&
           SetWineDword(HKEY_CURRENT_CONFIG, L"Software\\Fonts", L"LogPixels", dpi);
}

// The capture run as a program of its own, in which the prefix's settings
// written before count; its exit code.
int RunCapture(const std::string& arguments) {
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string line = "\"" + std::string(self) + "\" --capture " + arguments;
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

// As the editor is, whose thread's awareness the plug-in's dialogs take:
// aware of each monitor's DPI.
void BecomeDpiAware() {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    const auto set = reinterpret_cast<SetContext>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "SetProcessDpiAwarenessContext")));
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
    if (!set || !set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)))) SetProcessDPIAware();
}

}  // namespace

int main(int argc, char** argv) {
    // --capture OUTDIR DPISUFFIX SAVE
    if (argc == 5 && std::string(argv[1]) == "--capture") {
        BecomeDpiAware();
        return TakePictures(argv[2], argv[3], std::string(argv[4]) == "1");
    }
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
    // 96 (100 %), 144 (150 %) with pictures, 192 (200 %) checked only; the
    // prefix is given 96 back whatever happens, for the tests after this one.
    const struct {
        DWORD dpi;
        const char* suffix;
        const char* save;
    } passes[] = {{96, "", "1"}, {144, "-144dpi", "1"}, {192, "-192dpi", "0"}};
    int code = 0;
    for (const auto& pass : passes) {
        if (!SetDisplayDpi(pass.dpi)) {
            std::fprintf(stderr, "cannot set the prefix's DPI\n");
            code = 1;
            break;
        }
        const int passCode =
            RunCapture("\"" + std::string(argv[1]) + "\" \"" + pass.suffix + "\" " + pass.save);
        if (passCode != 0) {
            std::fprintf(stderr, "at %lu DPI: the capture failed\n", pass.dpi);
            code = passCode;
        }
    }
    if (!SetDisplayDpi(96)) return 1;
    return code;
}

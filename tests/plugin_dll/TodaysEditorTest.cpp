// Today's editor keeps My Macros itself; its old registry key stays behind,
// frozen on the day of the upgrade, and its n-th entry is some other macro
// now. Through the real DLL: nothing from that key ever makes the editor run
// a macro, and an old editor sees exactly what it saw before.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Cp932.h"
#include "EditorInterface.h"
#include "EventCatalogue.h"
#include "EditorMessages.h"
#include "ModalDriver.h"
#include "PluginDllFixture.h"
#include "KBXRegistry.h"
#include "RegistryListing.h"
#include "resource.h"

namespace plugin_dll_tests {
namespace {

using testing_support::Cp932;
using testing_support::ModalDriver;
using testing_support::RunModal;
using testing_support::TempDir;
using testing_support::TestHive;

const std::string kTidy = "C:\\Macros\\tidy.jsee";
const std::string kStamp = "C:\\Macros\\stamp.jsee";
const std::string kOld = "C:\\Macros\\old.jsee";    // removed since the upgrade
const std::string kOne = "C:\\Macros\\one.jsee";
const std::string kTwo = "C:\\Macros\\two.jsee";
const std::string kFour = "C:\\Macros\\four.jsee";
const std::string kCafe = "C:\\Macros\\cafe.jsee";  // plain e
const std::string kCafeAsShown = "C:\\Macros\\caf?.jsee";

// The key as the upgrade left it, and what today's editor holds now. The
// editor's sixth entry has an e with acute accent, which code page 932 lacks:
// a best-fit conversion would make it the plain cafe.jsee of entry 7.
const std::vector<std::string> kStaleKey = {kTidy, kStamp, kOld, kOne};
const std::vector<std::wstring> kEditorsList = {
    L"C:\\Macros\\one.jsee",  L"C:\\Macros\\two.jsee",   L"C:\\Macros\\tidy.jsee",
    L"C:\\Macros\\four.jsee", L"C:\\Macros\\stamp.jsee", L"C:\\Macros\\caf\u00e9.jsee",
    L"C:\\Macros\\cafe.jsee",
};

// Bound by the old editor: stored numbers are positions in the stale key.
// A hand-edited path with the '?' that the accent would turn into matches nothing.
void BindAsTheOldEditorDid() {
    BindInRegistry("EVENT_FILE_OPENED", true, {kTidy, kStamp, kOld, kCafe, kCafeAsShown}, {1, 0, 3, 0, 0});
    BindInRegistry("EVENT_CHANGE", false, {kOne}, {4});
    BindInRegistry("EVENT_CLOSE", true, {kTidy}, {1});
    TestHive::SetDword(Key(""), "LoggingExec", 1);
}

// What EVENT_FILE_OPENED must run in today's editor: tidy, stamp, cafe.
const std::vector<WPARAM> kTodaysRuns = {0x2402, 0x2404, 0x2406};
const char kTodaysLog[] =
    "EVENT_FILE_OPENED: 3: C:\\Macros\\tidy.jsee\r\n"
    "EVENT_FILE_OPENED: 5: C:\\Macros\\stamp.jsee\r\n"
    "EVENT_FILE_OPENED: 7: C:\\Macros\\cafe.jsee\r\n";

struct TodaysCase {
    const char* name;
    UINT version;
};
// Both encodings of the version: x1000 up to v25.1, x10000 from v25.2.
const TodaysCase kTodays[] = {{"v17.0 as 17000", 17000}, {"v26.1 as 261000", 261000}};

DWORD DwordValue(const std::string& key, const char* name) {
    const testing_support::RawValue value = TestHive::Read(key, name);
    DWORD number = 0xFFFFFFFF;
    if (value.exists && value.data.size() == 4) std::memcpy(&number, value.data.data(), 4);
    return number;
}

// A key with its values and subkeys, sorted, for comparing whole states.
void Dump(const std::string& path, std::string& out) {
    const kbx::KRegistry key = kbx::KRegistry::Root(HKEY_CURRENT_USER).OpenSubKey(path, KEY_READ);
    if (!key.IsOpen()) return;
    out += "[" + path + "]\n";
    for (const editor::RegistryValue& value : editor::ListValues(key)) {
        out += value.name + " " + std::to_string(value.type) + " " +
               std::string(value.data.begin(), value.data.end()) + "\n";
    }
    for (const std::string& sub : editor::ListSubKeys(key)) Dump(path + "\\" + sub, out);
}

class TodaysEditorTest : public PluginDllTest {
protected:
    // Loads the DLL over the stale key and makes the host today's editor
    // (the version unknown to the DLL until a call brings a window).
    void LoadInTodaysEditor(UINT version) {
        TestHive::DeleteTree("Software\\EmSoft");
        TestHive::SetMyMacros(kStaleKey);
        BindAsTheOldEditorDid();
        LoadInFolderOfItsOwn();
        Host().PlayTodaysEditor(version);
        Host().SetOwnMacros(kEditorsList);
    }

    std::vector<WPARAM> Runs(UINT events) {
        Host().ClearReceived();
        Host().FireEvent(events, 0);
        return MacroCommands();
    }

    std::size_t Asked(UINT message) {
        std::size_t count = 0;
        for (const editor::EditorQuery& q : Host().Queries()) {
            count += q.message == message;
        }
        return count;
    }
};

TEST_F(TodaysEditorTest, TheConversionThatIsAvoidedWouldMatchTheWrongMacro) {
    // The instrument first: Wine's own conversion with best fit turns the
    // accented entry into the plain path the settings hold.
    const std::wstring accented = kEditorsList[5];
    char bestFit[MAX_PATH] = "";
    WideCharToMultiByte(CP_ACP, 0, accented.c_str(), -1, bestFit, MAX_PATH, nullptr, nullptr);
    const std::string guessed = bestFit;
    EXPECT_EQ(guessed, kCafe);
    SCOPED_TRACE("best fit gives " + guessed);

    for (const TodaysCase& c : kTodays) {
        SCOPED_TRACE(c.name);
        TearDown();
        LoadInTodaysEditor(c.version);
        Host().FireEvent(0x400, editor::kPluginCommandId);
        EXPECT_EQ(Runs(0x8000), kTodaysRuns);
    }
}

// However the editor first reaches the plug-in after loading it, that call
// renews every number before it runs anything.
TEST_F(TodaysEditorTest, NoNumberFromTheStaleKeyRunsAfterStartUp) {
    enum First { kCreate, kFileOpened, kQueryStatus, kNullWindowFirst };
    struct Case {
        const char* name;
        First first;
    } cases[] = {
        {"EVENT_CREATE, then EVENT_FILE_OPENED", kCreate},
        {"EVENT_FILE_OPENED first", kFileOpened},
        {"QueryStatus first", kQueryStatus},
        {"EVENT_CLOSE without a window first, then EVENT_FILE_OPENED", kNullWindowFirst},
    };
    for (const TodaysCase& editorCase : kTodays) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(editorCase.name) + ", " + c.name);
            TearDown();
            LoadInTodaysEditor(editorCase.version);
            std::vector<WPARAM> runs;
            switch (c.first) {
            case kCreate:
                Host().FireEvent(0x400, editor::kPluginCommandId);
                EXPECT_TRUE(MacroCommands().empty());
                runs = Runs(0x8000);
                break;
            case kFileOpened:
                runs = Runs(0x8000);
                break;
            case kQueryStatus: {
                BOOL checked = FALSE;
                Host().QueryStatus(checked);
                runs = Runs(0x8000);
                break;
            }
            case kNullWindowFirst:
                EXPECT_TRUE(Runs(0x800).empty()) << "EVENT_CLOSE comes without a window";
                EXPECT_EQ(Asked(kMsgGetVersion), 0u) << "no window, no question";
                runs = Runs(0x8000);
                break;
            }
            EXPECT_EQ(runs, kTodaysRuns);
            EXPECT_EQ(TempDir::ReadAll(Beside("Bramblehook.log")), kTodaysLog);
            EXPECT_EQ(Asked(kMsgGetVersion), 1u);
            EXPECT_GT(Asked(kMsgQueryString), 0u);
        }
    }
}

TEST_F(TodaysEditorTest, FocusRefreshReadsTheEditorsListNotTheKey) {
    for (const TodaysCase& c : kTodays) {
        SCOPED_TRACE(c.name);
        TearDown();
        LoadInTodaysEditor(c.version);
        Host().FireEvent(0x400, editor::kPluginCommandId);
        // The user reorders My Macros in the editor; the key changes too (a
        // hand edit, a tool), and still must not count. The macros run by
        // their paths, so the same ones run before the focus renews the
        // numbers; the log tells the numbers as renewed.
        Host().SetOwnMacros({L"C:\\Macros\\cafe.jsee", L"C:\\Macros\\stamp.jsee", L"C:\\Macros\\tidy.jsee"});
        TestHive::SetMyMacros({kStamp, kTidy, kCafe, kOld});
        EXPECT_EQ(Runs(0x8000), (std::vector<WPARAM>{0x2402, 0x2401, 0x2400}));
        EXPECT_TRUE(Runs(0x2000).empty());
        EXPECT_EQ(Runs(0x8000), (std::vector<WPARAM>{0x2402, 0x2401, 0x2400}));
        EXPECT_EQ(TempDir::ReadAll(Beside("Bramblehook.log")),
                  std::string(kTodaysLog) +
                      "EVENT_FILE_OPENED: 3: C:\\Macros\\tidy.jsee\r\n"
                      "EVENT_FILE_OPENED: 2: C:\\Macros\\stamp.jsee\r\n"
                      "EVENT_FILE_OPENED: 1: C:\\Macros\\cafe.jsee\r\n");
    }
}

// The picker lists the editor's macros; what it adds, what Refresh renews,
// and every other number the dialog saves, come from the editor's list. The properties
// request comes with the editor's plug-in settings dialog, which is never
// asked anything: the questions go to the last editor window. The accented
// path, which code page 932 lacks, is held exactly: listed, added and saved
// under its own number, never as the plain cafe.jsee.
TEST_F(TodaysEditorTest, ThePickerListsTheEditorsMacrosAndOkSavesItsNumbers) {
    for (const TodaysCase& c : kTodays) {
        SCOPED_TRACE(c.name);
        TearDown();
        LoadInTodaysEditor(c.version);
        // A window that would answer, and show so, if it were asked.
        editor::EditorHost settingsDialog(nullptr);
        settingsDialog.PlayTodaysEditor(99000);
        const editor::PlugInProcFn plugInProc = Host().Plugin().Exports().PlugInProc;
        Answering({IDCANCEL}, [&] { plugInProc(settingsDialog.Window(), 0x901, 0, 0); });
        EXPECT_EQ(Asked(kMsgGetVersion), 0u) << "no editor window came yet";
        Host().FireEvent(0x400, editor::kPluginCommandId);

        std::vector<std::string> shownBefore;
        std::vector<std::wstring> picked, shownAfter;
        const testing_support::ModalRun run = RunModal(
            [&] {
                EXPECT_EQ(plugInProc(settingsDialog.Window(), 0x901, 0, 0), 1);
                return INT_PTR{0};
            },
            [&](ModalDriver& driver) {
                HWND dialog = driver.WaitForDialog("Bramblehook");
                // Today's editor's later events come first in the list.
                driver.SelectComboText(dialog, IDC_EVENT, "EVENT_FILE_OPENED");
                shownBefore = ModalDriver::ListItems(dialog, IDC_MACROS);
                driver.ClickLater(dialog, IDC_ADD);
                HWND picker = driver.WaitForDialog(Cp932("マイマクロの選択"));
                picked = ModalDriver::WideListItems(picker, IDC_PICKER_MACROS);
                driver.SetListSelection(picker, IDC_PICKER_MACROS, 3, true);  // four
                driver.SetListSelection(picker, IDC_PICKER_MACROS, 5, true);  // the accented one
                driver.ClickLater(picker, IDOK);
                driver.WaitUntilClosed(picker, dialog);
                // Refresh renews the working copy's numbers: from the editor too.
                driver.Click(dialog, IDC_REFRESH);
                shownAfter = ModalDriver::WideListItems(dialog, IDC_MACROS);
                driver.ClickLater(dialog, IDOK);
                driver.WaitUntilClosed(dialog, nullptr);
            });
        ASSERT_EQ(run.failure, "");
        // Marked "* " when not in the editor's list: the key's old.jsee and the '?' path.
        EXPECT_EQ(shownBefore, (std::vector<std::string>{"tidy.jsee", "stamp.jsee", "* old.jsee", "cafe.jsee",
                                                         "* caf?.jsee"}));
        EXPECT_EQ(picked, (std::vector<std::wstring>{L"one.jsee", L"two.jsee", L"tidy.jsee", L"four.jsee",
                                                     L"stamp.jsee", L"caf\u00e9.jsee", L"cafe.jsee"}));
        EXPECT_EQ(shownAfter, (std::vector<std::wstring>{L"tidy.jsee", L"stamp.jsee", L"* old.jsee", L"cafe.jsee",
                                                         L"* caf?.jsee", L"four.jsee", L"caf\u00e9.jsee"}));

        EXPECT_EQ(Runs(0x8000), (std::vector<WPARAM>{0x2402, 0x2404, 0x2406, 0x2403, 0x2405}));
        const std::string opened = Key("EVENT_FILE_OPENED");
        const struct {
            const char* name;
            DWORD number;
        } saved[] = {{"Number", 7},     {"Macro1.num", 3}, {"Macro2.num", 5}, {"Macro3.num", 0},
                     {"Macro4.num", 7}, {"Macro5.num", 0}, {"Macro6.num", 4}, {"Macro7.num", 6}};
        for (const auto& s : saved) {
            SCOPED_TRACE(s.name);
            EXPECT_EQ(DwordValue(opened, s.name), s.number);
        }
        EXPECT_EQ(TestHive::ReadWideString(opened, "Macro7"), u"C:\\Macros\\caf\u00e9.jsee");
        EXPECT_EQ(DwordValue(Key("EVENT_CHANGE"), "Macro1.num"), 1u) << "renewed though not enabled";
        EXPECT_TRUE(settingsDialog.Queries().empty());
    }
}

// A path that the ANSI code page cannot hold, in today's editor: José's folder
// and café 𠮷 under code page 932, a Japanese one under 1252. Bound, run
// under its own number with its exact path, listed in the picker as usable,
// saved and read back wide, and logged with '?' for what the code page lacks.
TEST_F(TodaysEditorTest, APathOutsideTheCodePageIsRunListedSavedAndLogged) {
    const bool japanese = GetACP() == 932;
    SCOPED_TRACE(japanese ? "code page 932" : "code page 1252");
    const std::wstring wide = japanese ? L"C:\\Users\\Jos\u00e9\\My Macros\\caf\u00e9 \U00020BB7.jsee"
                                       : L"C:\\Users\\\u592a\u90ce\\My Macros\\\u8868\u793a.jsee";
    const std::u16string stored(wide.begin(), wide.end());
    const std::wstring fileName = wide.substr(wide.rfind(L'\\') + 1);
    const std::string logged = japanese ? "C:\\Users\\Jos?\\My Macros\\caf? ??.jsee"
                                        : "C:\\Users\\??\\My Macros\\??.jsee";
    TestHive::DeleteTree("Software\\EmSoft");
    TestHive::SetMyMacros({kTidy});
    // Bound by a Unicode program: the path only the W functions read.
    BindInRegistry("EVENT_FILE_OPENED", true, {kTidy, "placeholder"});
    TestHive::SetWideString(Key("EVENT_FILE_OPENED"), "Macro2", stored);
    TestHive::SetDword(Key(""), "LoggingExec", 1);
    LoadInFolderOfItsOwn();
    Host().PlayTodaysEditor(17000);
    Host().SetOwnMacros({L"C:\\Macros\\one.jsee", wide, L"C:\\Macros\\tidy.jsee"});

    EXPECT_EQ(Runs(0x8000), (std::vector<WPARAM>{0x2402, 0x2401}));
    ASSERT_EQ(Host().MacroFileRuns().size(), 2u);
    EXPECT_TRUE(Host().MacroFileRuns()[1].path == wide) << "EE_RUN_MACRO names the exact path";
    EXPECT_EQ(TempDir::ReadAll(Beside("Bramblehook.log")),
              "EVENT_FILE_OPENED: 3: C:\\Macros\\tidy.jsee\r\nEVENT_FILE_OPENED: 2: " + logged + "\r\n");

    // Listed as usable: added once more from the picker, and OK saves both.
    std::vector<std::wstring> shown, picked;
    const testing_support::ModalRun run = RunModal(
        [&] {
            Host().RunCommand();
            return INT_PTR{0};
        },
        [&](ModalDriver& driver) {
            HWND dialog = driver.WaitForDialog();
            driver.SelectComboText(dialog, IDC_EVENT, "EVENT_FILE_OPENED");
            shown = ModalDriver::WideListItems(dialog, IDC_MACROS);
            driver.ClickLater(dialog, IDC_ADD);
            HWND picker = driver.WaitForDialogOtherThan(dialog);
            picked = ModalDriver::WideListItems(picker, IDC_PICKER_MACROS);
            driver.SetListSelection(picker, IDC_PICKER_MACROS, 1, true);
            driver.ClickLater(picker, IDOK);
            driver.WaitUntilClosed(picker, dialog);
            driver.ClickLater(dialog, IDOK);
            driver.WaitUntilClosed(dialog, nullptr);
        });
    ASSERT_EQ(run.failure, "");
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"tidy.jsee", fileName}));
    EXPECT_EQ(picked, (std::vector<std::wstring>{L"one.jsee", fileName, L"tidy.jsee"}));
    const std::string key = Key("EVENT_FILE_OPENED");
    EXPECT_EQ(DwordValue(key, "Number"), 3u);
    for (const char* name : {"Macro2", "Macro3"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TestHive::Read(key, name).type, static_cast<DWORD>(REG_SZ));
        EXPECT_TRUE(TestHive::ReadWideString(key, name) == stored);
        EXPECT_EQ(DwordValue(key, (std::string(name) + ".num").c_str()), 2u);
    }

    // Reloaded from what was saved: the same exact path runs again.
    TearDown();
    LoadInFolderOfItsOwn();
    Host().PlayTodaysEditor(17000);
    Host().SetOwnMacros({L"C:\\Macros\\one.jsee", wide, L"C:\\Macros\\tidy.jsee"});
    EXPECT_EQ(Runs(0x8000), (std::vector<WPARAM>{0x2402, 0x2401, 0x2401}));
    ASSERT_EQ(Host().MacroFileRuns().size(), 3u);
    EXPECT_TRUE(Host().MacroFileRuns()[2].path == wide);
}

// The properties request can be the first call after loading, and it brings
// no window that counts: today's editor is then recognised only by a call
// that comes while the dialog is open, after the dialog took its copy of
// the settings. OK must not bring the stale key's numbers back.
TEST_F(TodaysEditorTest, RecognisedWhileThePropertiesDialogIsOpenOkKeepsTheEditorsNumbers) {
    for (const TodaysCase& c : kTodays) {
        SCOPED_TRACE(c.name);
        TearDown();
        LoadInTodaysEditor(c.version);
        std::size_t askedInTheDialog = 0;
        const testing_support::ModalRun run = RunModal(
            [&] {
                EXPECT_EQ(Host().Request(0x901, 0, 0), 1);
                return INT_PTR{0};
            },
            [&](ModalDriver& driver) {
                HWND dialog = driver.WaitForDialog("Bramblehook");
                // The editor updates its toolbar meanwhile: QueryStatus with
                // its window, from inside the dialog's loop.
                SendMessageA(Editor(), kMsgUpdateToolbar, editor::kPluginCommandId, 0);
                askedInTheDialog = Asked(kMsgGetVersion);
                driver.ClickLater(dialog, IDOK);
                driver.WaitUntilClosed(dialog, nullptr);
            });
        ASSERT_EQ(run.failure, "");
        ASSERT_EQ(askedInTheDialog, 1u) << "recognised while the dialog was open";

        EXPECT_EQ(Runs(0x8000), kTodaysRuns);
        EXPECT_EQ(TempDir::ReadAll(Beside("Bramblehook.log")), kTodaysLog);
        const struct {
            const char* key;
            const char* name;
            DWORD number;
        } saved[] = {{"EVENT_FILE_OPENED", "Macro1.num", 3}, {"EVENT_FILE_OPENED", "Macro2.num", 5},
                     {"EVENT_FILE_OPENED", "Macro3.num", 0}, {"EVENT_FILE_OPENED", "Macro4.num", 7},
                     {"EVENT_CHANGE", "Macro1.num", 1},      {"EVENT_CLOSE", "Macro1.num", 3}};
        for (const auto& s : saved) {
            SCOPED_TRACE(std::string(s.key) + " " + s.name);
            EXPECT_EQ(DwordValue(Key(s.key), s.name), s.number);
        }
    }
}

TEST_F(TodaysEditorTest, AReloadThroughTheCommandRenewsTheStoredNumbers) {
    for (const TodaysCase& c : kTodays) {
        for (int close : {IDCANCEL, IDOK}) {
            SCOPED_TRACE(std::string(c.name) + (close == IDOK ? ", OK" : ", Cancel"));
            TearDown();
            LoadInTodaysEditor(c.version);
            Host().FireEvent(0x400, editor::kPluginCommandId);
            // Stored numbers of the stale list written again behind the plug-in's back.
            BindInRegistry("EVENT_FILE_OPENED", true, {kStamp, kTidy}, {2, 1});
            const auto answered = Answering({close}, [&] { Host().RunCommand(); });
            ASSERT_EQ(answered.size(), 1u);
            EXPECT_EQ(Runs(0x8000), (std::vector<WPARAM>{0x2404, 0x2402}));
            const DWORD stamp = close == IDOK ? 5 : 2;
            EXPECT_EQ(DwordValue(Key("EVENT_FILE_OPENED"), "Macro1.num"), stamp);
        }
    }
}

TEST_F(TodaysEditorTest, EventCloseWithoutAWindowRunsAndLogsNothing) {
    for (const TodaysCase& c : kTodays) {
        SCOPED_TRACE(c.name);
        TearDown();
        LoadInTodaysEditor(c.version);
        Host().FireEvent(0x400, editor::kPluginCommandId);
        EXPECT_TRUE(Runs(0x800).empty());
        EXPECT_FALSE(TempDir::Exists(Beside("Bramblehook.log")));
    }
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The lines of `text` that begin with none of `prefixes`.
// The 1-based position of `path` in `list`, 0 when it is not there.
std::size_t PositionIn(const std::vector<std::string>& list, const std::string& path) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == path) return i + 1;
    }
    return 0;
}

// `text` with the macro numbers blanked: the stored ".num" values and the
// numbers of the log lines.
std::string WithoutNumbers(const std::string& text) {
    std::string out;
    for (const std::string& line : LinesOf(text)) {
        const std::size_t stored = line.find(".num 4 ");
        const std::size_t number = line.compare(0, 6, "EVENT_") == 0 ? line.find(": ") : std::string::npos;
        if (stored != std::string::npos) {
            out += line.substr(0, stored) + ".num #\n";
        } else if (number != std::string::npos && line.find(": ", number + 2) != std::string::npos) {
            out += line.substr(0, number) + ": #" + line.substr(line.find(": ", number + 2)) + "\n";
        } else {
            out += line + "\n";
        }
    }
    return out;
}

std::string WithoutLinesOf(const std::string& text, const std::vector<std::string>& prefixes) {
    std::string kept;
    for (const std::string& line : LinesOf(text)) {
        bool drop = false;
        for (const std::string& prefix : prefixes) drop |= line.compare(0, prefix.size(), prefix) == 0;
        if (!drop) kept += line + "\n";
    }
    return kept;
}

// The transcript without the sections of these event subkeys.
// The events of later editors: every row of the catalogue with a first version.
std::vector<std::string> LaterEvents() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kEventCount; ++i) {
        if (EventCatalogue[i].firstVersion != 0) names.push_back(EventCatalogue[i].name);
    }
    return names;
}

std::string WithoutSubkeys(const std::string& transcript, const std::vector<std::string>& names) {
    std::string kept;
    bool skipping = false;
    std::size_t at = 0;
    while (at < transcript.size()) {
        std::size_t end = transcript.find('\n', at);
        end = end == std::string::npos ? transcript.size() : end + 1;
        const std::string line = transcript.substr(at, end - at);
        if (!line.empty() && line[0] == '[') {
            skipping = false;
            for (const std::string& name : names) skipping |= line == "[" + Key(name) + "]\n";
        }
        if (!skipping) kept += line;
        at = end;
    }
    return kept;
}

// An editor below 17000, or one that does not answer, keeps the registry key:
// the same messages, the same saved settings and the same log as before. What
// a version adds is all that differs: from v5.00 and v8.00 the later events'
// subkeys (saved as the others are), from v9.00 EE_RUN_MACRO in place of
// EE_EXEC_COMMAND, for the same macros in the same order.
TEST_F(TodaysEditorTest, AnOldEditorSeesExactlyWhatItSawBefore) {
    struct Case {
        const char* name;
        UINT version;  // 0: EE_GET_VERSION not answered
    } cases[] = {{"no answer", 0}, {"v8.00 as 8000", 8000}, {"16999", 16999}};
    static_assert(sizeof cases / sizeof cases[0] == 3, "one transcript per case");
    std::string transcripts[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        TearDown();
        TestHive::DeleteTree("Software\\EmSoft");
        TestHive::SetMyMacros(kStaleKey);
        BindAsTheOldEditorDid();
        LoadInFolderOfItsOwn();
        Host().PlayOldEditor(c.version);

        std::string& transcript = transcripts[i];
        auto record = [&](const char* step) {
            transcript += std::string("== ") + step + "\n";
            std::size_t file = 0;
            for (const editor::ReceivedMessage& m : Host().Received()) {
                if (m.message != kMsgRunMacro) {
                    transcript += editor::Hex(m.message) + " " + editor::Hex(m.wParam) + "\n";
                    continue;
                }
                // By its path, which must be one of My Macros.
                const editor::MacroFileRun& run = Host().MacroFileRuns().at(file++);
                EXPECT_NE(run.number, 0) << editor::Narrow(run.path);
                EXPECT_EQ(run.size, sizeof(RunMacroInfo));
                EXPECT_EQ(run.flags, kRunFile);
                EXPECT_EQ(run.language, kMacroLangUnknown | kMacroSyncOnly);
                transcript += "0x85F " + editor::Narrow(run.path) + "\n";
            }
            Host().ClearReceived();
        };
        Host().FireEvent(0x400, editor::kPluginCommandId);
        record("create");
        Host().FireEvent(0x8000, 0);
        record("file opened");
        Host().FireEvent(0x800, 0);
        record("close");
        TestHive::SetMyMacros({kStamp, kTidy, kOld, kCafe});
        Host().FireEvent(0x2000 | 0x40, 0);
        record("focus, modified");
        Host().FireEvent(0x8000, 0);
        record("file opened again");
        Answering({IDCANCEL}, [&] { Host().RunCommand(); });
        Host().FireEvent(0x8000, 0);
        record("command cancelled, file opened");
        Answering({IDOK}, [&] { Host().Request(0x901, 0, 0); });
        record("properties OK");
        Dump(Key(""), transcript);
        transcript += TempDir::ReadAll(Beside("Bramblehook.log"));

        EXPECT_EQ(Asked(kMsgGetVersion), 1u);
        EXPECT_EQ(Asked(kMsgQueryString), 0u) << "the key is the list";
        if (i == 0) {
            for (const std::string& later : LaterEvents()) {
                EXPECT_EQ(transcript.find(later), std::string::npos) << later << " in\n" << transcript;
            }
            EXPECT_EQ(transcript.find("0x85F"), std::string::npos);
            continue;
        }
        // The later events' subkeys hold what an unbound event's do.
        const std::string unbound = "[" + Key("EVENT_KILL_FOCUS") + "]\n";
        const std::size_t from = transcript.find(unbound) + unbound.size();
        const std::string values = transcript.substr(from, transcript.find('[', from) - from);
        for (const std::string& later : LaterEvents()) {
            const std::string section = "[" + Key(later) + "]\n" + values;
            EXPECT_NE(transcript.find(section), std::string::npos) << section << " in\n" << transcript;
        }
        const std::string same = WithoutSubkeys(transcript, LaterEvents());
        if (c.version < 9000) {
            EXPECT_EQ(same, transcripts[0]);
            continue;
        }
        // By path, each run is the macro that its log line names, where a
        // stored number of the old key made the old editor run another; and
        // every number, logged or stored, is where My Macros held that path
        // then (the stored ones renewed at each load, not trusted).
        EXPECT_EQ(WithoutNumbers(WithoutLinesOf(same, {"0x85F "})),
                  WithoutNumbers(WithoutLinesOf(transcripts[0], {"0x816 "})));
        std::vector<std::string> ran, logged;
        std::size_t logLine = 0;
        std::string storedPath;
        for (const std::string& line : LinesOf(same)) {
            if (line.compare(0, 6, "0x85F ") == 0) ran.push_back(line.substr(6));
            const std::size_t number = line.find(": ");
            const std::size_t path = number == std::string::npos ? number : line.find(": ", number + 2);
            if (line.compare(0, 6, "EVENT_") == 0 && path != std::string::npos) {
                logged.push_back(line.substr(path + 2, line.size() - path - 3));  // without the CR
                // The first four runs came before My Macros changed.
                const std::vector<std::string>& list =
                    logLine++ < 4 ? kStaleKey : std::vector<std::string>{kStamp, kTidy, kOld, kCafe};
                EXPECT_EQ(line.substr(number + 2, path - number - 2), std::to_string(PositionIn(list, logged.back())))
                    << line;
            }
            // In the dump a subkey's "Macro<k> 1 <path>" comes right before its "Macro<k>.num 4 <number>".
            const std::size_t stored = line.find(".num 4 ");
            if (line.compare(0, 5, "Macro") == 0 && line.find(" 1 ") != std::string::npos) {
                storedPath = line.substr(line.find(" 1 ") + 3);
                if (!storedPath.empty() && storedPath.back() == '\0') storedPath.pop_back();
            } else if (stored != std::string::npos) {
                EXPECT_EQ(static_cast<unsigned char>(line[stored + 7]),
                          PositionIn({kStamp, kTidy, kOld, kCafe}, storedPath))
                    << line << " after " << storedPath;
            }
        }
        EXPECT_EQ(ran, logged);
        EXPECT_EQ(ran.size(), 12u);
    }
    // What the key gives is what the old editor runs: stored numbers as
    // stored, missing ones filled in from the key at load, all renewed from
    // the key on focus.
    const std::string& before = transcripts[0];
    EXPECT_NE(before.find("== file opened\n0x816 0x2400\n0x816 0x2401\n0x816 0x2402\n"), std::string::npos)
        << before;
    EXPECT_NE(before.find("== close\n0x816 0x2400\n"), std::string::npos) << before;
    EXPECT_NE(before.find("== file opened again\n0x816 0x2401\n0x816 0x2400\n0x816 0x2402\n0x816 0x2403\n"),
              std::string::npos)
        << before;
    EXPECT_NE(before.find("EVENT_FILE_OPENED: 1: C:\\Macros\\tidy.jsee\r\n"), std::string::npos) << before;
}

}  // namespace
}  // namespace plugin_dll_tests

// A portable editor (EI_USE_INI TRUE from v8.00): the settings in its own
// store through EE_REG_*, from the first call with a window on, and the
// registry of the machine it runs on left exactly as it was.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "EventCatalogue.h"
#include "KBXRegistry.h"
#include "PluginDllFixture.h"
#include "PortableIni.h"
#include "RegistryListing.h"

namespace plugin_dll_tests {
namespace {

using testing_support::TestHive;

constexpr wchar_t kSection[] = L"Bramblehook Settings";
constexpr UINT kFileOpened = 0x8000;
constexpr UINT kPortableEditor = 8000;  // asks EI_USE_INI; runs My Macros by number

const std::vector<std::string> kMyMacros = {"C:\\Macros\\one.jsee", "C:\\Macros\\two.jsee",
                                            "C:\\Macros\\three.jsee"};

std::string WholeHkcu() { return editor::TreeText(kbx::KRegistry::Root(HKEY_CURRENT_USER)); }

editor::SettingValue Dword(DWORD number) {
    editor::SettingValue value{REG_DWORD, std::vector<BYTE>(4)};
    std::memcpy(value.data.data(), &number, 4);
    return value;
}

editor::SettingValue Text(const std::wstring& text) {
    editor::SettingValue value{REG_SZ, std::vector<BYTE>((text.size() + 1) * 2)};
    std::memcpy(value.data.data(), text.c_str(), value.data.size());
    return value;
}

std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

class PortableTest : public PluginDllTest {
protected:
    // A fresh registry with My Macros and, unless `registryBinding` is empty,
    // the plug-in key binding EVENT_FILE_OPENED to it; a DLL of its own in a
    // portable editor of `version` whose folder is the test's "editor".
    void Start(UINT version, const std::vector<std::string>& registryBinding, bool portable = true) {
        TearDown();
        _started = false;
        TestHive::DeleteTree("Software\\EmSoft");
        TestHive::SetMyMacros(kMyMacros);
        if (!registryBinding.empty()) BindInRegistry("EVENT_FILE_OPENED", true, registryBinding);
        before = WholeHkcu();
        LoadInFolderOfItsOwn();
        if (IsAtLeast(version, kVersionTodaysEditor)) {
            Host().PlayTodaysEditor(version);
        } else {
            Host().PlayOldEditor(version);
        }
        if (!portable) return;
        editorFolder = folder.File("editor" + std::to_string(++_editors));
        CreateDirectoryA(editorFolder.c_str(), nullptr);
        Host().PlayPortable(editorFolder);
    }

    // The portable section binds EVENT_FILE_OPENED to macros 2 and 3, logging on.
    void BindInIni() {
        Put(L"LoggingExec", Dword(1));
        Put(L"EVENT_FILE_OPENED.Related", Dword(1));
        Put(L"EVENT_FILE_OPENED.Number", Dword(2));
        Put(L"EVENT_FILE_OPENED.Macro1", Text(Wide(kMyMacros[1])));
        Put(L"EVENT_FILE_OPENED.Macro1.num", Dword(2));
        Put(L"EVENT_FILE_OPENED.Macro2", Text(Wide(kMyMacros[2])));
        Put(L"EVENT_FILE_OPENED.Macro2.num", Dword(3));
    }

    void Put(const std::wstring& name, editor::SettingValue value) {
        Host().Settings().Put(kSection, name, std::move(value));
    }

    // The editor's first calls with a window are its start events.
    std::vector<WPARAM> FileOpenedRuns() {
        if (!_started) Host().SendStartEvents();
        _started = true;
        Host().ClearReceived();
        Host().FireEvent(kFileOpened, 0);
        return MacroCommands();
    }

    std::size_t Count(UINT message) {
        const auto& queries = Host().Queries();
        return static_cast<std::size_t>(std::count_if(queries.begin(), queries.end(),
                                                      [&](const editor::EditorQuery& q) { return q.message == message; }));
    }

    bool AskedUseIni() {
        for (const editor::EditorQuery& q : Host().Queries()) {
            if (q.message == kMsgInfo && q.wParam == kInfoUseIni) return true;
        }
        return false;
    }

    const editor::SettingSection* Section() { return Host().Settings().Section(kSection); }

    // Whether the plug-in read or wrote the portable section (the run's
    // context, a section of its own, is written through the editor in both modes).
    bool ReachedTheSection() const {
        return std::any_of(reports.begin(), reports.end(), [](const std::string& line) {
            return line.find("[Bramblehook Settings]") != std::string::npos;
        });
    }

    // What the file in the editor's folder holds, as the editor reads it back.
    std::string FileText() {
        std::string text;
        if (!editor::ReadIniFile(Host().IniPath(), text)) return "(no file)";
        editor::EditorSettings read;
        editor::ParseIni(text, read);
        return editor::IniText(read);
    }

    DWORD DwordIn(const wchar_t* name) {
        const editor::SettingSection* section = Section();
        if (!section) return 0xFFFFFFFF;
        const auto found = section->find(name);
        if (found == section->end() || found->second.type != REG_DWORD) return 0xFFFFFFFF;
        DWORD number = 0;
        std::memcpy(&number, found->second.data.data(), 4);
        return number;
    }

    std::string before;
    std::string editorFolder;

private:
    int _editors = 0;
    bool _started = false;
};

TEST_F(PortableTest, FromStartToUninstallTheRegistryStaysAsItWas) {
    Start(kPortableEditor, {});
    BindInIni();
    EXPECT_FALSE(AskedUseIni()) << "asked before any window";
    EXPECT_EQ(FileOpenedRuns(), (std::vector<WPARAM>{0x2401, 0x2402})) << "the portable settings";
    EXPECT_TRUE(AskedUseIni());
    EXPECT_TRUE(testing_support::TempDir::Exists(Beside("Bramblehook.log"))) << "the log beside the DLL";
    // The command's reload and an OK that changes nothing: the values the
    // section lacked (Disable, every other event's Related and Number) are
    // written, and at the next OK nothing.
    const std::size_t writes = Count(kMsgRegSetValue);
    Answering({IDOK}, [&] { Host().RunCommand(); });
    EXPECT_EQ(Count(kMsgRegSetValue), writes + 1 + 2 * (kEventCount - 1));
    Answering({IDOK}, [&] { Host().RunCommand(); });
    EXPECT_EQ(Count(kMsgRegSetValue), writes + 1 + 2 * (kEventCount - 1)) << "OK wrote what the section holds";
    EXPECT_EQ(FileOpenedRuns(), (std::vector<WPARAM>{0x2401, 0x2402}));
    EXPECT_EQ(WholeHkcu(), before);
    LRESULT result = -1;
    Answering({IDYES}, [&] { result = Host().Request(0x907, 0, 0); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Section(), nullptr) << "the section stays";
    EXPECT_EQ(FileText(), "") << "the file keeps Bramblehook's section";
    EXPECT_FALSE(testing_support::TempDir::Exists(Beside("Bramblehook.log")));
    EXPECT_EQ(WholeHkcu(), before) << "the registry was touched";
}

TEST_F(PortableTest, TheFirstWindowReadsEachValueOnce) {
    Start(kPortableEditor, {});
    BindInIni();
    reports.clear();
    FileOpenedRuns();
    std::vector<std::string> read;
    for (const std::string& line : reports) {
        const std::size_t at = line.find("the plug-in read [Bramblehook Settings] ");
        if (at != std::string::npos) read.push_back(line.substr(at, line.find(" (EE_REG_QUERY_VALUE)") - at));
    }
    // The switches, Related and Number of every event, four values per bound
    // macro (its path, its number, its two conditions).
    EXPECT_EQ(read.size(), 2 + 2 * kEventCount + 8);
    EXPECT_EQ(std::set<std::string>(read.begin(), read.end()).size(), read.size()) << "a value read twice";
}

TEST_F(PortableTest, AnEmptySectionTakesTheRegistrysSettingsOnceAndLeavesThemThere) {
    Start(kPortableEditor, {kMyMacros[0]});
    EXPECT_EQ(FileOpenedRuns(), (std::vector<WPARAM>{0x2400})) << "the registry's binding";
    ASSERT_NE(Section(), nullptr);
    // Every event's Related and Number, the switches, one macro's two values.
    EXPECT_EQ(Section()->size(), 2 + 2 * kEventCount + 2);
    EXPECT_EQ(DwordIn(L"EVENT_FILE_OPENED.Related"), 1u);
    EXPECT_EQ(DwordIn(L"EVENT_FILE_OPENED.Number"), 1u);
    EXPECT_EQ(DwordIn(L"Disable"), 0u);
    EXPECT_EQ(FileText(), editor::IniText(Host().Settings())) << "the file is what the editor holds";
    EXPECT_EQ(WholeHkcu(), before);

    // The next start in the same editor: the section holds settings, the
    // registry's (changed meanwhile) are not taken again.
    const std::string ini = FileText();
    TearDown();
    BindInRegistry("EVENT_FILE_OPENED", true, {kMyMacros[2]});
    const std::string changed = WholeHkcu();
    LoadInFolderOfItsOwn();
    Host().PlayOldEditor(kPortableEditor);
    Host().PlayPortable(editorFolder);
    Host().SendStartEvents();
    EXPECT_EQ(FileOpenedRuns(), (std::vector<WPARAM>{0x2400})) << "the portable section's binding";
    EXPECT_EQ(Count(kMsgRegSetValue), 0u) << "adopted again";
    EXPECT_EQ(FileText(), ini);
    EXPECT_EQ(WholeHkcu(), changed);
}

TEST_F(PortableTest, BeforeTheFirstWindowTheRegistrysSettingsHold) {
    Start(kPortableEditor, {kMyMacros[0]});
    BindInIni();
    // The properties request brings no window that counts: the start-up's
    // settings are still the registry's, and its OK writes them there.
    Answering({IDOK}, [&] { Host().Request(0x901, 0, 0); });
    EXPECT_FALSE(AskedUseIni());
    EXPECT_EQ(Count(kMsgRegQueryValue), 0u);
    EXPECT_EQ(FileOpenedRuns(), (std::vector<WPARAM>{0x2401, 0x2402})) << "then the portable ones";
    const std::string afterFirstWindow = WholeHkcu();
    Answering({IDOK}, [&] { Host().Request(0x901, 0, 0); });
    EXPECT_EQ(WholeHkcu(), afterFirstWindow) << "written to the registry after the first window";
}

TEST_F(PortableTest, EditorsThatCannotTellSeeWhatTheyAlwaysSaw) {
    for (const UINT version : {UINT{0}, UINT{7000}, UINT{7990}}) {
        SCOPED_TRACE(version);
        Start(version, {kMyMacros[0]});
        BindInIni();
        EXPECT_EQ(FileOpenedRuns(), (std::vector<WPARAM>{0x2400})) << "the registry's binding";
        EXPECT_FALSE(AskedUseIni());
        EXPECT_FALSE(ReachedTheSection());
    }
}

TEST_F(PortableTest, AnEditorThatUsesTheRegistryKeepsTheRegistrysSettings) {
    for (const UINT version : {kPortableEditor, UINT{261000}}) {
        SCOPED_TRACE(version);
        Start(version, {kMyMacros[0]}, /*portable=*/false);
        TestHive::SetDword(Key(""), "LoggingExec", 1);
        const std::string registry = WholeHkcu();
        EXPECT_EQ(FileOpenedRuns(), (std::vector<WPARAM>{0x2400}));
        EXPECT_TRUE(AskedUseIni());
        EXPECT_FALSE(ReachedTheSection());
        EXPECT_EQ(Section(), nullptr);
        EXPECT_EQ(WholeHkcu(), registry);
    }
}

// Each value the editor can hand back wrong, read as the registry's load
// reads what it holds: a refusal is a missing value, a number is any data of
// at most four bytes.
TEST_F(PortableTest, HostileAnswersAreReadWithTheLoadsRules) {
    using Played = editor::EditorHost::PlayedQuery;
    struct Case {
        std::string what;
        std::wstring name;
        bool played = false;
        editor::SettingValue stored{REG_NONE, {}};  // when not played
        Played answer{ERROR_SUCCESS, {}, 0};         // when played
        std::vector<WPARAM> runs;
    };
    std::vector<Case> cases;
    const auto stored = [&](const char* what, const wchar_t* name, editor::SettingValue value,
                            std::vector<WPARAM> runs) {
        Case c;
        c.what = what;
        c.name = name;
        c.stored = std::move(value);
        c.runs = std::move(runs);
        cases.push_back(std::move(c));
    };
    const auto answered = [&](const char* what, const wchar_t* name, LRESULT status, std::vector<BYTE> data,
                              DWORD size, std::vector<WPARAM> runs) {
        Case c;
        c.what = what;
        c.name = name;
        c.played = true;
        c.answer.status = status;
        c.answer.data = std::move(data);
        c.answer.size = size;
        c.runs = std::move(runs);
        cases.push_back(std::move(c));
    };
    stored("a count stored as text", L"EVENT_FILE_OPENED.Number", Text(L"2"), {});
    // L"2" is 0x32: fifty positions read, the two that exist run.
    answered("a count answered as text", L"EVENT_FILE_OPENED.Number", ERROR_SUCCESS, {'2', 0, 0, 0}, 4,
             {0x2401, 0x2402});
    answered("a count cut to two bytes", L"EVENT_FILE_OPENED.Number", ERROR_SUCCESS, {1, 0}, 2, {0x2401});
    answered("a count longer than a number", L"EVENT_FILE_OPENED.Number", ERROR_SUCCESS, {1, 0, 0, 0}, 8, {});
    answered("a count refused", L"EVENT_FILE_OPENED.Number", ERROR_ACCESS_DENIED, {}, 0, {});
    stored("Related of another type", L"EVENT_FILE_OPENED.Related", {REG_BINARY, {1}}, {});
    stored("a path of another type", L"EVENT_FILE_OPENED.Macro1", Dword(1), {0x2402});
    answered("a path cut short", L"EVENT_FILE_OPENED.Macro1", ERROR_MORE_DATA, {}, 70000, {0x2402});
    answered("a path longer than the buffer", L"EVENT_FILE_OPENED.Macro1", ERROR_SUCCESS, {'C', 0}, 70000,
             {0x2402});
    answered("a path of no bytes", L"EVENT_FILE_OPENED.Macro1", ERROR_SUCCESS, {}, 0, {0x2402});
    answered("a number of one byte", L"EVENT_FILE_OPENED.Macro1.num", ERROR_SUCCESS, {1}, 1, {0x2400, 0x2402});
    answered("Disable refused", L"Disable", ERROR_INVALID_DATA, {}, 0, {0x2401, 0x2402});
    stored("Disable of another type", L"Disable", Text(L"1"), {0x2401, 0x2402});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(kPortableEditor, {});
        BindInIni();
        if (c.played) {
            Host().PlayRegQueryAnswer(c.name, c.answer);
        } else {
            Put(c.name, c.stored);
        }
        EXPECT_EQ(FileOpenedRuns(), c.runs);
        EXPECT_EQ(WholeHkcu(), before);
    }
}

}  // namespace
}  // namespace plugin_dll_tests

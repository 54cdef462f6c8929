// Through the real DLL: where a bound macro runs (its file patterns and
// configurations, judged by the dispatch against what the editor answers for
// the active document), what the dispatch asks the editor per call, the run's
// context written before each run, and the conditions' values kept through a
// save, a reload and a list an older DLL wrote.
#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "EditorInterface.h"
#include "EditorMessages.h"
#include "EditorText.h"
#include "PluginDllFixture.h"
#include "RunContext.h"

namespace plugin_dll_tests {
namespace {

using testing_support::TestHive;

const LPARAM kFirstDoc = 0x5100;
const LPARAM kSecondDoc = 0x5200;

std::string MacroPath(std::size_t i) { return "C:\\Macros\\m" + std::to_string(i + 1) + ".jsee"; }

// A macro's conditions as stored.
struct Where {
    std::string files;
    std::string configs;
};

class ConditionsTest : public PluginDllTest {
protected:
    // A DLL of its own in an editor of `version` (today's from 17000, else the
    // old one; 0: EE_GET_VERSION not answered), My Macros m1 ... mN, and
    // EVENT_FILE_OPENED bound to all of them with `where` (macro k with
    // where[k - 1]); two documents, the first active. EVENT_CREATE has come.
    void Start(UINT version, const std::vector<Where>& where, std::vector<Bound> more = {}) {
        Bound opened{"EVENT_FILE_OPENED", {}};
        for (std::size_t i = 0; i < where.size(); ++i) {
            opened.paths.push_back(MacroPath(i));
            opened.files.push_back(where[i].files);
            opened.configs.push_back(where[i].configs);
        }
        std::vector<std::string> myMacros = opened.paths;
        for (const Bound& b : more) myMacros.insert(myMacros.end(), b.paths.begin(), b.paths.end());
        more.insert(more.begin(), opened);
        LoadFresh(version, myMacros, more);
        Host().SetDocuments({kFirstDoc, kSecondDoc}, 0);
        Host().FireEvent(EVENT_CREATE, editor::kPluginCommandId);
        Host().ClearReceived();
    }

    // The macros (1-based) that one EVENT_FILE_OPENED ran with the active
    // document at `path` ("": untitled) in `configuration`.
    std::vector<int> RanFor(const std::string& path, const std::string& configuration = "Text",
                            UINT events = EVENT_FILE_OPENED, LPARAM param = 0) {
        Host().SetActiveFile(path, configuration);
        Host().ClearReceived();
        queriesBefore = Host().Queries().size();
        Host().FireEvent(events, param);
        std::vector<int> ran;
        for (WPARAM command : MacroCommands()) ran.push_back(static_cast<int>(command - kFirstMacroCommand) + 1);
        return ran;
    }

    // What the last RanFor asked the editor: by message, and EE_INFO by request.
    std::size_t Asked(UINT message, WPARAM request = 0) {
        std::size_t count = 0;
        const std::vector<editor::EditorQuery>& queries = Host().Queries();
        for (std::size_t i = queriesBefore; i < queries.size(); ++i) {
            count += queries[i].message == message && (message != kMsgInfo || queries[i].wParam == request);
        }
        return count;
    }
    std::size_t PathRequests() { return Asked(kMsgInfo, kInfoGetFileNameW) + Asked(kMsgInfo, kInfoGetFileNameEx); }

    std::size_t queriesBefore = 0;
};

// Patterns against paths as the dispatch judges them in today's editor,
// which hands over a path of any length (EI_GET_FILE_NAME_EX).
TEST_F(ConditionsTest, FilePatternsDecideAsTheDispatchJudgesThem) {
    std::string thousand;
    for (int i = 0; i < 999; ++i) thousand += "*.x" + std::to_string(i) + ";";
    thousand += "*.py";
    const std::string longer(40000, 'a');
    const std::string longPath = "C:\\long\\" + std::string(300, 'd') + "\\deep.py";
    const struct {
        std::string pattern;
        std::string path;
        bool runs;
    } rows[] = {
        {"*.py", "C:\\src\\tool.py", true},
        {"*.py", "C:\\src\\notes.md", false},
        {"*.py", "", false},                            // untitled matches no pattern
        {"*.PY", "C:\\SRC\\Tool.Py", true},              // case counts for nothing
        {"tool.py", "C:\\src\\tool.py", true},           // no separator: the name
        {"tool.py", "C:\\src\\tool.py.bak", false},
        {"C:\\src\\*.py", "C:\\src\\tool.py", true},     // a separator: the whole path
        {"C:\\src\\*.py", "C:\\src\\deep\\x\\tool.py", false},  // '*' stays in one part
        {"C:/src/*.py", "C:\\src\\tool.py", true},       // '/' and '\' alike
        {"C:\\src\\**\\*.py", "C:\\src\\deep\\x\\tool.py", true},
        {"?ool.py", "C:\\src\\tool.py", true},
        {"?ool.py", "C:\\src\\spool.py", false},
        {"*.py;!tool.py", "C:\\src\\tool.py", false},    // an exclusion wins
        {"*.py;!tool.py", "C:\\src\\spool.py", true},
        {"!*.md", "C:\\src\\tool.py", true},             // only an exclusion: the rest runs
        {"!*.md", "C:\\src\\notes.md", false},
        {";;!", "", true},                               // nothing that can match: everywhere
        {";;!", "C:\\src\\notes.md", true},
        {longer, "C:\\src\\tool.py", false},             // longer than any path
        {thousand, "C:\\src\\tool.py", true},            // 1,000 patterns in one value
        {thousand, "C:\\src\\notes.md", false},
        {"C:\\long\\**\\deep.py", longPath, true},        // beyond MAX_PATH
        {"C:\\日本\\*.txt", "c:\\日本\\メモ.TXT", true},
    };
    std::vector<std::string> patterns;
    for (const auto& row : rows) {
        if (std::find(patterns.begin(), patterns.end(), row.pattern) == patterns.end()) patterns.push_back(row.pattern);
    }
    std::vector<Where> where;
    for (const std::string& pattern : patterns) where.push_back({pattern, ""});
    Start(261000, where);
    std::map<std::string, std::vector<int>> ran;
    for (const auto& row : rows) {
        if (!ran.count(row.path)) ran[row.path] = RanFor(row.path);
    }
    for (const auto& row : rows) {
        SCOPED_TRACE("\"" + row.pattern.substr(0, 40) + "\" against \"" + row.path.substr(0, 40) + "\"");
        const int macro = static_cast<int>(std::find(patterns.begin(), patterns.end(), row.pattern) - patterns.begin()) + 1;
        const std::vector<int>& list = ran[row.path];
        EXPECT_EQ(row.runs, std::find(list.begin(), list.end(), macro) != list.end());
    }
}

// Configuration names exactly but for case, a blank belonging to the name;
// both conditions together must hold.
TEST_F(ConditionsTest, ConfigurationsAndBothConditionsTogether) {
    Start(261000, {{"", "Python"}, {"", "text;HTML"}, {"*.py", "Python"}, {"", " Python"}});
    const struct {
        const char* path;
        const char* configuration;
        std::vector<int> ran;
    } cases[] = {
        {"C:\\src\\tool.py", "Python", {1, 3}},
        {"C:\\src\\tool.py", "Text", {2}},
        {"C:\\src\\notes.md", "python", {1}},
        {"C:\\src\\notes.md", "HTML", {2}},
        {"", "PYTHON", {1}},
        {"C:\\src\\tool.py", "Python2", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " in " + c.configuration);
        EXPECT_EQ(c.ran, RanFor(c.path, c.configuration));
    }
}

// An editor that cannot be asked (of unknown version, or before v5.00): a
// macro with a condition does not run, and every other runs exactly as now.
TEST_F(ConditionsTest, AConditionTheEditorCannotAnswerKeepsOnlyItsMacroFromRunning) {
    for (UINT version : {0u, 4999u, 5000u}) {
        SCOPED_TRACE(version);
        Start(version, {{"", ""}, {"*", ""}, {"", "Text"}, {"", ""}});
        const bool askable = version >= 5000;
        EXPECT_EQ(askable ? std::vector<int>({1, 2, 3, 4}) : std::vector<int>({1, 4}), RanFor("C:\\src\\a.txt"));
        EXPECT_EQ(askable ? 1u : 0u, PathRequests());
        EXPECT_EQ(askable ? 1u : 0u, Asked(kMsgGetConfigW));
        EXPECT_EQ(0u, Asked(kMsgRegSetValue)) << "no context before v9.00";
    }
}

// What one call asks: nothing for a call that runs and checks nothing;
// before v9.00 nothing more for a list without conditions; otherwise at
// most one path and one configuration, however many macros.
TEST_F(ConditionsTest, EachCallAsksThePathAndTheConfigurationAtMostOnce) {
    const struct {
        const char* name;
        UINT version;
        std::vector<Where> where;
        std::size_t paths;
        std::size_t configurations;
        WPARAM pathRequest;
    } cases[] = {
        {"no condition before v9.00", 8000, {{"", ""}, {"", ""}}, 0, 0, 0},
        {"a file condition before v9.00", 8000, {{"*.txt", ""}, {"", ""}, {"a.*", ""}}, 1, 0, kInfoGetFileNameW},
        {"a configuration before v9.00", 8999, {{"", "Text"}, {"", "text"}}, 0, 1, 0},
        {"the context from v9.00", 10000, {{"", ""}, {"", ""}}, 1, 1, kInfoGetFileNameW},
        {"both, three macros, today", 261000, {{"*.txt", "Text"}, {"a.*", "text"}, {"*", "TEXT"}}, 1, 1,
         kInfoGetFileNameEx},
        {"long paths from v20.6", 20600, {{"*.txt", ""}}, 1, 1, kInfoGetFileNameEx},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.version, c.where);
        EXPECT_EQ(c.where.size(), RanFor("C:\\src\\a.txt").size());
        EXPECT_EQ(c.paths, PathRequests());
        if (c.pathRequest) {
            EXPECT_EQ(c.paths, Asked(kMsgInfo, c.pathRequest));
        }
        EXPECT_EQ(c.configurations, Asked(kMsgGetConfigW));
        EXPECT_EQ(0u, Asked(kMsgInfo, kInfoGetUntitled));
        // Nothing bound to the event, or a list that cannot start: nothing asked.
        EXPECT_TRUE(RanFor("C:\\src\\a.txt", "Text", EVENT_CHANGE).empty());
        EXPECT_EQ(0u, Host().Queries().size() - queriesBefore);
    }
    // A list whose only macro is not in My Macros checks nothing and asks nothing.
    Start(261000, {}, {{"EVENT_CHANGE", {"C:\\Macros\\gone.jsee"}, {}, {"*.txt"}, {"Text"}}});
    TestHive::SetMyMacros({});
    Host().SetOwnMacros({});
    Host().FireEvent(EVENT_SET_FOCUS, 0);  // renews the numbers: the macro is in no list
    EXPECT_TRUE(RanFor("C:\\src\\a.txt", "Text", EVENT_CHANGE).empty());
    EXPECT_EQ(0u, Host().Queries().size() - queriesBefore);
}

// Before each run from v9.00: Event, File and Configuration, in that order,
// each only when it differs from what was written last, in the plug-ins'
// section Bramblehook, where the macro reads them back.
TEST_F(ConditionsTest, TheRunsContextIsWrittenBeforeEachRunOnlyWhenItChanged) {
    Start(261000, {{"", ""}, {"", ""}}, {{"EVENT_SAVING", {"C:\\Macros\\save.jsee"}}});
    // What each run reads, as a macro does with editor.GetProfileString.
    std::vector<std::string> read;
    Host().OnMacroRun([&](const std::string& macro) {
        std::string line = macro.substr(macro.find_last_of('\\') + 1) + ":";
        for (const wchar_t* name : {kContextEvent, kContextFile, kContextConfiguration}) {
            wchar_t buffer[512];
            std::fill(std::begin(buffer), std::end(buffer), static_cast<wchar_t>(0xbdbd));
            DWORD size = sizeof buffer - 2 * sizeof(wchar_t);
            RegQueryValueInfo info{sizeof info, kRegKeyPlugins, kContextSection, name, REG_SZ,
                                   reinterpret_cast<BYTE*>(buffer), &size, 0};
            const LRESULT answer = Host().Settings().Query(info);
            EXPECT_EQ(static_cast<wchar_t>(0xbdbd), buffer[510]) << "written past the buffer";
            line += " " + (answer == ERROR_SUCCESS ? editor::Narrow(buffer) : "(" + std::to_string(answer) + ")");
        }
        read.push_back(line);
    });
    // The lines of the writes and the runs, in order.
    const auto written = [&](std::size_t from) {
        std::vector<std::string> lines;
        for (std::size_t i = from; i < reports.size(); ++i) {
            if (reports[i].rfind("the plug-in wrote", 0) == 0 || reports[i].rfind("run My Macro", 0) == 0) {
                lines.push_back(reports[i]);
            }
        }
        return lines;
    };
    const auto wrote = [](const std::string& name, const std::string& value) {
        return "the plug-in wrote [Bramblehook] " + name + " = \"" + value + "\" (REG_SZ) (EE_REG_SET_VALUE): answered 0";
    };
    std::size_t from = reports.size();
    RanFor("C:\\src\\tool.py", "Python");
    EXPECT_EQ(written(from), (std::vector<std::string>{
                                 wrote("Event", "EVENT_FILE_OPENED"), wrote("File", "C:\\src\\tool.py"),
                                 wrote("Configuration", "Python"), "run My Macro 1: " + MacroPath(0),
                                 "run My Macro 2: " + MacroPath(1)}));
    from = reports.size();
    RanFor("C:\\src\\tool.py", "Python");
    EXPECT_EQ(written(from), (std::vector<std::string>{"run My Macro 1: " + MacroPath(0),
                                                       "run My Macro 2: " + MacroPath(1)}))
        << "nothing changed, nothing written";
    from = reports.size();
    RanFor("", "Text");
    EXPECT_EQ(written(from), (std::vector<std::string>{wrote("File", ""), wrote("Configuration", "Text"),
                                                       "run My Macro 1: " + MacroPath(0),
                                                       "run My Macro 2: " + MacroPath(1)}));
    from = reports.size();
    RanFor("", "Text", EVENT_SAVING, kFirstDoc);
    EXPECT_EQ(written(from), (std::vector<std::string>{wrote("Event", "EVENT_SAVING"),
                                                       "run My Macro 3: C:\\Macros\\save.jsee"}));
    EXPECT_EQ(read, (std::vector<std::string>{
                        "m1.jsee: EVENT_FILE_OPENED C:\\src\\tool.py Python",
                        "m2.jsee: EVENT_FILE_OPENED C:\\src\\tool.py Python",
                        "m1.jsee: EVENT_FILE_OPENED C:\\src\\tool.py Python",
                        "m2.jsee: EVENT_FILE_OPENED C:\\src\\tool.py Python",
                        "m1.jsee: EVENT_FILE_OPENED  Text",
                        "m2.jsee: EVENT_FILE_OPENED  Text",
                        "save.jsee: EVENT_SAVING  Text",
                    }));
    // Only the plug-in's own section: the settings' key is never reached this way.
    ASSERT_EQ(1u, Host().Settings().Sections().size());
    EXPECT_NE(nullptr, Host().Settings().Section(kContextSection));
}

// Before v9.00 nothing is written; uninstall deletes the section in an editor
// that has the message, and sends nothing in one that has not.
TEST_F(ConditionsTest, UninstallDeletesTheSectionWhereTheEditorHasTheMessage) {
    for (UINT version : {6000u, 8999u, 9000u, 261000u}) {
        SCOPED_TRACE(version);
        Start(version, {{"", ""}});
        RanFor("C:\\src\\tool.py", "Python");
        const bool context = version >= 9000;
        EXPECT_EQ(context, Host().Settings().Section(kContextSection) != nullptr);
        Host().ClearReceived();
        const std::size_t before = Host().Queries().size();
        const auto answered = Answering({IDYES}, [&] { EXPECT_EQ(1, Host().Request(0x907, 0, 0)); });
        EXPECT_EQ(1u, answered.size());
        EXPECT_EQ(nullptr, Host().Settings().Section(kContextSection));
        std::size_t sets = 0;
        for (std::size_t i = before; i < Host().Queries().size(); ++i) sets += Host().Queries()[i].message == kMsgRegSetValue;
        EXPECT_EQ(version >= 7000 ? 1u : 0u, sets);
        for (const editor::ReceivedMessage& m : Host().Unplayed()) EXPECT_NE(kMsgRegSetValue, m.message);
        // Written again from nothing at the next run.
        if (context) {
            RanFor("C:\\src\\tool.py", "Python");
            EXPECT_EQ(3u, Host().Settings().Section(kContextSection)->size());
        }
    }
}

std::vector<std::string> NamesIn(const std::string& key) {
    std::vector<std::string> names = TestHive::ValueNames(key);
    std::sort(names.begin(), names.end());
    return names;
}

// The dialog's OK saves the conditions as they were read, an entry that can
// match nothing and every character included, writes none for a macro without
// one, and a reload runs as before.
TEST_F(ConditionsTest, ASaveAndAReloadKeepTheConditionsAsTheyStand) {
    const std::string files = "*.py;;!C:\\日本\\*.py;";
    Start(261000, {{files, "Python;"}, {"", ""}});
    const std::string key = Key("EVENT_FILE_OPENED");
    const auto answered = Answering({IDOK}, [&] { Host().RunCommand(); });
    ASSERT_EQ(1u, answered.size());
    EXPECT_EQ(NamesIn(key), (std::vector<std::string>{"Macro1", "Macro1.configs", "Macro1.files", "Macro1.num",
                                                      "Macro2", "Macro2.num", "Number", "Related"}));
    EXPECT_EQ(TestHive::ReadWideString(key, "Macro1.files"), u"*.py;;!C:\\日本\\*.py;");
    EXPECT_EQ(TestHive::ReadWideString(key, "Macro1.configs"), u"Python;");
    EXPECT_EQ((std::vector<int>{1, 2}), RanFor("C:\\src\\tool.py", "Python"));
    EXPECT_EQ((std::vector<int>{2}), RanFor("C:\\日本\\tool.py", "Python"));
    EXPECT_EQ((std::vector<int>{2}), RanFor("C:\\src\\tool.py", "Text"));
}

// An older DLL reads none of the conditions and writes none: its save of a
// reordered list leaves each condition at its place, so it goes with the
// macro now there (the read-me warns of it). The next save by this DLL
// deletes a condition stored past the list's end, which a macro an older DLL
// appended there would otherwise take over.
TEST_F(ConditionsTest, AListAnOlderDllWroteKeepsTheConditionsByPlace) {
    Start(261000, {{"*.py", ""}, {"", ""}, {"", "Text"}});
    const std::string key = Key("EVENT_FILE_OPENED");
    // The older DLL's save: the first two swapped, the third removed.
    TestHive::SetDword(key, "Number", 2);
    TestHive::SetString(key, "Macro1", MacroPath(1));
    TestHive::SetDword(key, "Macro1.num", 2);
    TestHive::SetString(key, "Macro2", MacroPath(0));
    TestHive::SetDword(key, "Macro2.num", 1);
    const auto answered = Answering({IDOK}, [&] { Host().RunCommand(); });  // reloads, then saves
    ASSERT_EQ(1u, answered.size());
    EXPECT_EQ((std::vector<int>{1}), RanFor("C:\\src\\notes.md")) << "m2 took the place of *.py";
    EXPECT_EQ((std::vector<int>{2, 1}), RanFor("C:\\src\\tool.py"));
    EXPECT_EQ(NamesIn(key), (std::vector<std::string>{"Macro1", "Macro1.files", "Macro1.num", "Macro2",
                                                      "Macro2.num", "Macro3", "Number", "Related"}))
        << "Macro3.configs deleted, Macro3 left as a save leaves it";
}

}  // namespace
}  // namespace plugin_dll_tests

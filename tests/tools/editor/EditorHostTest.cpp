// The stand-in editor's window as a plug-in meets it: the active document
// through EE_INFO, EE_RUN_MACRO recorded as it was asked, and the document
// events that opening, switching, saving and closing send, each from the
// version that has it.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

#include "EditorHost.h"
#include "EditorMessages.h"
#include "MyMacros.h"
#include "TestHive.h"

namespace editor {
namespace {

class EditorHostTest : public ::testing::Test {
protected:
    EditorHost host{[this](const std::string& line) { lines.push_back(line); }};
    std::vector<std::string> lines;

    // Lets a table of cases choose between the two kinds of editor by a flag. The documents
    // already open stay open, so one set of documents can be asked about under several versions in
    // turn.
    void Play(bool old, UINT version) {
        if (old) {
            host.PlayOldEditor(version);
        } else {
            host.PlayTodaysEditor(version);
        }
    }
    // SendMessage returns only after the window has answered, so what the host told and recorded
    // for the message can be checked on the very next line, and a struct on the caller's stack may
    // be passed.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
        return SendMessageA(host.Window(), message, wParam, lParam);
    }
    // Compares whole lines; a part of a line does not count.
    bool Told(const std::string& line) const {
        for (const std::string& told : lines) {
            if (told == line) return true;
        }
        return false;
    }
    std::string All() const {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }
};

TEST_F(EditorHostTest, AnswersForTheActiveDocumentFromTheVersionsThatHaveTheRequests) {
    ASSERT_TRUE(host.Window());
    ASSERT_TRUE(host.OpenDocument("a.txt"));
    ASSERT_TRUE(host.OpenDocument("b.txt"));
    // Makes the middle document active, so that the expected indices are 1 for a.txt and 2 for
    // b.txt. Neither is 0, which therefore can only mean that the version gives no answer, and the
    // active document is not simply the last one opened.
    ASSERT_TRUE(host.SwitchTo("a.txt"));
    const LPARAM untitled = host.Documents()[0].handle;
    const LPARAM a = host.Documents()[1].handle;
    const LPARAM b = host.Documents()[2].handle;
    ASSERT_NE(untitled, a);
    ASSERT_NE(a, b);
    ASSERT_NE(a, 0);
    struct Case {
        UINT version;
        bool old;
        LRESULT activeDoc, activeIndex, bIndex, unknownIndex;
    };
    // Indices are answered from 5000 on and the handle from 10000 on. The rows on either side of
    // 10000 fix that limit, and the two large numbers check that a newer version written in either
    // encoding is still taken as newer.
    const Case cases[] = {
        {0, true, 0, 0, 0, 0},             // the editor first written for: no answers
        {4000, true, 0, 0, 0, 0},          // v4.00
        {5000, true, 0, 1, 2, -1},         // v5.00: indices only
        {9999, false, 0, 1, 2, -1},        // v9.99
        {10000, false, a, 1, 2, -1},       // v10.00: the handle itself
        {17000, false, a, 1, 2, -1},       // x1000 encoding
        {261000, false, a, 1, 2, -1},      // x10000 encoding, v26.1.0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Play(c.old, c.version);
        EXPECT_EQ(Send(kMsgInfo, kInfoGetActiveDoc, 0), c.activeDoc);
        EXPECT_EQ(Send(kMsgInfo, kInfoGetActiveIndex, 0), c.activeIndex);
        EXPECT_EQ(Send(kMsgInfo, kInfoDocToIndex, b), c.bIndex);
        // The number is no document's handle. A version that has the request answers -1 for it,
        // which must be kept apart from 0, both the index of the first document and the answer of
        // a version without the request.
        EXPECT_EQ(Send(kMsgInfo, kInfoDocToIndex, 0x5A5A5A5A), c.unknownIndex);
    }
    EXPECT_EQ(host.Queries().back().message, kMsgInfo);
    // The handle shown must be that of a.txt, the active document. Only the rows from 10000 on can
    // have told this line, since the earlier ones answered 0.
    EXPECT_TRUE(Told("the plug-in asked EE_INFO 325: answered " + Hex(static_cast<unsigned long long>(a))))
        << All();
}

TEST_F(EditorHostTest, RecordsEachMacroRunWithItsFlagsAndPath) {
    // 9000 is a version that takes EE_RUN_MACRO; a test below shows 8990 without it.
    host.PlayTodaysEditor(9000);
    // The list gives trim.jsee the number 2, counted from 1. stamp.jsee, run below, is not in it
    // and so gets the number 0 and the other wording, "run macro file".
    host.SetOwnMacros({L"C:\\Macros\\one.jsee", L"C:\\Macros\\trim.jsee"});
    lines.clear();
    std::vector<std::string> ran;
    // The callback is given each path that is run, whether it is in My Macros or not, as a narrow
    // string, while MacroFileRuns() keeps it wide.
    host.OnMacroRun([&](const std::string& path) { ran.push_back(path); });
    RunMacroInfo info = {};
    info.cbSize = sizeof info;
    info.pszMacroFile = L"C:\\Macros\\trim.jsee";
    info.nFlags = kRunFile;
    info.nDefMacroLang = kMacroLangUnknown | kMacroSyncOnly;
    EXPECT_EQ(Send(kMsgRunMacro, 0, reinterpret_cast<LPARAM>(&info)), S_OK);
    info.pszMacroFile = L"C:\\Macros\\stamp.jsee";
    // Language 0 with no flag set is told as MACRO_LANG_JSCRIPT; the flags field stays at kRunFile
    // from the first run, as the struct is used again.
    info.nDefMacroLang = 0;
    EXPECT_EQ(Send(kMsgRunMacro, 0, reinterpret_cast<LPARAM>(&info)), S_OK);
    // A struct of the other platform's size, and none at all, run nothing.
    info.cbSize = sizeof info + 8;
    EXPECT_EQ(Send(kMsgRunMacro, 0, reinterpret_cast<LPARAM>(&info)), E_FAIL);
    EXPECT_EQ(Send(kMsgRunMacro, 0, 0), E_FAIL);

    // The two refused messages must not count as runs, although each of them is told with its
    // reason. Asserted, because the next lines index the list.
    ASSERT_EQ(host.MacroFileRuns().size(), 2u) << All();
    EXPECT_EQ(host.MacroFileRuns()[0].path, L"C:\\Macros\\trim.jsee");
    EXPECT_EQ(host.MacroFileRuns()[0].flags, kRunFile);
    EXPECT_EQ(host.MacroFileRuns()[0].language, kMacroLangUnknown | kMacroSyncOnly);
    EXPECT_EQ(host.MacroFileRuns()[0].size, sizeof info);
    EXPECT_EQ(host.MacroFileRuns()[1].language, 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"C:\\Macros\\trim.jsee", "C:\\Macros\\stamp.jsee"}));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "run My Macro 2: C:\\Macros\\trim.jsee",
                         "  by EE_RUN_MACRO: RUN_FILE, MACRO_LANG_UNKNOWN|MACRO_SYNC_ONLY",
                         "run macro file C:\\Macros\\stamp.jsee (not in My Macros)",
                         "  by EE_RUN_MACRO: RUN_FILE, MACRO_LANG_JSCRIPT",
                         "EE_RUN_MACRO (0x85F) with cbSize " + std::to_string(sizeof info + 8) + ", not " +
                             std::to_string(sizeof info),
                         "EE_RUN_MACRO (0x85F) without RUN_MACRO_INFO",
                     }));
    EXPECT_EQ(host.MacroFileRuns()[0].number, 2);
    EXPECT_EQ(host.MacroFileRuns()[1].number, 0);
    // All four messages were received, the two refused ones included: this list tells what
    // arrived, MacroFileRuns() only what was run.
    EXPECT_EQ(host.Received().size(), 4u);
}

// The old editor's key is read and written wide: a path that a Unicode program
// wrote there, which the ANSI code page cannot hold, is listed as it is, and
// one the script sets reads back the same.
TEST(EditorMyMacrosKey, HoldsPathsOutsideTheCodePage) {
    // Must come before the first write: it redirects HKEY_CURRENT_USER for this process, so the
    // key below belongs to the test and is gone when the object is.
    testing_support::TestHive hive;
    // U+20BB7 takes two UTF-16 units. U+8868, used in the other path, is 0x95 0x5C in code page
    // 932, its second byte being that of a backslash, so a detour through narrow strings could
    // damage either path.
    testing_support::TestHive::SetWideString(kMyMacrosKey, "Macro0", u"C:\\Macros\\caf\u00e9 \U00020BB7.jsee");
    // Macro numbers count from 1 but the value names from 0: number 2 is stored as Macro1, next to
    // the Macro0 written above, and is read back under that name below.
    ASSERT_TRUE(SetMyMacro(2, L"C:\\Macros\\\u8868.jsee"));
    EXPECT_EQ(MyMacroList(), (std::vector<std::wstring>{L"C:\\Macros\\caf\u00e9 \U00020BB7.jsee",
                                                        L"C:\\Macros\\\u8868.jsee"}));
    EXPECT_TRUE(testing_support::TestHive::ReadWideString(kMyMacrosKey, "Macro1") == u"C:\\Macros\\\u8868.jsee");
    EditorHost host{[](const std::string&) {}};
    // No list is handed to this host; its two entries come from the key in the private hive.
    host.PlayOldEditor(8000);
    EXPECT_EQ(host.MacroList().size(), 2u);
    EXPECT_EQ(host.MacroList()[0], L"C:\\Macros\\caf\u00e9 \U00020BB7.jsee");
}

TEST_F(EditorHostTest, AnEditorBeforeNineRunsNothingForRunMacro) {
    RunMacroInfo info = {};
    info.cbSize = sizeof info;
    info.pszMacroFile = L"C:\\Macros\\trim.jsee";
    info.nDefMacroLang = kMacroLangUnknown | kMacroSyncOnly;
    // Covers an editor that gives no version and the last step before 9000.
    for (UINT version : {0u, 8990u}) {
        SCOPED_TRACE(version);
        host.PlayTodaysEditor(version);
        lines.clear();
        // As a window that does not know the message answers it.
        EXPECT_EQ(Send(kMsgRunMacro, 0, reinterpret_cast<LPARAM>(&info)), 0);
        // The answer 0 is also the value of S_OK, so it does not show by itself that nothing ran.
        // The empty list and the line about the missing message do.
        EXPECT_TRUE(host.MacroFileRuns().empty());
        EXPECT_TRUE(Told("the plug-in sent EE_RUN_MACRO (0x85F), which this version lacks")) << All();
    }
}

// What each document step tells, the events in it included; without a
// plug-in the events go nowhere, but the editor still names them.
TEST_F(EditorHostTest, DocumentStepsSendTheirEventsWithTheDocument) {
    // 8000 is a version that sends all three document events, so each step shows its full set of
    // lines.
    host.PlayTodaysEditor(8000);
    ASSERT_TRUE(host.OpenDocument("a.txt"));
    ASSERT_TRUE(host.OpenDocument("b.txt"));
    EXPECT_FALSE(host.OpenDocument("a.txt"));
    // The handles are taken now, because Close() removes a document from the list and moves the
    // ones after it.
    const std::string untitled = Hex(static_cast<unsigned long long>(host.Documents()[0].handle));
    const std::string a = Hex(static_cast<unsigned long long>(host.Documents()[1].handle));
    const std::string b = Hex(static_cast<unsigned long long>(host.Documents()[2].handle));
    lines.clear();
    ASSERT_TRUE(host.Save("b.txt"));
    // Save All goes through the documents in the order they were opened, not with the active one
    // first, and saves b.txt again although it was saved just before.
    host.SaveAll();
    ASSERT_TRUE(host.Close("b.txt"));
    // A name that is no longer open is refused. The comparison below covers every line since the
    // clear, so it also proves that these two refusals tell nothing.
    EXPECT_FALSE(host.Close("b.txt"));
    EXPECT_FALSE(host.SwitchTo("b.txt"));
    // For a close the event comes first, with the document's handle, and only then is it closed
    // and a neighbour made active. The change of selection follows last and carries 0x0.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "saving b.txt (document " + b + ", the active one)",
                         "event EVENT_SAVING " + b,
                         "saved b.txt",
                         "saving Untitled (document " + untitled + ", not the active one)",
                         "event EVENT_SAVING " + untitled,
                         "saved Untitled",
                         "saving a.txt (document " + a + ", not the active one)",
                         "event EVENT_SAVING " + a,
                         "saved a.txt",
                         "saving b.txt (document " + b + ", the active one)",
                         "event EVENT_SAVING " + b,
                         "saved b.txt",
                         "event EVENT_DOC_CLOSE " + b,
                         "closed b.txt",
                         "a.txt is the active document",
                         "event EVENT_DOC_SEL_CHANGED 0x0",
                     }));
    EXPECT_EQ(host.ActiveDocument()->name, "a.txt");

    // Closing the last one leaves a new, empty document.
    ASSERT_TRUE(host.Close("a.txt"));
    ASSERT_TRUE(host.Close("Untitled"));
    ASSERT_EQ(host.Documents().size(), 1u);
    EXPECT_EQ(host.ActiveDocument()->name, "Untitled");
    // The new document has the old name but not the old handle, so a handle kept from the closed
    // one cannot be taken for it.
    EXPECT_NE(Hex(static_cast<unsigned long long>(host.ActiveDocument()->handle)), untitled);
}

TEST_F(EditorHostTest, EachDocumentEventFromItsFirstVersion) {
    struct Case {
        UINT version;
        bool old;
        std::vector<std::string> told;
    };
    // Each row lists what opening, saving and closing tell, in that order. An editor that gives no
    // version is worded as "the old editor", one with a version too low as "an editor of this
    // version"; EVENT_SAVING starts later than the other two.
    const Case cases[] = {
        {0, true,
         {"(the old editor sends no EVENT_DOC_SEL_CHANGED)", "(the old editor sends no EVENT_SAVING)",
          "(the old editor sends no EVENT_DOC_CLOSE)"}},
        {4990, true,
         {"(an editor of this version sends no EVENT_DOC_SEL_CHANGED)",
          "(an editor of this version sends no EVENT_SAVING)",
          "(an editor of this version sends no EVENT_DOC_CLOSE)"}},
        {5000, true,
         {"event EVENT_DOC_SEL_CHANGED 0x0", "(an editor of this version sends no EVENT_SAVING)",
          "event EVENT_DOC_CLOSE "}},
        {8000, false, {"event EVENT_DOC_SEL_CHANGED 0x0", "event EVENT_SAVING ", "event EVENT_DOC_CLOSE "}},
        {261000, false, {"event EVENT_DOC_SEL_CHANGED 0x0", "event EVENT_SAVING ", "event EVENT_DOC_CLOSE "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Play(c.old, c.version);
        lines.clear();
        // A name per version keeps the cases apart, as they share one host. Each case closes its
        // document again, so the next one starts with the same documents.
        const std::string name = "doc" + std::to_string(c.version);
        ASSERT_TRUE(host.OpenDocument(name));
        ASSERT_TRUE(host.Save(name));
        ASSERT_TRUE(host.Close(name));
        std::vector<std::string> events;
        for (const std::string& line : lines) {
            if (line.compare(0, 6, "event ") == 0 || line.compare(0, 1, "(") == 0) {
                // Handles differ from case to case, so they are cut off: the search from 6 finds
                // the space after the event's name, and "event EVENT_SAVING 0x..." becomes "event
                // EVENT_SAVING ", with the space kept. The selection event has the fixed 0x0 and
                // stays whole.
                events.push_back(line.compare(0, 6, "event ") == 0 && line.find("SEL_CHANGED") == std::string::npos
                                     ? line.substr(0, line.find(' ', 6) + 1)
                                     : line);
            }
        }
        // The close of the active document makes another active: one more change.
        ASSERT_GE(events.size(), 3u) << All();
        // Only the first three are compared. Closing the active document adds a selection line as
        // the fourth, which the table leaves out.
        EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 3), c.told) << All();
    }
}

// EE_REG_SET_VALUE and EE_REG_QUERY_VALUE through the view, as a plug-in
// sends them: what one writes the other reads back, deleting a value or a
// section, the size query of a binary value, and the refusals, each with
// guard bytes after the buffer it fills. An editor before v7.00 plays neither.
TEST_F(EditorHostTest, KeepsThePluginsSettingsThroughTheTwoMessages) {
    host.PlayTodaysEditor();
    const HWND view = host.View();
    // Fills the struct by position, so the order of its fields matters here. Null data with size 0
    // deletes the value, and a null name with it deletes the whole section, as used further down.
    auto set = [&](const wchar_t* section, const wchar_t* name, DWORD type, const void* data, DWORD size) {
        RegSetValueInfo info{sizeof info, kRegKeyPlugins, section, name, type,
                             static_cast<const BYTE*>(data), size, 0};
        return SendMessageW(view, kMsgRegSetValue, 0, reinterpret_cast<LPARAM>(&info));
    };
    struct Read {
        LRESULT answer;
        DWORD size;
        std::vector<BYTE> data;
    };
    // `size` goes in as the room in bytes and comes back as the size of the stored value. The
    // buffer is 4 bytes longer than what is declared, and these must still hold 0xbd after any
    // answer, refusals included.
    auto query = [&](const wchar_t* section, const wchar_t* name, DWORD type, DWORD room) {
        std::vector<BYTE> buffer(room + 4, 0xbd);
        DWORD size = room;
        RegQueryValueInfo info{sizeof info, kRegKeyPlugins, section, name, type, buffer.data(), &size, 0};
        const LRESULT answer = SendMessageW(view, kMsgRegQueryValue, 0, reinterpret_cast<LPARAM>(&info));
        for (DWORD i = room; i < room + 4; ++i) EXPECT_EQ(buffer[i], 0xbd) << "guard byte " << i - room;
        // On success the data is cut to the size answered; on a refusal it is emptied, so a test
        // cannot take leftover filling for a value.
        buffer.resize(answer == ERROR_SUCCESS ? size : 0);
        return Read{answer, size, buffer};
    };
    const wchar_t text[] = L"EVENT_SAVING";
    const DWORD number = 7;
    ASSERT_EQ(set(L"Bramblehook", L"Event", REG_SZ, text, sizeof text), ERROR_SUCCESS);
    ASSERT_EQ(set(L"Bramblehook", L"Count", REG_DWORD, &number, sizeof number), ERROR_SUCCESS);
    const BYTE blob[3] = {1, 2, 3};
    ASSERT_EQ(set(L"Other", L"Blob", REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);

    const Read event = query(L"bramblehook", L"EVENT", REG_SZ, 64);  // names without regard to case
    EXPECT_EQ(event.answer, ERROR_SUCCESS);
    EXPECT_EQ(event.size, sizeof text);
    EXPECT_EQ(std::memcmp(event.data.data(), text, sizeof text), 0);
    // The text takes 12 units and a zero, 26 bytes in UTF-16. With room for 4 the answer is
    // ERROR_MORE_DATA, and the size still comes back as 26, so a caller knows how much to
    // allocate.
    const Read shortBuffer = query(L"Bramblehook", L"Event", REG_SZ, 4);
    EXPECT_EQ(shortBuffer.answer, ERROR_MORE_DATA);
    EXPECT_EQ(shortBuffer.size, sizeof text);
    EXPECT_EQ(query(L"Bramblehook", L"Event", REG_DWORD, 4).answer, ERROR_INVALID_DATA);
    EXPECT_EQ(query(L"Bramblehook", L"Missing", REG_SZ, 64).answer, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(query(L"Missing", L"Event", REG_SZ, 64).answer, ERROR_FILE_NOT_FOUND);
    DWORD blobSize = 0;
    // A null buffer is a question for the size alone: it succeeds and sets blobSize to 3, unlike a
    // buffer that is too short.
    RegQueryValueInfo sizeOnly{sizeof sizeOnly, kRegKeyPlugins, L"Other", L"Blob", REG_BINARY, nullptr, &blobSize, 0};
    EXPECT_EQ(SendMessageW(view, kMsgRegQueryValue, 0, reinterpret_cast<LPARAM>(&sizeOnly)), ERROR_SUCCESS);
    EXPECT_EQ(blobSize, sizeof blob);
    // Neither value may be stored: this text has no terminating zero, and the blob sent as a
    // REG_DWORD has 3 bytes instead of 4.
    const wchar_t unterminated[] = {L'a', L'b'};
    EXPECT_EQ(set(L"Bramblehook", L"Bad", REG_SZ, unterminated, sizeof unterminated), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(set(L"Bramblehook", L"Bad", REG_DWORD, blob, sizeof blob), ERROR_INVALID_PARAMETER);

    EXPECT_EQ(set(L"Bramblehook", L"Count", REG_DWORD, nullptr, 0), ERROR_SUCCESS);
    EXPECT_EQ(query(L"Bramblehook", L"Count", REG_DWORD, 4).answer, ERROR_FILE_NOT_FOUND);
    // Removes the section as a whole, Event included, which had not been deleted singly. The
    // section Other must survive it.
    EXPECT_EQ(set(L"Bramblehook", nullptr, REG_SZ, nullptr, 0), ERROR_SUCCESS);
    EXPECT_EQ(host.Settings().Section(L"Bramblehook"), nullptr);
    EXPECT_NE(host.Settings().Section(L"Other"), nullptr);

    host.PlayOldEditor(6990);
    // The answer 0 equals ERROR_SUCCESS, so it cannot show that the setting was ignored. The
    // section that is still missing does, as does the message counted among those not played.
    EXPECT_EQ(set(L"Bramblehook", L"Event", REG_SZ, text, sizeof text), 0);
    EXPECT_EQ(host.Settings().Section(L"Bramblehook"), nullptr) << All();
    EXPECT_EQ(host.Unplayed().size(), 1u);
}

}  // namespace
}  // namespace editor

namespace editor {
namespace {

// The active document's path (both forms, an untitled one empty), whether it
// is untitled, its configuration and the list of configurations, each from
// the version that has it, into buffers with guards around them.
constexpr wchar_t kGuard = static_cast<wchar_t>(0xbdbd);

TEST_F(EditorHostTest, AnswersThePathTheConfigurationAndTheConfigurations) {
    // Sets up two documents that differ in everything asked below: a titled one in the
    // configuration Python, and an untitled one that stays in Text. The number in "Untitled 2"
    // comes from the first Untitled, which is still open.
    ASSERT_TRUE(host.OpenDocument("C:\\src\\tool.py"));
    host.ChangeConfiguration("Python");
    host.NewUntitled();
    EXPECT_EQ(host.ActiveDocument()->name, "Untitled 2");
    // A buffer with one guard unit before it and the rest of the array behind it. Buffer() starts
    // at units[1], so for a buffer of `size` units the first one past its end is units[size + 1],
    // the one Intact() checks.
    struct Guarded {
        wchar_t units[MAX_PATH + 2];
        Guarded() { std::fill(std::begin(units), std::end(units), kGuard); }
        wchar_t* Buffer() { return units + 1; }
        bool Intact(std::size_t size) const { return units[0] == kGuard && units[size + 1] == kGuard; }
    };
    // The configuration is answered from 5000 on, the list of configurations from 6000, the
    // untitled state from 16000 and the long form of the path from 20600.
    const struct {
        UINT version;
        bool old;
        bool longForm, untitled, config, enumerates;
    } cases[] = {
        {4999, true, false, false, false, false}, {5000, true, false, false, true, false},
        {6000, true, false, false, true, true},   {16000, true, false, true, true, true},
        {20600, false, true, true, true, true},   {261000, false, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        Play(c.old, c.version);
        for (const char* document : {"C:\\src\\tool.py", "Untitled 2"}) {
            SCOPED_TRACE(document);
            ASSERT_TRUE(host.SwitchTo(document));
            const bool titled = document[0] == 'C';
            Guarded path;
            // The answer is the length without the terminating zero: "C:\src\tool.py" has 14
            // characters. An untitled document gives 0 and an empty string, not its display name.
            EXPECT_EQ(Send(kMsgInfo, kInfoGetFileNameW, reinterpret_cast<LPARAM>(path.Buffer())), titled ? 14 : 0);
            EXPECT_EQ(std::wstring(path.Buffer()), titled ? L"C:\\src\\tool.py" : L"");
            EXPECT_TRUE(path.Intact(MAX_PATH));
            Guarded longPath;
            // Room for 8 units, the zero included, so the path is cut to the 7 characters
            // "C:\src\". Where the request is unknown the first unit must still be the guard, and
            // then only that one unit is compared, as there is no terminated string to measure.
            StringBuf request{longPath.Buffer(), 8};
            Send(kMsgInfo, kInfoGetFileNameEx, reinterpret_cast<LPARAM>(&request));
            EXPECT_EQ(std::wstring(c.longForm ? (titled ? L"C:\\src\\" : L"") : L"\xbdbd", 0, c.longForm ? 7 : 1),
                      std::wstring(longPath.Buffer(), c.longForm ? std::wcslen(longPath.Buffer()) : 1))
                << "cut to the buffer, or left alone before v20.6";
            // The 8 units of the buffer are units[1] to units[8], so this is the first one beyond
            // them.
            EXPECT_EQ(longPath.units[9], kGuard);
            EXPECT_EQ(Send(kMsgInfo, kInfoGetUntitled, 0), c.untitled && !titled ? TRUE : FALSE);
            Guarded config;
            Send(kMsgGetConfigW, 0, reinterpret_cast<LPARAM>(config.Buffer()));
            EXPECT_EQ(std::wstring(config.Buffer(), c.config ? std::wcslen(config.Buffer()) : 1),
                      c.config ? (titled ? L"Python" : L"Text") : L"\xbdbd");
            EXPECT_TRUE(config.Intact(kConfigNameSize));
        }
        host.SetConfigurations({"Text", "Python"});
        // Each name counts with its zero, plus one zero that ends the list: 5 for Text, 7 for
        // Python and 1 make 13. A call without a buffer asks for just this size.
        EXPECT_EQ(Send(kMsgEnumConfig, 0, 0), c.enumerates ? 13 : 0) << "the size with its two zeros";
        Guarded list;
        EXPECT_EQ(Send(kMsgEnumConfig, 13, reinterpret_cast<LPARAM>(list.Buffer())), c.enumerates ? 13 : 0);
        if (c.enumerates) {
            // Both strings are built with an explicit length, because the zeros between the names
            // would otherwise end the comparison after "Text".
            EXPECT_EQ(std::wstring(list.Buffer(), 13), std::wstring(L"Text\0Python\0\0", 13));
        }
        EXPECT_EQ(list.units[14], kGuard);
        Guarded small;
        // One unit short of the 13 needed. The first unit of the buffer must be untouched, so a
        // list is never handed out in part.
        Send(kMsgEnumConfig, 12, reinterpret_cast<LPARAM>(small.Buffer()));
        EXPECT_EQ(small.units[1], kGuard) << "a buffer too small gets nothing";
    }
    EXPECT_TRUE(Told("the plug-in asked EE_INFO 280: answered 14, the path C:\\src\\tool.py")) << All();
}

}  // namespace
}  // namespace editor

// The configuration dialog run modally on a working copy, driven as a user
// would: choosing events, ticking boxes, answering the frequent-event
// question, adding through the picker, deleting, moving and refreshing.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "AnsiText.h"
#include "ConfigDialog.h"
#include "Cp932.h"
#include "EventCatalogue.h"
#include "MacroLookup.h"
#include "ModalDriver.h"
#include "PluginSettings.h"
#include "TestHive.h"
#include "resource.h"

using testing_support::Ansi;
using testing_support::Cp932;
using testing_support::ModalDriver;
using testing_support::RunModal;
using testing_support::TestHive;

namespace {

// Four paths shared by the hive, the fixture and the counting source. An entry's index plus one is
// the number the tests expect a macro to carry, so a.jsee is 1 and d.jsee is 4; reordering or
// inserting here shifts the numbers expected throughout. The fixture binds the first three, which
// leaves d.jsee as the one that is new to the opened event.
const std::vector<std::string> kMyMacros = {"C:\\M\\a.jsee", "C:\\M\\b.jsee", "C:\\M\\c.jsee", "C:\\M\\d.jsee"};

// Returns a reference into the settings, so tests both prepare an association and read back the
// dialog's edits through it. The reference lasts only as long as the associations vector is
// neither replaced nor resized. An unknown name throws, because there is no association to refer
// to.
EventAssociation& Find(PluginSettings& settings, const std::string& name) {
    for (EventAssociation& a : settings.associations) {
        if (a.event->name == name) return a;
    }
    throw std::runtime_error("no association " + name);
}

// The names the event list shows: the events offered (by default those
// every editor sends) in the settings order reversed.
std::vector<std::string> OfferedNames(const PluginSettings& settings, std::uint32_t offered = EventsSentBy(0)) {
    std::vector<std::string> names;
    // Counts down with the decrement inside the condition, so the unsigned index stops after 0
    // instead of wrapping round.
    for (std::size_t i = settings.associations.size(); i-- > 0;) {
        const EventAssociation& a = settings.associations[i];
        // Each event is one bit in the offered mask; an event whose bit is clear takes no place in
        // the list and so shifts the index of those after it.
        if (a.event->flag & offered) names.push_back(a.event->name);
    }
    return names;
}

// The combo index of an event by its name.
int ComboIndex(const PluginSettings& settings, const std::string& name, std::uint32_t offered = EventsSentBy(0)) {
    // Recomputes the displayed order instead of asking the combo box, so the index is right only
    // if `offered` is the same mask the dialog was given. The result is -1 for an event that mask
    // leaves out.
    const std::vector<std::string> names = OfferedNames(settings, offered);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// The event the fixture binds and most cases work on.
const char kOpened[] = "EVENT_FILE_OPENED";

// Copies the paths in their stored order and leaves the numbers out.
std::vector<std::string> Paths(const EventAssociation& a) {
    std::vector<std::string> paths;
    for (const MacroRef& m : a.macros) paths.push_back(m.path);
    return paths;
}

// The enabled state of the macro list and its four buttons, compared as one value so that a single
// expectation covers a whole state. The comparison and the stream operator below let EXPECT_EQ
// test it and print it readably on a mismatch.
struct Buttons {
    bool list, add, del, up, down;
    bool operator==(const Buttons& o) const {
        return list == o.list && add == o.add && del == o.del && up == o.up && down == o.down;
    }
};

std::ostream& operator<<(std::ostream& out, const Buttons& b) {
    return out << "list " << b.list << " add " << b.add << " delete " << b.del << " up " << b.up << " down " << b.down;
}

Buttons ButtonStates(HWND dialog) {
    // Aggregate initialisation goes by position, so the order here has to match the field order
    // list, add, del, up, down.
    return {ModalDriver::Enabled(dialog, IDC_MACROS), ModalDriver::Enabled(dialog, IDC_ADD),
            ModalDriver::Enabled(dialog, IDC_DELETE), ModalDriver::Enabled(dialog, IDC_UP),
            ModalDriver::Enabled(dialog, IDC_DOWN)};
}

// Holds what the dialog is built from and runs it modally. The dialog receives a pointer to
// `settings` and edits it in place, so a test changes the members first, lets a script act and
// record into locals, and checks those locals and `settings` once the dialog has ended. Nothing is
// reset between two runs in one test; loops have to restore what an earlier turn changed.
class ConfigDialogTest : public ::testing::Test {
protected:
    // Besides the framework's call before each test, some tests call this directly between cases
    // to get the three bindings back. It resets only My Macros and the opened event; other
    // associations and the flags keep their values.
    void SetUp() override {
        TestHive::SetMyMacros(kMyMacros);
        EventAssociation& opened = Find(settings, kOpened);
        opened.enabled = true;
        // The numbers agree with the positions in kMyMacros, so nothing is stale until a test
        // makes it so.
        opened.macros = {{kMyMacros[0], 1}, {kMyMacros[1], 2}, {kMyMacros[2], 3}};
    }

    // Runs the dialog with `script` acting on it once kOpened is chosen in
    // the event list; the script ends it.
    INT_PTR Run(const std::function<void(ModalDriver&, HWND)>& script) {
        return RunAsOpened([&](ModalDriver& driver, HWND dialog) {
            // Uses the fixture's mask, the one the dialog is built with, so the index holds for
            // tests that offer more events.
            driver.SelectComboItem(dialog, IDC_EVENT, ComboIndex(settings, kOpened, offered));
            script(driver, dialog);
        });
    }

    // The same on the dialog as it opens.
    INT_PTR RunAsOpened(const std::function<void(ModalDriver&, HWND)>& script) {
        // The log path goes in as a raw pointer; the member string it points into outlives this
        // local dialog.
        CConfigDialog dialog(&settings, logPath.c_str(), offered);
        // The windowless mask and the links are set before DoModal, so they are in place when the
        // window is created.
        dialog.SetWindowlessEvents(windowless);
        dialog.SetAboutLinks(aboutLinks);
        // The first callable shows the dialog and blocks until it ends; the second finds the
        // window by its caption and hands it to the script. A script that never ends the dialog
        // would leave the first one waiting.
        auto run = RunModal([&] { return dialog.DoModal(); },
                            [&](ModalDriver& driver) { script(driver, driver.WaitForDialog("Bramblehook")); });
        // Reports a driver failure in the running test. It has to be EXPECT, since an ASSERT
        // returns without a value and does not compile in a function that returns INT_PTR.
        EXPECT_EQ(run.failure, "");
        return run.result;
    }

    // The association at the top of the event list: the last offered one in the settings order.
    EventAssociation& Top() { return Find(settings, OfferedNames(settings, offered).front()); }

    // Declared first, so it is constructed before the other members and destroyed after them.
    TestHive hive;
    PluginSettings settings;
    std::wstring logPath = L"C:\\Program Files\\EmEditor\\PlugIns\\Bramblehook.log";
    // The mask of events put in the list. The helpers that compute an index or the top entry must
    // use this same value.
    std::uint32_t offered = EventsSentBy(0);
    // The mask of events that arrive without a window; zero marks none of them.
    std::uint32_t windowless = 0;
    AboutLinks aboutLinks;
};

TEST_F(ConfigDialogTest, TheLoggingBoxSaysWhereTheLogGoes) {
    // Past MAX_PATH, as the wide functions reach it.
    const std::wstring deep = L"C:\\" + std::wstring(300, L'd') + L"\\" + std::wstring(300, L'e') + L"\\Bramblehook.log";
    // The second case uses a character whose CP932 form is the bytes 95 5C, and 5C is also the
    // backslash, so code that walks the path byte by byte would split it there. The long path has
    // 3 + 300 + 1 + 300 + 16 = 620 characters, all ASCII, which is why its tip can be built by
    // copying character by character.
    const struct Case {
        const char* name;
        std::wstring path;
        std::string tip;
    } cases[] = {
        {"beside the DLL", logPath, Cp932("ログの書き込み先：C:\\Program Files\\EmEditor\\PlugIns\\Bramblehook.log")},
        {"a trail byte that is a backslash", L"C:\\Users\\\u8868\\AppData\\Local\\Bramblehook\\Bramblehook.log",
         Cp932("ログの書き込み先：C:\\Users\\表\\AppData\\Local\\Bramblehook\\Bramblehook.log")},
        {"past MAX_PATH", deep, Cp932("ログの書き込み先：") + std::string(deep.begin(), deep.end())},
        {"none", L"", Cp932("Windows が DLL の完全なパスを返さないため、ログは書き込まれません。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the run, because a dialog takes its path when it is constructed; each case
        // therefore gets a new dialog.
        logPath = c.path;
        std::string tip;
        Run([&](ModalDriver& driver, HWND dialog) {
            // The tip is read while the window exists and compared only after the dialog has
            // ended.
            tip = ModalDriver::ToolTipText(dialog, IDC_LOGGING);
            driver.Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(tip, c.tip);
    }
}

// The list shows the events offered in the reverse of the settings order
// and opens on the top one: EVENT_FILE_OPENED of the first design's.
TEST_F(ConfigDialogTest, OpensOnTheLastEventWithItsMacrosAndTheFlags) {
    // The two flags have opposite values in both cases, so boxes wired to the wrong flag would
    // show up.
    struct Case {
        bool logging, disable;
    } cases[] = {{false, true}, {true, false}};
    // The top event need not be the opened one, so it gets its own tick and a copy of the three
    // macros. Without them the list would be empty and Delete and Down would be disabled. If both
    // are the same association, the assignment changes nothing.
    EventAssociation& top = Top();
    top.enabled = true;
    top.macros = Find(settings, kOpened).macros;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("logging ") + (c.logging ? "on" : "off"));
        settings.LoggingExec = c.logging;
        settings.Disable = c.disable;
        std::vector<std::string> events, macros;
        std::string description;
        // -2 is neither an index nor the -1 that the controls return for no selection, so a value
        // that was never read cannot pass for a real one. The flags below start as the opposite of
        // what is expected for the same reason.
        int eventSel = -2, macroSel = -2;
        bool logging = !c.logging, disable = !c.disable, enabled = false;
        Buttons buttons{};
        // Uses the dialog as it opens, because choosing an event first would hide which one it
        // starts on.
        const INT_PTR result = RunAsOpened([&](ModalDriver& driver, HWND dialog) {
            events = ModalDriver::ComboItems(dialog, IDC_EVENT);
            eventSel = ModalDriver::ComboSelection(dialog, IDC_EVENT);
            description = ModalDriver::ItemText(dialog, IDC_DESCRIPTION);
            macros = ModalDriver::ListItems(dialog, IDC_MACROS);
            macroSel = ModalDriver::ListSelection(dialog, IDC_MACROS);
            logging = ModalDriver::Checked(dialog, IDC_LOGGING);
            disable = ModalDriver::Checked(dialog, IDC_DISABLE);
            enabled = ModalDriver::Checked(dialog, IDC_ENABLED);
            buttons = ButtonStates(dialog);
            driver.Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(events, OfferedNames(settings));
        const std::vector<std::string> firstDesign = {
            "EVENT_FILE_OPENED", "EVENT_CREATE", "EVENT_CLOSE", "EVENT_CONFIG_CHANGED",
            "EVENT_SET_FOCUS", "EVENT_KILL_FOCUS", "EVENT_MODIFIED", "EVENT_SEL_CHANGED",
            "EVENT_SCROLL", "EVENT_CHANGE", "EVENT_CHAR", "EVENT_CARET_MOVED"};
        // Filters the displayed names down to the twelve, which checks their relative order
        // without tying the test to where other events stand among them.
        std::vector<std::string> shownOfThem;
        for (const std::string& name : events) {
            if (std::find(firstDesign.begin(), firstDesign.end(), name) != firstDesign.end()) shownOfThem.push_back(name);
        }
        EXPECT_EQ(shownOfThem, firstDesign);
        EXPECT_EQ(eventSel, 0);
        EXPECT_EQ(description, top.event->description);
        EXPECT_EQ(macros, (std::vector<std::string>{"a.jsee", "b.jsee", "c.jsee"}));
        EXPECT_EQ(macroSel, 0);
        EXPECT_EQ(logging, c.logging);
        EXPECT_EQ(disable, c.disable);
        EXPECT_TRUE(enabled);
        // The first of three entries is selected, so only Up has nowhere to go.
        EXPECT_EQ(buttons, (Buttons{true, true, true, false, true}));
    }
}

// An event is offered only by an editor that sends it; the later ones come
// first in the list (last in the settings order), and none asks before binding.
TEST_F(ConfigDialogTest, OffersTheEventsTheEditorSends) {
    const std::vector<std::string> later = {"EVENT_DOC_CLOSE", "EVENT_DOC_SEL_CHANGED", "EVENT_SAVING"};
    // 4999 and 5000 lie on either side of the step at which the two document events appear;
    // EVENT_SAVING is absent at 5000 and present at 8000. Version 0 gives the events common to all
    // editors.
    const struct {
        UINT version;
        std::vector<std::string> later;
    } cases[] = {{0, {}},
                 {4999, {}},
                 {5000, {"EVENT_DOC_CLOSE", "EVENT_DOC_SEL_CHANGED"}},
                 {8000, {"EVENT_DOC_CLOSE", "EVENT_DOC_SEL_CHANGED", "EVENT_SAVING"}},
                 {261000, {"EVENT_DOC_CLOSE", "EVENT_DOC_SEL_CHANGED", "EVENT_SAVING"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // Starts from fresh settings, since OK in the previous turn left an event ticked and the
        // click below would then clear it. This drops the fixture's bindings too, which this test
        // does not need.
        settings = PluginSettings();
        // Has to be set before the run: it decides both what the dialog lists and the index
        // computed in the script.
        offered = EventsSentBy(c.version);
        std::vector<std::string> events;
        std::string description;
        bool ticked = false;
        RunAsOpened([&](ModalDriver& driver, HWND dialog) {
            events = ModalDriver::ComboItems(dialog, IDC_EVENT);
            if (!c.later.empty()) {
                driver.SelectComboItem(dialog, IDC_EVENT, ComboIndex(settings, c.later.back(), offered));
                description = ModalDriver::ItemText(dialog, IDC_DESCRIPTION);
                driver.Click(dialog, IDC_ENABLED);  // fails if it opened the question
                ticked = ModalDriver::Checked(dialog, IDC_ENABLED);
            }
            driver.Click(dialog, IDOK);
        });
        EXPECT_EQ(events, OfferedNames(settings, offered));
        std::vector<std::string> laterShown;
        for (const std::string& name : events) {
            // Keeps the order in which the dialog lists them, so the comparison below covers order
            // as well as presence.
            if (std::find(later.begin(), later.end(), name) != later.end()) laterShown.push_back(name);
        }
        EXPECT_EQ(laterShown, c.later);
        // A newer editor adds events and takes none away, so each event of version 0 must still be
        // listed.
        for (const std::string& everyEditors : OfferedNames(settings, EventsSentBy(0))) {
            EXPECT_NE(std::find(events.begin(), events.end(), everyEditors), events.end()) << everyEditors;
        }
        // Versions without later events had nothing selected or ticked, and back() on the empty
        // vector would be undefined.
        if (c.later.empty()) continue;
        const EventAssociation& last = Find(settings, c.later.back());
        EXPECT_EQ(description, last.event->description);
        EXPECT_TRUE(ticked);
        EXPECT_TRUE(last.enabled);
    }
}

TEST_F(ConfigDialogTest, FrequentEventAsksBeforeAssociatingWithNoAsDefault) {
    struct Case {
        int answer;
        bool ticked;
    } cases[] = {{IDNO, false}, {IDYES, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer == IDYES ? "Yes" : "No");
        // The question comes only when the box is being ticked, so both turns have to start with
        // it clear.
        Find(settings, "EVENT_CARET_MOVED").enabled = false;
        std::string question, caption, description;
        int defaultButton = 0;
        bool ticked = !c.ticked;
        Buttons buttons{};
        HICON icon = nullptr;
        bool yesAndNoOnly = false;
        Run([&](ModalDriver& driver, HWND dialog) {
            driver.SelectComboItem(dialog, IDC_EVENT, ComboIndex(settings, "EVENT_CARET_MOVED"));
            description = ModalDriver::ItemText(dialog, IDC_DESCRIPTION);
            // The question box is modal and runs inside the click's handler, so a plain click
            // would not return until it was answered. The deferred click leaves the script free to
            // find the box and answer it.
            driver.ClickLater(dialog, IDC_ENABLED);
            HWND box = driver.WaitForDialog(Ansi(AfxGetAppName()));
            caption = ModalDriver::Text(box);
            question = ModalDriver::MessageBoxText(box);
            icon = ModalDriver::MessageBoxIcon(box);
            // Yes and No have to exist, and OK and Cancel must not, which pins the box to the
            // plain Yes/No kind.
            yesAndNoOnly = GetDlgItem(box, IDYES) && GetDlgItem(box, IDNO) && !GetDlgItem(box, IDOK) &&
                           !GetDlgItem(box, IDCANCEL);
            for (int id : {IDYES, IDNO}) {
                // The low four bits of a button's style hold its type, so they are masked out
                // before the comparison with the default push button.
                if ((GetWindowLongA(GetDlgItem(box, id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) defaultButton = id;
            }
            driver.Click(box, c.answer);
            // The handler finishes its work on the tick only after the box has gone, so the state
            // is read after this wait.
            driver.WaitUntilClosed(box, dialog);
            ticked = ModalDriver::Checked(dialog, IDC_ENABLED);
            buttons = ButtonStates(dialog);
            driver.Click(dialog, IDOK);
        });
        EXPECT_EQ(description, Cp932("カーソル位置が移動した時"));
        EXPECT_EQ(caption, Ansi(AfxGetAppName()));
        EXPECT_EQ(question, Cp932("このイベントは頻繁に発生します。本当にマクロと関連付けてもいいですか？"));
        EXPECT_EQ(defaultButton, IDNO);
        EXPECT_TRUE(yesAndNoOnly);
        // Handles can be compared because LoadIcon returns the same shared handle for a system
        // icon.
        EXPECT_EQ(icon, LoadIconA(nullptr, IDI_QUESTION));
        EXPECT_EQ(ticked, c.ticked);
        EXPECT_EQ(Find(settings, "EVENT_CARET_MOVED").enabled, c.ticked);
        // An empty list: Add and the list follow the box, the rest stays off.
        EXPECT_EQ(buttons, (Buttons{c.ticked, c.ticked, false, false, false}));
    }
}

TEST_F(ConfigDialogTest, QuestionComesForTheSixFrequentEventsOnly) {
    struct Case {
        const char* name;
        bool asks;
    } cases[] = {
        {"EVENT_FILE_OPENED", false}, {"EVENT_CREATE", false},      {"EVENT_CLOSE", false},
        {"EVENT_CONFIG_CHANGED", false}, {"EVENT_SET_FOCUS", false}, {"EVENT_KILL_FOCUS", false},
        {"EVENT_MODIFIED", true},     {"EVENT_SEL_CHANGED", true},  {"EVENT_SCROLL", true},
        {"EVENT_CHANGE", true},       {"EVENT_CHAR", true},         {"EVENT_CARET_MOVED", true},
    };
    // All boxes start clear so that each click is a tick; clearing a box never asks and would
    // prove nothing.
    for (EventAssociation& a : settings.associations) a.enabled = false;
    Run([&](ModalDriver& driver, HWND dialog) {
        for (const Case& c : cases) {
            // One dialog serves all twelve events, so a driver error alone would not tell which
            // event it came from. It is thrown again with the event's name in front, and the
            // remaining cases are skipped.
            try {
                driver.SelectComboItem(dialog, IDC_EVENT, ComboIndex(settings, c.name));
                if (!c.asks) {
                    // A question would keep the click from returning.
                    driver.Click(dialog, IDC_ENABLED);
                    continue;
                }
                driver.ClickLater(dialog, IDC_ENABLED);
                HWND box = driver.WaitForDialog(Ansi(AfxGetAppName()));
                // Answering No leaves the box clear, so after the run an event is enabled exactly
                // when it did not ask.
                driver.Click(box, IDNO);
                driver.WaitUntilClosed(box, dialog);
            } catch (const testing_support::DriverError& error) {
                throw testing_support::DriverError(std::string(c.name) + ": " + error.what());
            }
        }
        driver.Click(dialog, IDOK);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Find(settings, c.name).enabled, !c.asks) << "ticked without a question, or answered No";
    }
}

TEST_F(ConfigDialogTest, OtherEventsAssociateWithoutQuestionAndClearingKeepsTheEntries) {
    Find(settings, kOpened).enabled = false;
    bool askedNothing = false;
    Buttons cleared{}, ticked{};
    std::vector<std::string> entriesCleared;
    int selection = -2;
    bool enabledAfterTick = false;
    Run([&](ModalDriver& driver, HWND dialog) {
        // Selects the middle entry although the list is disabled. The index differs from the 0 a
        // rebuild would choose, so it shows whether ticking leaves the list alone.
        driver.SelectListItem(dialog, IDC_MACROS, 1);
        cleared = ButtonStates(dialog);
        entriesCleared = ModalDriver::ListItems(dialog, IDC_MACROS);
        // A question would keep the click from returning.
        driver.Click(dialog, IDC_ENABLED);
        // A modal question would disable its owner and be the dialog that is found, so both
        // conditions together show that no box is open.
        askedNothing = IsWindowEnabled(dialog) && driver.WaitForDialog() == dialog;
        // Read while the dialog is still open: the tick reaches the settings at once and does not
        // wait for OK.
        enabledAfterTick = Find(settings, kOpened).enabled;
        ticked = ButtonStates(dialog);
        selection = ModalDriver::ListSelection(dialog, IDC_MACROS);
        driver.Click(dialog, IDOK);
    });
    EXPECT_TRUE(askedNothing);
    EXPECT_TRUE(enabledAfterTick);
    // With the box clear everything is disabled, even though the three entries are still listed
    // and one is selected.
    EXPECT_EQ(cleared, (Buttons{false, false, false, false, false}));
    EXPECT_EQ(entriesCleared, (std::vector<std::string>{"a.jsee", "b.jsee", "c.jsee"}));
    EXPECT_EQ(ticked, (Buttons{true, true, true, true, true}));
    EXPECT_EQ(selection, 1) << "the selection as it was";

    // Clearing again never asks and keeps the macros in the settings.
    Run([&](ModalDriver& driver, HWND dialog) {
        // The box starts ticked here, because the run above left the association enabled in the
        // shared settings.
        driver.Click(dialog, IDC_ENABLED);
        driver.Click(dialog, IDOK);
    });
    EXPECT_FALSE(Find(settings, kOpened).enabled);
    EXPECT_EQ(Paths(Find(settings, kOpened)).size(), 3u);
}

TEST_F(ConfigDialogTest, EnablementFollowsTheCountAndTheSelection) {
    struct Case {
        const char* name;
        int entries;
        int select;  // -1: none
        // The list and Add depend only on the tick. Delete needs a selection, Up a selection above
        // index 0, and Down a selection before the last index. With three entries, index 1 allows
        // both moves and index 2 only Up; a single entry at index 0 allows neither.
        Buttons expected;
    } cases[] = {
        {"empty", 0, -1, {true, true, false, false, false}},
        {"one selected", 1, 0, {true, true, true, false, false}},
        {"first of three", 3, 0, {true, true, true, false, true}},
        {"middle of three", 3, 1, {true, true, true, true, true}},
        {"last of three", 3, 2, {true, true, true, true, false}},
        {"none selected of three", 3, -1, {true, true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventAssociation& opened = Find(settings, kOpened);
        // Rebuilt for each case from the first `entries` paths, with numbers that match their
        // positions.
        opened.macros.clear();
        for (int i = 0; i < c.entries; ++i) opened.macros.push_back({kMyMacros[static_cast<std::size_t>(i)], i + 1});
        Buttons buttons{};
        Run([&](ModalDriver& driver, HWND dialog) {
            // -1 removes the selection that the list has when the event is shown.
            driver.SelectListItem(dialog, IDC_MACROS, c.select);
            buttons = ButtonStates(dialog);
            driver.Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(buttons, c.expected);
    }
}

TEST_F(ConfigDialogTest, AddAppendsPickedMacrosAlsoDuplicatesAndSelectsTheLast) {
    // OK selects the last entry even when nothing was picked: the selection moves from 0 to 2 with
    // three entries, and to 4 once two were added. Cancel leaves both the entries and the
    // selection at 0 as they were.
    struct Case {
        const char* name;
        std::vector<int> pick;  // list entries in the picker
        int button;
        std::vector<std::string> shown;
        int selection;
    } cases[] = {
        {"nothing picked", {}, IDOK, {"a.jsee", "b.jsee", "c.jsee"}, 2},
        {"a duplicate and a new one", {0, 3}, IDOK, {"a.jsee", "b.jsee", "c.jsee", "a.jsee", "d.jsee"}, 4},
        {"cancelled", {1}, IDCANCEL, {"a.jsee", "b.jsee", "c.jsee"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The duplicate case ends with five bindings in the settings; this puts the three back so
        // that each case starts alike.
        SetUp();
        std::vector<std::string> shown;
        int selection = -2;
        std::string pickerCaption;
        Run([&](ModalDriver& driver, HWND dialog) {
            driver.ClickLater(dialog, IDC_ADD);
            HWND picker = driver.WaitForDialog(Cp932("マイマクロの選択"));
            // The picker's list allows several selections, so each call adds one entry to those
            // already chosen. Its entries stand in the order of My Macros, which makes 3 d.jsee.
            for (int entry : c.pick) driver.SetListSelection(picker, IDC_PICKER_MACROS, entry, true);
            driver.Click(picker, c.button);
            driver.WaitUntilClosed(picker, dialog);
            shown = ModalDriver::ListItems(dialog, IDC_MACROS);
            selection = ModalDriver::ListSelection(dialog, IDC_MACROS);
            driver.Click(dialog, IDOK);
        });
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(selection, c.selection);
        const EventAssociation& opened = Find(settings, kOpened);
        // An assertion that stops the test, because the checks below index entries 3 and 4.
        ASSERT_EQ(opened.macros.size(), c.shown.size());
        if (c.shown.size() == 5) {
            EXPECT_EQ(opened.macros[3].path, kMyMacros[0]);
            // The number is the macro's place in My Macros, not in this list: the second a.jsee
            // stands fourth here and still carries 1.
            EXPECT_EQ(opened.macros[3].number, 1);
            EXPECT_EQ(opened.macros[4].path, kMyMacros[3]);
            EXPECT_EQ(opened.macros[4].number, 4);
        }
    }
}

TEST_F(ConfigDialogTest, AddWithNothingPickedOnAnEmptyListSelectsNothing) {
    Find(settings, kOpened).macros.clear();
    int selection = -2;
    Buttons buttons{};
    Run([&](ModalDriver& driver, HWND dialog) {
        driver.ClickLater(dialog, IDC_ADD);
        HWND picker = driver.WaitForDialog(Cp932("マイマクロの選択"));
        driver.Click(picker, IDOK);
        driver.WaitUntilClosed(picker, dialog);
        selection = ModalDriver::ListSelection(dialog, IDC_MACROS);
        buttons = ButtonStates(dialog);
        driver.Click(dialog, IDOK);
    });
    // Selecting the last entry of an empty list must come out as no selection, not as some index.
    EXPECT_EQ(selection, LB_ERR);
    // The event is still ticked, so the list and Add stay enabled while the buttons that need an
    // entry do not.
    EXPECT_EQ(buttons, (Buttons{true, true, false, false, false}));
}

TEST_F(ConfigDialogTest, DeleteAndMoveKeepTheListAndTheSettingsInStep) {
    // After a deletion the index is kept if an entry still stands there: removing index 1 leaves
    // c.jsee at 1, selected. Removing index 2 leaves only 0 and 1, so the selection goes to 0.
    // After a move the selection follows the entry, as from 1 to 2 on Down.
    struct Case {
        const char* name;
        int select;
        int button;
        std::vector<std::string> order;
        int selection;
    } cases[] = {
        {"delete the last of three", 2, IDC_DELETE, {"a.jsee", "b.jsee"}, 0},
        {"delete the middle", 1, IDC_DELETE, {"a.jsee", "c.jsee"}, 1},
        {"up on the second", 1, IDC_UP, {"b.jsee", "a.jsee", "c.jsee"}, 0},
        {"down on the first", 0, IDC_DOWN, {"b.jsee", "a.jsee", "c.jsee"}, 1},
        {"down on the second", 1, IDC_DOWN, {"a.jsee", "c.jsee", "b.jsee"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes the stored order, so the three bindings are restored before the next
        // one.
        SetUp();
        std::vector<std::string> shown;
        int selection = -2;
        Run([&](ModalDriver& driver, HWND dialog) {
            driver.SelectListItem(dialog, IDC_MACROS, c.select);
            driver.Click(dialog, c.button);
            shown = ModalDriver::ListItems(dialog, IDC_MACROS);
            selection = ModalDriver::ListSelection(dialog, IDC_MACROS);
            driver.Click(dialog, IDOK);
        });
        EXPECT_EQ(shown, c.order);
        EXPECT_EQ(selection, c.selection);
        std::vector<std::string> stored;
        for (const MacroRef& m : Find(settings, kOpened).macros) {
            // Reduces the path to its file name, the form the list shows, so both can be compared
            // with the same expected order.
            stored.push_back(m.path.substr(m.path.rfind('\\') + 1));
            // Index 5 of a path such as C:\M\c.jsee is its letter, so 'c' gives 3. A move or
            // deletion that shifted the paths but not the numbers would fail here.
            EXPECT_EQ(m.number, m.path[5] - 'a' + 1) << "numbers travel with their paths";
        }
        EXPECT_EQ(stored, c.order);
    }
}

TEST_F(ConfigDialogTest, DeletingTheOnlyEntryLeavesAnEmptyList) {
    Find(settings, kOpened).macros = {{kMyMacros[0], 1}};
    // Starts non-empty, so an empty result can only come from reading the list.
    std::vector<std::string> shown = {"sentinel"};
    Buttons buttons{};
    Run([&](ModalDriver& driver, HWND dialog) {
        // No entry is chosen first: the list already has its first entry selected when the event
        // is shown.
        driver.Click(dialog, IDC_DELETE);
        shown = ModalDriver::ListItems(dialog, IDC_MACROS);
        buttons = ButtonStates(dialog);
        driver.Click(dialog, IDOK);
    });
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(buttons, (Buttons{true, true, false, false, false}));
    EXPECT_TRUE(Find(settings, kOpened).macros.empty());
}

// My Macros as the hive holds them, counting every question put to it.
class CountingMyMacros final : public MyMacrosSource {
public:
    std::vector<MyMacro> List() const override {
        ++readings;
        std::vector<MyMacro> list;
        for (const std::string& path : kMyMacros) list.push_back({path, true});
        return list;
    }

    // Mutable because List is const and still has to count; atomic so that reading it while
    // another thread is counting is well defined.
    mutable std::atomic<int> readings{0};
};

TEST_F(ConfigDialogTest, RefreshReadsMyMacrosOnceForAllEntriesOfAllEvents) {
    // All five entries, two here and three on the opened event, start with number 0, so correct
    // numbers afterwards can only come from Refresh.
    Find(settings, "EVENT_CLOSE").macros = {{kMyMacros[3], 0}, {kMyMacros[1], 0}};
    for (MacroRef& m : Find(settings, kOpened).macros) m.number = 0;
    CountingMyMacros counting;
    // The source is set for the whole program and is used by pointer, so it has to be withdrawn
    // before `counting` goes out of scope.
    UseMyMacrosSource(&counting);
    int forRebuild = -1, forRefresh = -1;
    Run([&](ModalDriver& driver, HWND dialog) {
        int before = counting.readings;
        // Choosing the event that is already shown rebuilds its list, which measures what a
        // rebuild alone costs. The test can then state Refresh's cost without fixing that figure.
        driver.SelectComboItem(dialog, IDC_EVENT, ComboIndex(settings, kOpened));
        forRebuild = counting.readings - before;
        before = counting.readings;
        driver.Click(dialog, IDC_REFRESH);
        forRefresh = counting.readings - before;
        driver.Click(dialog, IDCANCEL);
    });
    UseMyMacrosSource(nullptr);
    // Looking up each entry separately would add five readings instead of one.
    EXPECT_EQ(forRefresh, forRebuild + 1) << "one reading for the five entries, then the list's rebuild";
    std::vector<std::int32_t> opened, closed;
    for (const MacroRef& m : Find(settings, kOpened).macros) opened.push_back(m.number);
    for (const MacroRef& m : Find(settings, "EVENT_CLOSE").macros) closed.push_back(m.number);
    // The numbers were renewed although the dialog was cancelled, since Refresh writes straight
    // into the settings.
    EXPECT_EQ(opened, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(closed, (std::vector<std::int32_t>{4, 2}));
}

TEST_F(ConfigDialogTest, MarksFollowMyMacrosOnEveryRebuildAndRefreshRenewsTheNumbers) {
    EventAssociation& create = Find(settings, "EVENT_CREATE");
    create.enabled = true;
    // Three kinds of entry for one event: a macro that stays in My Macros, an empty path, and,
    // added below, a path that exists but is a directory.
    create.macros = {{kMyMacros[3], 4}, {"", 0}};
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, MAX_PATH);
    create.macros.push_back({windows, 0});
    std::vector<std::string> before, afterSwitch, afterRefresh, otherEvent;
    std::vector<std::int32_t> numbersBeforeRefresh;
    int selection = -2;
    Run([&](ModalDriver& driver, HWND dialog) {
        driver.SelectListItem(dialog, IDC_MACROS, 2);
        before = ModalDriver::ListItems(dialog, IDC_MACROS);
        // b leaves My Macros, d moves to the second place.
        TestHive::SetMyMacros({kMyMacros[0], kMyMacros[3], kMyMacros[2]});
        // Choosing another event rebuilds the list, which must already reflect the changed My
        // Macros without Refresh.
        driver.SelectComboItem(dialog, IDC_EVENT, ComboIndex(settings, "EVENT_CREATE"));
        otherEvent = ModalDriver::ListItems(dialog, IDC_MACROS);
        driver.SelectComboItem(dialog, IDC_EVENT, ComboIndex(settings, kOpened));
        afterSwitch = ModalDriver::ListItems(dialog, IDC_MACROS);
        // Taken between the rebuild and Refresh: b.jsee is already marked by now but still carries
        // its old number 2.
        for (const MacroRef& m : Find(settings, kOpened).macros) numbersBeforeRefresh.push_back(m.number);
        // Moves the selection off 0, so the 0 read after Refresh shows that the rebuild chose it.
        driver.SelectListItem(dialog, IDC_MACROS, 2);
        driver.Click(dialog, IDC_REFRESH);
        afterRefresh = ModalDriver::ListItems(dialog, IDC_MACROS);
        selection = ModalDriver::ListSelection(dialog, IDC_MACROS);
        driver.Click(dialog, IDOK);
    });
    EXPECT_EQ(before, (std::vector<std::string>{"a.jsee", "b.jsee", "c.jsee"}));
    // The empty path counts as absent from My Macros, so only the mark and no name is shown, while
    // the directory gets a text of its own in place of a name.
    EXPECT_EQ(otherEvent, (std::vector<std::string>{"d.jsee", "* ", Cp932("異常")}));
    EXPECT_EQ(afterSwitch, (std::vector<std::string>{"a.jsee", "* b.jsee", "c.jsee"}));
    EXPECT_EQ(numbersBeforeRefresh, (std::vector<std::int32_t>{1, 2, 3})) << "only Refresh renews numbers";
    EXPECT_EQ(afterRefresh, afterSwitch);
    EXPECT_EQ(selection, 0);
    std::vector<std::int32_t> opened, created;
    for (const MacroRef& m : Find(settings, kOpened).macros) opened.push_back(m.number);
    for (const MacroRef& m : Find(settings, "EVENT_CREATE").macros) created.push_back(m.number);
    // a.jsee and c.jsee keep places 1 and 3, and b.jsee, no longer in My Macros, drops to 0.
    EXPECT_EQ(opened, (std::vector<std::int32_t>{1, 0, 3}));
    // d.jsee went from place 4 to 2; the other two are not in My Macros and stay at 0. This event
    // was not the one shown when Refresh was clicked.
    EXPECT_EQ(created, (std::vector<std::int32_t>{2, 0, 0})) << "Refresh renews every association";
}

TEST_F(ConfigDialogTest, CurrentEventIsTheTopOneWithoutSelectionAndTheFirstOfTheSettingsWithoutMatch) {
    EventAssociation& first = settings.associations.front();
    // The first association stands last in the list, at the far end from the top entry. The two
    // fallbacks checked here can be told apart only because of that.
    ASSERT_STREQ(first.event->name, "EVENT_CARET_MOVED");
    first.enabled = true;
    first.macros = {{kMyMacros[3], 4}};
    EventAssociation& top = Top();
    // Gives the top event the three macros and leaves the first association d.jsee alone, so the
    // displayed list tells which one was taken. If both were the same association, the copy would
    // overwrite d.jsee.
    if (&top != &first) top.macros = Find(settings, kOpened).macros;
    std::vector<std::string> unselected, unmatched;
    int selectionAfter = -2;
    std::string description;
    RunAsOpened([&](ModalDriver& driver, HWND dialog) {
        HWND combo = GetDlgItem(dialog, IDC_EVENT);
        // Moves away from the top entry first, so that a return to index 0 is a change and not the
        // opening state.
        driver.SelectComboItem(dialog, IDC_EVENT, ComboIndex(settings, "EVENT_CREATE"));
        // No entry selected: the top one is selected and taken.
        SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        // CB_SETCURSEL sends no notification to the parent, so the dialog first meets the missing
        // selection when a click makes it look up the current event.
        driver.Click(dialog, IDC_REFRESH);
        unselected = ModalDriver::ListItems(dialog, IDC_MACROS);
        selectionAfter = ModalDriver::ComboSelection(dialog, IDC_EVENT);
        // An entry that keeps no event: the first association of the settings.
        const LRESULT stranger = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("EVENT_NONE"));
        // Uses the index returned by CB_ADDSTRING, which is right wherever the combo box placed
        // the entry.
        driver.SelectComboItem(dialog, IDC_EVENT, static_cast<int>(stranger));
        unmatched = ModalDriver::ListItems(dialog, IDC_MACROS);
        description = ModalDriver::ItemText(dialog, IDC_DESCRIPTION);
        driver.Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(unselected, (std::vector<std::string>{"a.jsee", "b.jsee", "c.jsee"}));
    EXPECT_EQ(selectionAfter, 0);
    EXPECT_EQ(unmatched, (std::vector<std::string>{"d.jsee"}));
    EXPECT_EQ(description, first.event->description);
}

// Each entry of the event list keeps its event in its item data; what it
// shows plays no part.
TEST_F(ConfigDialogTest, TheEventListFindsAnAssociationByItsItemDataNotItsText) {
    // EVENT_CREATE gets d.jsee and the first association b.jsee, so the macros shown reveal which
    // association a lookup found.
    Find(settings, "EVENT_CREATE").macros = {{kMyMacros[3], 4}};
    EventAssociation& first = settings.associations.front();
    first.macros = {{kMyMacros[1], 2}};
    std::vector<std::string> byData, byText;
    std::string description;
    RunAsOpened([&](ModalDriver& driver, HWND dialog) {
        HWND combo = GetDlgItem(dialog, IDC_EVENT);
        // Another text with EVENT_CREATE's data.
        const LRESULT renamed = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("renamed"));
        SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(renamed), EVENT_CREATE);
        driver.SelectComboItem(dialog, IDC_EVENT, static_cast<int>(renamed));
        byData = ModalDriver::ListItems(dialog, IDC_MACROS);
        description = ModalDriver::ItemText(dialog, IDC_DESCRIPTION);
        // EVENT_CREATE's text with data of no event.
        const LRESULT named = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("EVENT_CREATE"));
        SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(named), 0);
        // A lookup by text would find EVENT_CREATE and show d.jsee; data that matches no event
        // falls back to the first association and shows b.jsee.
        driver.SelectComboItem(dialog, IDC_EVENT, static_cast<int>(named));
        byText = ModalDriver::ListItems(dialog, IDC_MACROS);
        driver.Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(byData, (std::vector<std::string>{"d.jsee"}));
    EXPECT_EQ(description, Find(settings, "EVENT_CREATE").event->description);
    EXPECT_EQ(byText, (std::vector<std::string>{"b.jsee"})) << "the first association of the settings";
}

TEST_F(ConfigDialogTest, FlagBoxesChangeTheWorkingCopyWhicheverButtonEnds) {
    // Cancel undoes nothing in `settings`: each click has already written its flag there. Only the
    // returned button id tells a caller whether to keep the copy.
    for (int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        // A click toggles its box, so both flags have to be cleared again or the second turn would
        // switch them off.
        settings.LoggingExec = false;
        settings.Disable = false;
        Buttons afterDisable{};
        bool versionEnabled = false;
        const INT_PTR result = Run([&](ModalDriver& driver, HWND dialog) {
            driver.Click(dialog, IDC_LOGGING);
            driver.Click(dialog, IDC_DISABLE);
            afterDisable = ButtonStates(dialog);
            versionEnabled = ModalDriver::Enabled(dialog, IDC_VERSION) && ModalDriver::Enabled(dialog, IDC_REFRESH) &&
                             ModalDriver::Enabled(dialog, IDC_EVENT);
            driver.Click(dialog, button);
        });
        EXPECT_EQ(result, button);
        EXPECT_TRUE(settings.LoggingExec);
        EXPECT_TRUE(settings.Disable);
        EXPECT_EQ(afterDisable, (Buttons{true, true, true, false, true})) << "disabling greys nothing";
        EXPECT_TRUE(versionEnabled);
    }
}

TEST_F(ConfigDialogTest, VersionButtonShowsTheAboutDialogAndLeavesTheStateAlone) {
    std::string aboutText;
    HWND aboutOwner = nullptr, dialogWindow = nullptr;
    std::vector<std::string> macros;
    int eventSel = -2, macroSel = -2;
    // Set before the run, because the dialog is given the links before it is shown.
    aboutLinks = {L"C:\\Program Files\\EmEditor\\PlugIns\\Bramblehook.txt",
                  L"C:\\Program Files\\EmEditor\\PlugIns"};
    Run([&](ModalDriver& driver, HWND dialog) {
        dialogWindow = dialog;
        // Picks an entry other than 0, so a rebuild behind the About dialog would be noticed by
        // the lost selection.
        driver.SelectListItem(dialog, IDC_MACROS, 2);
        driver.ClickLater(dialog, IDC_VERSION);
        // The configuration dialog has this caption too, so the search has to leave it out.
        HWND about = driver.WaitForDialogOtherThan(dialog, "Bramblehook");
        aboutText = ModalDriver::ItemText(about, IDC_README_LINK);
        // Read while the About window is open and compared later with the configuration dialog's
        // handle, which shows which window owns it.
        aboutOwner = GetWindow(about, GW_OWNER);
        driver.Click(about, IDOK);
        driver.WaitUntilClosed(about, dialog);
        macros = ModalDriver::ListItems(dialog, IDC_MACROS);
        eventSel = ModalDriver::ComboSelection(dialog, IDC_EVENT);
        macroSel = ModalDriver::ListSelection(dialog, IDC_MACROS);
        driver.Click(dialog, IDOK);
    });
    EXPECT_EQ(aboutText, "Bramblehook.txt") << "the links the dialog was given";
    EXPECT_EQ(aboutOwner, dialogWindow);
    EXPECT_EQ(macros, (std::vector<std::string>{"a.jsee", "b.jsee", "c.jsee"}));
    EXPECT_EQ(eventSel, ComboIndex(settings, kOpened));
    EXPECT_EQ(macroSel, 2);
}

TEST_F(ConfigDialogTest, AnEventThatComesWithoutAWindowSaysItsMacrosCannotRunAndStaysBindable) {
    // 16999 and 17000 lie on either side of the step from which EVENT_CLOSE comes without a
    // window.
    const struct Case {
        UINT version;
        bool marked;
    } cases[] = {{0, false}, {4000, false}, {5000, false}, {16999, false}, {17000, true}, {261000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        // Only this mask follows the version; the list still offers the events common to all
        // editors, so the same indices hold in each case.
        windowless = EventsSentWithoutWindow(c.version);
        // Each turn ends with the event ticked, and without this reset the next click would clear
        // it.
        Find(settings, "EVENT_CLOSE").enabled = false;
        std::string closeText, createText;
        Buttons afterTick{};
        Run([&](ModalDriver& driver, HWND dialog) {
            driver.SelectComboItem(dialog, IDC_EVENT, ComboIndex(settings, "EVENT_CLOSE"));
            closeText = ModalDriver::ItemText(dialog, IDC_DESCRIPTION);
            driver.Click(dialog, IDC_ENABLED);
            // EVENT_CLOSE has no macros here, so the list and Add being enabled is all a tick can
            // bring; a marked event is treated no differently.
            afterTick = ButtonStates(dialog);
            driver.SelectComboItem(dialog, IDC_EVENT, ComboIndex(settings, "EVENT_CREATE"));
            createText = ModalDriver::ItemText(dialog, IDC_DESCRIPTION);
            driver.Click(dialog, IDOK);
        });
        // The notice replaces the event's description altogether; below the step the description
        // appears unchanged.
        EXPECT_EQ(closeText, c.marked ? Cp932("ウィンドウなしで来るため、この EmEditor ではマクロを実行できません")
                                      : std::string(Find(settings, "EVENT_CLOSE").event->description));
        EXPECT_EQ(createText, std::string(Find(settings, "EVENT_CREATE").event->description)) << "no other event is marked";
        EXPECT_TRUE(Find(settings, "EVENT_CLOSE").enabled) << "a binding kept from another editor stays editable";
        EXPECT_EQ(afterTick, (Buttons{true, true, false, false, false}));
    }
}

}  // namespace

// How bound macros are shown: the marks of MacroDisplayName against the My
// Macros list, and FillMacroList on a real list box.
#include <windows.h>

#include <gtest/gtest.h>

#include "AfxControls.h"
#include "AnsiText.h"
#include "MacroDisplay.h"
#include "Cp932.h"
#include "MacroLookup.h"
#include "ModalDriver.h"
#include "PluginSettings.h"
#include "TestHive.h"

using testing_support::Ansi;
using testing_support::Cp932;
using testing_support::ModalDriver;
using testing_support::TestHive;

namespace {

// The Windows directory is there on any machine that runs the tests, so the abnormal case meets a
// real directory without having to make one.
std::string ExistingDirectory() {
    char path[MAX_PATH];
    GetWindowsDirectoryA(path, MAX_PATH);
    return path;
}

TEST(MacroDisplayName, MarksFollowMyMacrosAndDirectoriesAreAbnormal) {
    TestHive hive;
    TestHive::SetMyMacros({"C:\\M\\one.jsee", "C:\\M\\two.vbee"});
    // The path alone decides what is shown: a path found in My Macros gives the bare file name, a
    // missing one gets the star, and a directory gives the mark with no name at all.
    struct Case {
        std::string path;
        std::int32_t storedNumber;
        std::string shown;
    } cases[] = {
        {"C:\\M\\one.jsee", 0, "one.jsee"},           // the stored number plays no part
        {"C:\\M\\two.vbee", 7, "two.vbee"},
        {"C:\\M\\gone.jsee", 1, "* gone.jsee"},
        {"C:\\M\\ONE.JSEE", 1, "* ONE.JSEE"},         // the comparison is byte for byte
        {"", 0, "* "},
        {"plain.jsee", 0, "* plain.jsee"},
        {ExistingDirectory(), 3, Cp932("異常")},
    };
    // Read after the list was set, and one snapshot then serves all the cases.
    const MyMacrosSnapshot snapshot = MyMacrosSnapshot::Read();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        MacroRef macro{c.path, c.storedNumber};
        EXPECT_EQ(Ansi(MacroDisplayName(macro, snapshot)), c.shown);
    }
}

TEST(MacroDisplayName, EveryEntryIsMarkedWhenMyMacrosIsMissing) {
    TestHive hive;
    // The hive is left without a My Macros list, so even a stored number of 1 does not spare the
    // macro its star.
    MacroRef macro{"C:\\M\\one.jsee", 1};
    EXPECT_EQ(MacroDisplayName(macro, MyMacrosSnapshot::Read()), L"* one.jsee");
}

TEST(FillMacroList, RebuildsTheListAndSelectsTheFirstEntry) {
    TestHive hive;
    TestHive::SetMyMacros({"C:\\M\\a.jsee", "C:\\M\\b.jsee"});
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    HWND window = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | LBS_NOTIFY, 0, 0, 100, 100, parent,
                                  reinterpret_cast<HMENU>(7), nullptr, nullptr);
    CListBox list;
    ASSERT_TRUE(list.SubclassWindow(window));
    // An entry from before, which must be gone after the refill.
    list.AddString(L"stale");

    EventAssociation association(EventRow(EVENT_FILE_OPENED));
    // The order is deliberately neither alphabetical nor that of the numbers, so the list box has
    // to keep the association's own order.
    association.macros = {{"C:\\M\\b.jsee", 2}, {"C:\\M\\x.jsee", 0}, {"C:\\M\\a.jsee", 1}};
    FillMacroList(list, association);
    EXPECT_EQ(ModalDriver::ListItems(parent, 7), (std::vector<std::string>{"b.jsee", "* x.jsee", "a.jsee"}));
    EXPECT_EQ(list.GetCurSel(), 0);

    association.macros.clear();
    FillMacroList(list, association);
    EXPECT_EQ(list.GetCount(), 0);
    // An empty list has nothing to select, so the answer is LB_ERR and not index 0.
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    DestroyWindow(parent);
}

}  // namespace

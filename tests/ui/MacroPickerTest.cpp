// The macro picker run modally over a private My Macros list.
#include <windows.h>

#include <gtest/gtest.h>

#include <numeric>

#include "Cp932.h"
#include "MacroPickerDialog.h"
#include "ModalDriver.h"
#include "TestHive.h"
#include "resource.h"

using testing_support::Cp932;
using testing_support::ModalDriver;
using testing_support::RunModal;
using testing_support::TestHive;

namespace {

// Numbers run from 1, so element 0 is C:\Macros\sub1\m1.jsee. Each macro has a folder of its own,
// which shows that the picker lists the file name without its path.
std::vector<std::string> Macros(int count) {
    std::vector<std::string> paths;
    for (int i = 1; i <= count; ++i) paths.push_back("C:\\Macros\\sub" + std::to_string(i) + "\\m" + std::to_string(i) + ".jsee");
    return paths;
}

// A user's click on entry `index` of a list box.
void ClickEntry(HWND dialog, int id, int index) {
    HWND list = GetDlgItem(dialog, id);
    RECT item = {};
    // The rectangle comes back in the client coordinates of the list box, the same ones that mouse
    // messages carry, so no conversion is needed. Two pixels in from the corner lies inside the
    // entry.
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    const LPARAM point = MAKELPARAM(item.left + 2, item.top + 2);
    // Both halves of the click are needed, because a list box tracks the mouse from button down
    // until button up.
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(list, WM_LBUTTONUP, 0, point);
}

// Entries 4, 1, 3 and 3 are clicked. The two clicks on 3 cancel out, which leaves entries 4 and 1,
// that is macros 5 and 2. The picker must return them as 2, 5 and not in click order.
TEST(MacroPicker, ListsFileNamesInNumberOrderAndReturnsPickedNumbersAscending) {
    TestHive hive;
    TestHive::SetMyMacros(Macros(5));
    CMacroPickerDialog picker;
    std::vector<std::string> items;
    // Neither a possible count nor LB_ERR, so the check for 0 passes only if the driver really
    // asked the list box.
    int selectedBefore = -2;
    std::string caption;
    auto run = RunModal([&] { return picker.DoModal(); },
                        [&](ModalDriver& driver) {
                            HWND window = driver.WaitForDialog(Cp932("マイマクロの選択"));
                            caption = ModalDriver::Text(window);
                            items = ModalDriver::ListItems(window, IDC_PICKER_MACROS);
                            selectedBefore = static_cast<int>(
                                SendMessageA(GetDlgItem(window, IDC_PICKER_MACROS), LB_GETSELCOUNT, 0, 0));
                            ClickEntry(window, IDC_PICKER_MACROS, 4);
                            ClickEntry(window, IDC_PICKER_MACROS, 1);
                            ClickEntry(window, IDC_PICKER_MACROS, 3);
                            ClickEntry(window, IDC_PICKER_MACROS, 3);  // a second click deselects
                            driver.Click(window, IDOK);
                        });
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(items, (std::vector<std::string>{"m1.jsee", "m2.jsee", "m3.jsee", "m4.jsee", "m5.jsee"}));
    EXPECT_EQ(selectedBefore, 0);
    EXPECT_EQ(picker._numbers, (std::vector<std::int32_t>{2, 5}));
}

// Both cases end with no numbers, and only the result of DoModal tells them apart. OK with an
// empty selection is still IDOK, so a caller has to cope with an empty _numbers after it.
TEST(MacroPicker, NothingPickedOrCancelledGivesNoNumbers) {
    struct Case {
        const char* name;
        int button;
        bool select;
        INT_PTR expected;
    } cases[] = {{"OK, nothing selected", IDOK, false, IDOK}, {"Cancel after selecting", IDCANCEL, true, IDCANCEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHive hive;
        TestHive::SetMyMacros(Macros(3));
        // Made anew for each case, so numbers from one run cannot hide a mistake in the next.
        CMacroPickerDialog picker;
        auto run = RunModal([&] { return picker.DoModal(); },
                            [&](ModalDriver& driver) {
                                HWND window = driver.WaitForDialog();
                                // Entry 1 would become number 2 if the picker also collected the
                                // selection on Cancel.
                                if (c.select) driver.SetListSelection(window, IDC_PICKER_MACROS, 1, true);
                                driver.Click(window, c.button);
                            });
        EXPECT_EQ(run.failure, "");
        EXPECT_EQ(run.result, c.expected);
        EXPECT_TRUE(picker._numbers.empty());
    }
}

// The limit applies to what is returned and not to what is shown: the list holds all 300 entries,
// but only the numbers 1 to 256 come back.
TEST(MacroPicker, AllOf300SelectedGivesTheFirst256) {
    TestHive hive;
    TestHive::SetMyMacros(Macros(300));
    CMacroPickerDialog picker;
    int count = 0;
    auto run = RunModal([&] { return picker.DoModal(); },
                        [&](ModalDriver& driver) {
                            HWND window = driver.WaitForDialog();
                            count = static_cast<int>(ModalDriver::ListItems(window, IDC_PICKER_MACROS).size());
                            // The index -1 is meant to address the whole list, as it does for
                            // LB_SETSEL.
                            driver.SetListSelection(window, IDC_PICKER_MACROS, -1, true);
                            driver.Click(window, IDOK);
                        });
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(count, 300);
    std::vector<std::int32_t> expected(256);
    // Fills in 1, 2, ... 256, so the numbers kept must be the lowest ones, in order.
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(picker._numbers, expected);
}

TEST(MacroPicker, ListingStopsAtTheFirstGapAndAtAMissingKey) {
    struct Case {
        const char* name;
        bool makeKey;
        std::vector<int> present;  // k of the values Macro<k>
        std::vector<std::string> items;
    } cases[] = {
        {"gap after two", true, {0, 1, 3}, {"m1.jsee", "m2.jsee"}},
        {"empty list", true, {}, {}},
        {"no My Macros key", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHive hive;
        // Creating the key separately is what tells the "empty list" case from the "no My Macros
        // key" case, as neither writes a value.
        if (c.makeKey) TestHive::CreateKey("Software\\EmSoft\\EmEditor v3\\Macros");
        const std::vector<std::string> paths = Macros(4);
        for (int k : c.present) {
            // Value names count from 0 and file names from 1, so Macro0 holds the path of m1.jsee
            // and Macro3 that of m4.jsee.
            TestHive::SetString("Software\\EmSoft\\EmEditor v3\\Macros", ("Macro" + std::to_string(k)).c_str(),
                                paths[static_cast<std::size_t>(k)]);
        }
        CMacroPickerDialog picker;
        // Two cases expect an empty list. Starting with an entry makes them fail if the driver
        // never read the list box.
        std::vector<std::string> items = {"sentinel"};
        auto run = RunModal([&] { return picker.DoModal(); },
                            [&](ModalDriver& driver) {
                                HWND window = driver.WaitForDialog();
                                items = ModalDriver::ListItems(window, IDC_PICKER_MACROS);
                                driver.Click(window, IDOK);
                            });
        EXPECT_EQ(run.failure, "");
        EXPECT_EQ(run.result, IDOK);
        EXPECT_EQ(items, c.items);
        EXPECT_TRUE(picker._numbers.empty());
    }
}

}  // namespace

// Checks of a dialog as it is shown, for the pictures taken of it: the
// texts its lists show read back wide against what was meant, and every
// control's text within the control, no two controls on top of each other,
// the lists' items as high as their font. Each finding is one line naming
// the control.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

// The items of list box `id` as they read back wide, against `meant`.
void CheckListTexts(HWND dialog, int id, const std::vector<std::wstring>& meant, std::vector<std::string>& findings);

// Every visible control's text fits the control, no two visible controls
// overlap, every list and combo box's items are as high as its font, and
// every icon is at its size for the display's DPI.
void CheckLayout(HWND dialog, std::vector<std::string>& findings);

}  // namespace testing_support

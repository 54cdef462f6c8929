// The dialog base with a real template of the module: DoModal on the
// module's resources, data exchange binding a control, the ends of a modal
// dialog, the owner chosen without a parent, and AfxMessageBox.
#include <gtest/gtest.h>

#include "Afx.h"
#include "ModalDriver.h"
#include "resource.h"

using testing_support::ModalDriver;
using testing_support::RunModal;

namespace {

// The picker's template, with its list bound and filled in OnInitDialog.
class ProbeDialog : public CDialog {
public:
    ProbeDialog() : CDialog(IDD_MACRO_PICKER) {}
    // Starts as true so that the test's EXPECT_FALSE can pass only if OnInitDialog ran and found
    // the list without a window.
    bool boundBeforeInit = true;
    bool initialised = false;

protected:
    void DoDataExchange(CDataExchange* dx) override {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, IDC_PICKER_MACROS, _list);
    }
    BOOL OnInitDialog() override {
        boundBeforeInit = _list.GetSafeHwnd() != nullptr;
        // The base call runs the data exchange that binds _list to its control. The flag has to be
        // read before it, and AddString can work only after it.
        CDialog::OnInitDialog();
        initialised = true;
        _list.AddString(L"bound");
        return TRUE;
    }

public:
    CListBox _list;
};

TEST(Dialog, EndsWithTheButtonThatClosedIt) {
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        INT_PTR expected;
    } cases[] = {
        {"OK", WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), IDOK},
        {"Cancel", WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), IDCANCEL},
        {"Esc", WM_KEYDOWN, VK_ESCAPE, IDCANCEL},
        {"close box", WM_SYSCOMMAND, SC_CLOSE, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeDialog dialog;
        std::vector<std::string> items;
        auto run = RunModal([&] { return dialog.DoModal(); },
                            [&](ModalDriver& driver) {
                                HWND window = driver.WaitForDialog();
                                // The items are read while the dialog is open, since the list's
                                // window is destroyed with it.
                                items = ModalDriver::ListItems(window, IDC_PICKER_MACROS);
                                // A key goes to the focused list and through the modal loop's dialog navigation.
                                HWND target = c.message == WM_KEYDOWN ? GetDlgItem(window, IDC_PICKER_MACROS) : window;
                                // Posted, not sent: a posted message passes through the modal
                                // loop, where dialog navigation turns Esc into IDCANCEL. A sent
                                // key would go straight to the list and skip that step.
                                PostMessageA(target, c.message, c.wParam, 0);
                                driver.WaitUntilClosed(window, nullptr);
                            });
        EXPECT_EQ(run.failure, "");
        EXPECT_EQ(run.result, c.expected);
        EXPECT_FALSE(dialog.boundBeforeInit);
        EXPECT_TRUE(dialog.initialised);
        EXPECT_EQ(items, (std::vector<std::string>{"bound"})) << "DDX_Control bound the list";
        EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
        // The dialog object outlives its window, so a handle kept in the member would point to a
        // destroyed window.
        EXPECT_EQ(dialog._list.GetSafeHwnd(), nullptr) << "the control lets go of its destroyed window";
    }
}

TEST(Dialog, MissingTemplateFailsWithMinusOne) {
    CDialog dialog(4711);
    // A failure to create the dialog differs from both ways of closing it, as IDOK is 1 and
    // IDCANCEL is 2.
    EXPECT_EQ(dialog.DoModal(), -1);
}

TEST(Dialog, TemplateComesFromTheResourcesOfTheCurrentModuleState) {
    AFX_MODULE_STATE other;
    // This module is loaded in every Win32 process, so the lookup succeeds, and as
    // GetModuleHandleA adds no reference there is nothing to free.
    other._hResource = GetModuleHandleA("kernel32.dll");
    ASSERT_NE(other._hResource, nullptr);
    {
        // The guard makes the other state current for this block only. Its destructor brings back
        // the earlier one, which the resource handle check after the block confirms, before the
        // same dialog class opens normally.
        AFX_MAINTAIN_STATE2 guard(&other);
        ProbeDialog dialog;
        EXPECT_EQ(dialog.DoModal(), -1) << "kernel32 has no dialog 107";
        EXPECT_FALSE(dialog.initialised);
    }
    EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleA(nullptr));
    ProbeDialog dialog;
    auto run = RunModal([&] { return dialog.DoModal(); },
                        [&](ModalDriver& driver) { driver.Click(driver.WaitForDialog(), IDOK); });
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.result, IDOK);
}

// Opens a second dialog from the first, with no parent given.
class OuterDialog : public ProbeDialog {
    DECLARE_MESSAGE_MAP()

public:
    INT_PTR innerResult = 0;
    // Runs inside the outer dialog's message handling, so the inner DoModal starts a nested modal
    // loop and the outer one waits until it returns.
    void OnOpenInner() {
        ProbeDialog inner;
        innerResult = inner.DoModal();
    }
};

BEGIN_MESSAGE_MAP(OuterDialog, ProbeDialog)
    ON_LBN_SELCHANGE(IDC_PICKER_MACROS, OnOpenInner)
END_MESSAGE_MAP()

TEST(Dialog, WithoutParentTheActiveWindowOwnsTheDialog) {
    OuterDialog outer;
    HWND outerWindow = nullptr, innerOwner = nullptr;
    bool outerEnabledMeanwhile = true;
    auto run = RunModal([&] { return outer.DoModal(); },
                        [&](ModalDriver& driver) {
                            outerWindow = driver.WaitForDialog();
                            // Imitates the notification a list box sends: control id in the low
                            // word, code in the high word, the list's handle in lParam. The
                            // selection itself does not change; the message is just a way to have
                            // the handler run inside the modal loop.
                            PostMessageA(outerWindow, WM_COMMAND, MAKEWPARAM(IDC_PICKER_MACROS, LBN_SELCHANGE),
                                         reinterpret_cast<LPARAM>(GetDlgItem(outerWindow, IDC_PICKER_MACROS)));
                            HWND inner = driver.WaitForDialogOtherThan(outerWindow);
                            innerOwner = GetWindow(inner, GW_OWNER);
                            // Has to be read while the inner dialog is open, as the owner is
                            // enabled again when it closes.
                            outerEnabledMeanwhile = IsWindowEnabled(outerWindow) != FALSE;
                            driver.Click(inner, IDOK);
                            driver.WaitUntilClosed(inner, outerWindow);
                            // The outer dialog ends with a different button from the inner one, so
                            // a result passed to the wrong DoModal would show.
                            driver.Click(outerWindow, IDCANCEL);
                        });
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_EQ(outer.innerResult, IDOK);
    EXPECT_EQ(innerOwner, outerWindow);
    EXPECT_FALSE(outerEnabledMeanwhile);
}

// Asks from a handler, as the dialogs ask.
class BoxDialog : public ProbeDialog {
    DECLARE_MESSAGE_MAP()

public:
    int answer = 0;
    // The default button is No, yet the test clicks Yes as well as No, so the answer has to come
    // from the click. The initial 0 is neither of the two.
    void OnAsk() { answer = AfxMessageBox(L"question?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2); }
};

BEGIN_MESSAGE_MAP(BoxDialog, ProbeDialog)
    ON_LBN_SELCHANGE(IDC_PICKER_MACROS, OnAsk)
END_MESSAGE_MAP()

TEST(AfxMessageBoxTest, CaptionIsTheApplicationTitleAndTheActiveWindowOwnsIt) {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string title = path;
    // Cuts the path down to the bare program name: "C:\out\tests.exe" becomes "tests.exe", then
    // "tests". Without a separator, find_last_of gives npos, and adding 1 wraps to 0, which keeps
    // the whole text.
    title = title.substr(title.find_last_of("\\/") + 1);
    title = title.substr(0, title.rfind('.'));
    // Stops the test early if the title is not the expected one, because the driver below finds
    // the message box by this caption.
    ASSERT_TRUE(AfxGetAppName() == AfxWiden(title.c_str(), CP_ACP));

    for (int button : {IDYES, IDNO}) {
        SCOPED_TRACE(button);
        BoxDialog dialog;
        std::string caption, text;
        HWND ownerWindow = nullptr, boxOwner = nullptr;
        auto run = RunModal([&] { return dialog.DoModal(); },
                            [&](ModalDriver& driver) {
                                ownerWindow = driver.WaitForDialog();
                                PostMessageA(ownerWindow, WM_COMMAND, MAKEWPARAM(IDC_PICKER_MACROS, LBN_SELCHANGE),
                                             reinterpret_cast<LPARAM>(GetDlgItem(ownerWindow, IDC_PICKER_MACROS)));
                                HWND box = driver.WaitForDialog(title);
                                caption = ModalDriver::Text(box);
                                text = ModalDriver::MessageBoxText(box);
                                boxOwner = GetWindow(box, GW_OWNER);
                                driver.Click(box, button);
                                // The box must be gone before the owner is clicked, since a
                                // message box disables its owner while it is open.
                                driver.WaitUntilClosed(box, ownerWindow);
                                driver.Click(ownerWindow, IDOK);
                            });
        EXPECT_EQ(run.failure, "");
        EXPECT_EQ(caption, title);
        EXPECT_EQ(text, "question?");
        EXPECT_EQ(boxOwner, ownerWindow);
        EXPECT_EQ(dialog.answer, button);
    }
}

}  // namespace

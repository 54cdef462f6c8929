// The dialogs' theme hook on a real dialog: the dialog handed over after its
// own set-up, every WM_CTLCOLOR* answered with the theme's brush unless a
// control colours itself, WM_THEMECHANGED passed on; with no theme, none of
// it; the scope that sets one gives the previous back.
#include <gtest/gtest.h>

#include "Afx.h"
#include "AfxDialogTheme.h"
#include "ModalDriver.h"
#include "resource.h"

using testing_support::ModalDriver;
using testing_support::RunModal;

namespace {

// Both colours differ from the RGB(1, 2, 3) that Drive sets beforehand, so the colour found
// afterwards tells whether the theme answered.
constexpr COLORREF kThemeBackground = RGB(10, 20, 30);
constexpr COLORREF kThemeText = RGB(200, 210, 220);

// A theme of the test's own, which records what it was given.
class RecordingTheme : public CDialogTheme {
public:
    // The theme owns the brush that CtlColor hands out, so it must outlive any dialog painted with
    // it. The tests declare the theme before the dialog for that reason.
    RecordingTheme() : _brush(CreateSolidBrush(kThemeBackground)) {}
    ~RecordingTheme() override { DeleteObject(_brush); }
    void InitDialog(HWND dialog) override {
        initialised = dialog;
        // The list holds one row only once ListDialog::OnInitDialog has added it; a theme called
        // earlier would count 0.
        listFilledFirst = SendDlgItemMessageW(dialog, IDC_PICKER_MACROS, LB_GETCOUNT, 0, 0) == 1;
    }
    // The text colour goes straight into the device context, while the brush travels back as the
    // answer to the message.
    HBRUSH CtlColor(HDC dc) override {
        ++coloured;
        SetTextColor(dc, kThemeText);
        return _brush;
    }
    void ThemeChanged(HWND dialog) override { themeChanged = dialog; }
    bool IsDark() const override { return true; }

    HWND initialised = nullptr;
    bool listFilledFirst = false;
    int coloured = 0;
    HWND themeChanged = nullptr;

private:
    HBRUSH _brush;
};

class ListDialog : public CDialog {
public:
    ListDialog() : CDialog(IDD_MACRO_PICKER) {}

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // Added after the base class's set-up; this single row is what RecordingTheme counts.
        SendDlgItemMessageW(_hWnd, IDC_PICKER_MACROS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"one"));
        return TRUE;
    }
};

struct Answers {
    HWND dialog = nullptr;
    LRESULT brush = 0;
    // Keeps its invalid value if the script fails before it reads the colour.
    COLORREF text = CLR_INVALID;
};

// The dialog runs on the calling thread and the script on a helper thread. Answers is filled by
// the script and read after RunModal has joined that thread.
Answers Drive(ListDialog& dialog) {
    Answers answers;
    auto run = RunModal([&] { return dialog.DoModal(); },
                        [&](ModalDriver& driver) {
                            answers.dialog = driver.WaitForDialog();
                            // A memory device context lets the script ask for the colours
                            // directly, without waiting for the list to repaint.
                            HDC memory = CreateCompatibleDC(nullptr);
                            SetTextColor(memory, RGB(1, 2, 3));
                            answers.brush = SendMessageW(answers.dialog, WM_CTLCOLORLISTBOX,
                                                         reinterpret_cast<WPARAM>(memory),
                                                         reinterpret_cast<LPARAM>(GetDlgItem(answers.dialog, IDC_PICKER_MACROS)));
                            answers.text = GetTextColor(memory);
                            DeleteDC(memory);
                            // Sent, not posted, so the dialog has handled it before the click
                            // closes the window.
                            SendMessageW(answers.dialog, WM_THEMECHANGED, 0, 0);
                            driver.Click(answers.dialog, IDCANCEL);
                        });
    EXPECT_EQ(run.failure, "");
    return answers;
}

TEST(DialogTheme, ADialogIsHandedToTheThemeAndPaintedWithItsBrush) {
    RecordingTheme theme;
    AfxDialogThemeScope scope(&theme);
    ListDialog dialog;
    const Answers answers = Drive(dialog);
    EXPECT_EQ(theme.initialised, answers.dialog);
    EXPECT_TRUE(theme.listFilledFirst) << "after the dialog's own set-up";
    EXPECT_GT(theme.coloured, 0);
    EXPECT_NE(answers.brush, 0);
    // Reads the colour out of the returned brush, which still exists because the theme is still
    // alive.
    LOGBRUSH brush = {};
    GetObjectW(reinterpret_cast<HBRUSH>(answers.brush), sizeof brush, &brush);
    EXPECT_EQ(brush.lbColor, kThemeBackground);
    EXPECT_EQ(answers.text, kThemeText);
    EXPECT_EQ(theme.themeChanged, answers.dialog);
}

TEST(DialogTheme, WithoutAThemeTheDialogIsTheSystemsAndTheScopeRestores) {
    RecordingTheme outer, inner;
    {
        AfxDialogThemeScope first(&outer);
        {
            AfxDialogThemeScope second(&inner);
            EXPECT_EQ(AfxGetDialogTheme(), &inner);
        }
        EXPECT_EQ(AfxGetDialogTheme(), &outer);
        // Switches the theme off while outer is still in scope, so the dialog below must ignore a
        // theme that was set earlier.
        AfxDialogThemeScope none(nullptr);
        ListDialog dialog;
        const Answers answers = Drive(dialog);
        LOGBRUSH brush = {};
        GetObjectW(reinterpret_cast<HBRUSH>(answers.brush), sizeof brush, &brush);
        EXPECT_EQ(brush.lbColor, GetSysColor(COLOR_WINDOW)) << "the system's own colours";
        EXPECT_EQ(answers.text, GetSysColor(COLOR_WINDOWTEXT));
    }
    // The scopes end in reverse order: none gives back outer, then first gives back the null from
    // before the test.
    EXPECT_EQ(AfxGetDialogTheme(), nullptr);
    // Neither theme was current while the dialog ran, so neither may have been called.
    EXPECT_EQ(outer.initialised, nullptr);
    EXPECT_EQ(inner.initialised, nullptr);
    EXPECT_EQ(outer.coloured + inner.coloured, 0);
}

}  // namespace

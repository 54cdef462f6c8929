// Drives modal windows as a user would: the modal call runs on the test's
// thread, a script on a helper thread finds the modal window of that thread
// and acts on it with messages. A wait looks again each time the UI thread
// has gone round its message loop (it answered a message sent to a window of
// its own: what it was doing is done, a dialog shown once its loop went
// idle), and once the modal call has returned; every wait has a time-out, so
// that a window that never comes fails the test instead of hanging it.
//
// Scripts record what they see into variables of the test and report
// trouble by throwing; the test checks everything after the modal call has
// returned, on its own thread.
#pragma once

#include <windows.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiRoundTrip.h"

namespace testing_support {

struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ModalDriver {
public:
    // `uiWatch` answers the round trips of the UI thread (the stand-in
    // editor's dialog answerer waits on the same); `returned` is set when
    // the modal call has returned.
    ModalDriver(editor::UiRoundTrip& uiWatch, HANDLE returned)
        : _uiThread(uiWatch.Thread()), _uiWatch(uiWatch), _returned(returned) {}

    // The visible, enabled dialog-class window of the UI thread, that is the
    // innermost modal one; with a caption, only a window with that caption.
    HWND WaitForDialog(const std::string& caption = std::string());
    // The same, once it is another window than `current`: the one that an
    // action on `current` opens.
    HWND WaitForDialogOtherThan(HWND current, const std::string& caption = std::string());
    // Waits until `window` is destroyed, then until the UI thread reads its
    // queue again, so that the code after the nested modal call has run.
    void WaitUntilClosed(HWND window, HWND survivor);
    // Returns once the UI thread has handled everything sent to `window` before.
    void Sync(HWND window);

    // BM_CLICK on a button, handled before this returns; fails when the
    // click does not return because it opened a modal window.
    void Click(HWND dialog, int id);
    // BM_CLICK posted, for a button that opens a modal window.
    void ClickLater(HWND dialog, int id);
    // The selection of a combo box or list box, with the notification a user's choice sends.
    void SelectComboItem(HWND dialog, int id, int index);
    // The same for the combo box's entry whose text is `text`; a DriverError when it has none.
    void SelectComboText(HWND dialog, int id, const std::string& text);
    void SelectListItem(HWND dialog, int id, int index);
    // A multiple-selection list box entry selected or not (no notification: no handler listens).
    void SetListSelection(HWND dialog, int id, int index, bool selected);

    // Texts read through the ANSI calls, as a program of the ANSI code page reads them.
    static std::string Text(HWND window);
    static std::string ItemText(HWND dialog, int id) { return Text(::GetDlgItem(dialog, id)); }
    static std::vector<std::string> ListItems(HWND dialog, int id);
    static std::vector<std::string> ComboItems(HWND dialog, int id);
    static int ListSelection(HWND dialog, int id);
    static int ComboSelection(HWND dialog, int id);
    static bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }
    static bool Checked(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
    // The text of a message box.
    static std::string MessageBoxText(HWND box);
    // The icon a message box shows, null when it shows none; system icons
    // are shared, so it equals LoadIcon(nullptr, IDI_...) of the box's style.
    static HICON MessageBoxIcon(HWND box);
    // The text that the tooltip owned by `dialog` shows over its item `id`
    // (a tool added with TTF_IDISHWND); "(no tooltip)" when it owns none.
    static std::string ToolTipText(HWND dialog, int id);
    // The same texts read wide, as they are whatever the code page.
    static std::wstring WideText(HWND window);
    static std::wstring WideItemText(HWND dialog, int id) { return WideText(::GetDlgItem(dialog, id)); }
    static std::vector<std::wstring> WideListItems(HWND dialog, int id);
    static std::wstring WideMessageBoxText(HWND box);

    DWORD UiThread() const { return _uiThread; }
    // Until `done` holds, looking again each time the UI thread has gone
    // round its loop; fails with `failure` after the time-out.
    void WaitUntil(const std::function<bool()>& done, const std::string& failure);

private:
    HWND FindDialog(const std::string& caption) const;

    DWORD _uiThread;
    editor::UiRoundTrip& _uiWatch;
    HANDLE _returned;
};

struct ModalRun {
    INT_PTR result = 0;
    std::string failure;  // empty when the script ran to its end
};

// Runs `modal` on this thread and `script` on a helper thread. When the
// script ends, or fails, whatever modal windows are left are cancelled.
ModalRun RunModal(const std::function<INT_PTR()>& modal, const std::function<void(ModalDriver&)>& script);

}  // namespace testing_support

/*
 * Drives modal windows from a helper thread, because the thread that opens one stays inside its
 * modal loop until it closes. RunModal makes the modal call on the calling thread and runs the
 * script beside it. The script finds dialogs among that thread's windows, sends or posts messages
 * to their controls and reads them back. A failure is thrown as DriverError and ends up as text in
 * the ModalRun. Dialogs still open after the script are cancelled so that the modal call can
 * return.
 */
#include "ModalDriver.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace testing_support {

namespace {

// Limits each wait separately, so a script with several waits can take longer in total.
constexpr auto kTimeOut = std::chrono::seconds(15);
constexpr DWORD kPollMs = 10;

// "#32770" is the window class of dialogs and message boxes alike. A longer class name is cut to
// 15 characters, which cannot equal these six.
bool IsDialogClass(HWND window) {
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    return std::string(name) == "#32770";
}

// Passed through the LPARAM of the enumeration: the caption goes in, the window comes out.
struct Search {
    const std::string* caption;
    HWND found;
};

// TRUE continues the enumeration and FALSE ends it at the first match. A dialog with a modal
// window open above it is disabled, so the enabled test passes over it and finds the innermost
// one. An empty caption matches any dialog.
BOOL CALLBACK MatchDialog(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    if (!IsDialogClass(window) || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
    if (!search->caption->empty() && ModalDriver::Text(window) != *search->caption) return TRUE;
    search->found = window;
    return FALSE;
}

BOOL CALLBACK CollectDialogs(HWND window, LPARAM lParam) {
    if (IsDialogClass(window) && IsWindowVisible(window) && IsWindowEnabled(window)) {
        reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(window);
    }
    return TRUE;
}

// Throws instead of returning null, so a wrong id fails by its number and no message goes to a
// null window.
HWND Item(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) throw DriverError("no control " + std::to_string(id));
    return item;
}

}  // namespace

HWND ModalDriver::FindDialog(const std::string& caption) const {
    Search search{&caption, nullptr};
    // The result is read from the search, because the enumeration also returns FALSE when the
    // callback stops it on a match.
    EnumThreadWindows(_uiThread, &MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ModalDriver::WaitForDialog(const std::string& caption) {
    const auto deadline = std::chrono::steady_clock::now() + kTimeOut;
    while (std::chrono::steady_clock::now() < deadline) {
        if (HWND found = FindDialog(caption)) {
            // A window can be visible while its set-up is still running. Waiting for an answer
            // means the UI thread is handling messages again before the script touches the
            // controls.
            Sync(found);
            return found;
        }
        Sleep(kPollMs);
    }
    throw DriverError("no modal window \"" + caption + "\" appeared");
}

void ModalDriver::WaitUntilClosed(HWND window, HWND survivor) {
    const auto deadline = std::chrono::steady_clock::now() + kTimeOut;
    while (IsWindow(window)) {
        if (std::chrono::steady_clock::now() >= deadline) throw DriverError("a modal window stayed open");
        Sleep(kPollMs);
    }
    // The window is gone before the code after its modal call has finished. An answer from the
    // survivor shows that the UI thread is taking messages again.
    if (survivor) Sync(survivor);
}

void ModalDriver::Sync(HWND window) {
    DWORD_PTR ignored = 0;
    // A failed send counts as an error only if the window still exists; one that closed in the
    // meantime has nothing left to answer.
    if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 15000, &ignored) && IsWindow(window)) {
        throw DriverError("the UI thread did not answer");
    }
}

// Returns once the click has been handled, so its effects can be checked at once. A click that
// opens a modal window does not return until that window closes and would time out here;
// ClickLater is for those.
void ModalDriver::Click(HWND dialog, int id) {
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutA(Item(dialog, id), BM_CLICK, 0, 0, SMTO_NORMAL, 15000, &ignored)) {
        throw DriverError("the click on " + std::to_string(id) + " did not return (a modal window opened?)");
    }
}

// Posting returns at once, which leaves the script free to wait for the window that the click
// opens.
void ModalDriver::ClickLater(HWND dialog, int id) { PostMessageA(Item(dialog, id), BM_CLICK, 0, 0); }

void ModalDriver::SelectComboItem(HWND dialog, int id, int index) {
    HWND combo = Item(dialog, id);
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL does not notify the parent, so the message a user's choice would cause is sent
    // by hand, with the id in the low word and the code in the high word.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// For single-selection lists. As with the combo box, LB_SETCURSEL sends no notification, so it
// follows explicitly.
void ModalDriver::SelectListItem(HWND dialog, int id, int index) {
    HWND list = Item(dialog, id);
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// LB_SETSEL works on multiple-selection lists, where an index of -1 means all items. No
// LBN_SELCHANGE is sent here.
void ModalDriver::SetListSelection(HWND dialog, int id, int index, bool selected) {
    SendMessageA(Item(dialog, id), LB_SETSEL, selected ? TRUE : FALSE, static_cast<LPARAM>(index));
}

std::string ModalDriver::Text(HWND window) {
    const int length = GetWindowTextLengthA(window);
    // One character more for the terminator, which the resize then drops: "Open" needs a buffer of
    // 5 and ends with length 4.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(window, &text[0], length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

std::vector<std::string> ModalDriver::ListItems(HWND dialog, int id) {
    HWND list = Item(dialog, id);
    std::vector<std::string> items;
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    // On an error the count is -1, so the loop does not run and the result is empty.
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        // The length asked for first may exceed the text's for double-byte characters.
        const LRESULT copied = SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&text[0]));
        text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
        items.push_back(text);
    }
    return items;
}

std::vector<std::string> ModalDriver::ComboItems(HWND dialog, int id) {
    HWND combo = Item(dialog, id);
    std::vector<std::string> items;
    const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        // The length asked for first may exceed the text's for double-byte characters.
        const LRESULT copied = SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&text[0]));
        text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
        items.push_back(text);
    }
    return items;
}

// Gives LB_ERR, which is -1, when nothing is selected.
int ModalDriver::ListSelection(HWND dialog, int id) {
    return static_cast<int>(SendMessageA(Item(dialog, id), LB_GETCURSEL, 0, 0));
}

int ModalDriver::ComboSelection(HWND dialog, int id) {
    return static_cast<int>(SendMessageA(Item(dialog, id), CB_GETCURSEL, 0, 0));
}

std::string ModalDriver::MessageBoxText(HWND box) {
    // The text static of a message box has the id 0xFFFF.
    if (HWND text = GetDlgItem(box, 0xFFFF)) return Text(text);
    throw DriverError("the window is no message box");
}

HICON ModalDriver::MessageBoxIcon(HWND box) {
    HICON icon = nullptr;
    for (HWND child = GetWindow(box, GW_CHILD); child && !icon; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[16] = "";
        GetClassNameA(child, name, sizeof name);
        if (lstrcmpiA(name, "Static") != 0) continue;
        // The text of a message box is a static control too, so the style has to tell the icon
        // apart from it.
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) continue;
        // The control keeps ownership of the icon, so the caller must not destroy it.
        icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
    }
    return icon;
}

ModalRun RunModal(const std::function<INT_PTR()>& modal, const std::function<void(ModalDriver&)>& script) {
    ModalRun run;
    std::atomic<bool> modalDone{false};
    // The thread id is taken here, before the helper starts, because the dialogs will belong to
    // the calling thread.
    ModalDriver driver(GetCurrentThreadId());
    std::thread helper([&] {
        // An exception leaving a thread function ends the whole program, so it is turned into text
        // for the caller.
        try {
            script(driver);
        } catch (const std::exception& error) {
            run.failure = error.what();
        } catch (...) {
            run.failure = "unknown failure in the script";
        }
        // Whatever the script left open is cancelled, innermost first, until the modal call returns.
        const auto deadline = std::chrono::steady_clock::now() + kTimeOut;
        while (!modalDone && std::chrono::steady_clock::now() < deadline) {
            std::vector<HWND> open;
            EnumThreadWindows(driver.UiThread(), &CollectDialogs, reinterpret_cast<LPARAM>(&open));
            // Posted so that the helper does not block on a dialog's handler. Disabled owners are
            // not collected; they become enabled and get their turn in a later round, after the
            // inner window has closed.
            for (HWND window : open) PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
            Sleep(50);
        }
    });
    run.result = modal();
    modalDone = true;
    // The helper uses run, driver and modalDone by reference, so it must end before this function
    // returns.
    helper.join();
    return run;
}

}  // namespace testing_support

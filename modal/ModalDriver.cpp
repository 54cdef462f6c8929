/*
 * Turns window messages and thread-window enumeration into steps that a helper thread can take
 * while another thread sits in a modal call. RunModal ties it together: it starts the script on
 * the helper, runs the modal call itself, then signals an event the helper's waits listen to.
 * Waiting for a dialog goes through WaitUntil, which re-enumerates the UI thread's windows between
 * round trips of its message loop. Actions then send or post control messages to the dialog found,
 * and readers fetch texts and selections the same way. Failures travel as DriverError up to
 * RunModal, which stores the text in the result.
 */
#include "ModalDriver.h"

#include <algorithm>

#include <commctrl.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

namespace testing_support {

namespace {

// The limit of one whole WaitUntil call, not of one round; Sync and Click pass their own 15,000
// ms.
constexpr auto kTimeOut = std::chrono::seconds(15);

// "#32770" is the system's class for dialog boxes, message boxes included. A longer class name is
// cut to 15 characters, which still cannot equal these six.
bool IsDialogClass(HWND window) {
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    return std::string(name) == "#32770";
}

// Carries the wanted caption in and the match out through the enumeration's LPARAM. The caption is
// borrowed, so it must outlive the enumeration; an empty one matches whatever the title.
struct Search {
    const std::string* caption;
    HWND found;
};

// TRUE goes on to the next window, FALSE stops at the first match. A modal dialog disables its
// owner, so the enabled test passes over the dialogs beneath the innermost one.
BOOL CALLBACK MatchDialog(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    if (!IsDialogClass(window) || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
    if (!search->caption->empty() && ModalDriver::Text(window) != *search->caption) return TRUE;
    search->found = window;
    return FALSE;
}

// Gathers the windows without acting on them, so that the enumeration is over before the caller
// posts anything.
BOOL CALLBACK CollectDialogs(HWND window, LPARAM lParam) {
    if (IsDialogClass(window) && IsWindowVisible(window) && IsWindowEnabled(window)) {
        reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(window);
    }
    return TRUE;
}

// Turns a missing control into a failure naming its id, instead of a message sent to a null
// window.
HWND Item(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) throw DriverError("no control " + std::to_string(id));
    return item;
}

}  // namespace

HWND ModalDriver::FindDialog(const std::string& caption) const {
    Search search{&caption, nullptr};
    // The return value is of no use here: it is FALSE also when the callback stopped at a match.
    // Null in `found` means no match.
    EnumThreadWindows(_uiThread, &MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void ModalDriver::WaitUntil(const std::function<bool()>& done, const std::string& failure) {
    const auto deadline = std::chrono::steady_clock::now() + kTimeOut;
    while (!done()) {
        // A zero time-out only polls. `done` is asked once more because its state may have changed
        // between the loop's test and the event being set.
        if (WaitForSingleObject(_returned, 0) == WAIT_OBJECT_0) {
            // Nothing changes on the UI thread after the modal call has returned.
            if (done()) return;
            throw DriverError(failure);
        }
        // Each round gets what remains of the deadline: after 4 of the 15 seconds, Ask may wait
        // 11,000 ms at most.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) throw DriverError(failure);
        // The answer is ignored: whether the loop went round, the call returned or time ran out,
        // the next pass decides by `done` and the deadline.
        _uiWatch.Ask(_returned, static_cast<DWORD>(left.count()));
        // An idle UI thread answers at once: a short pause before the next
        // round keeps it from doing nothing but answer, and ends when the
        // modal call returns.
        if (!done()) WaitForSingleObject(_returned, 5);
    }
}

HWND ModalDriver::WaitForDialog(const std::string& caption) { return WaitForDialogOtherThan(nullptr, caption); }

HWND ModalDriver::WaitForDialogOtherThan(HWND current, const std::string& caption) {
    HWND found = nullptr;
    WaitUntil([&] {
        // While `current` is still the enabled dialog it is what gets found, and the wait goes on
        // until the new one has disabled or replaced it.
        found = FindDialog(caption);
        return found && found != current;
    }, "no modal window \"" + caption + "\" appeared");
    Sync(found);
    return found;
}

void ModalDriver::WaitUntilClosed(HWND window, HWND survivor) {
    WaitUntil([&] { return !IsWindow(window); }, "a modal window stayed open");
    if (survivor) Sync(survivor);
}

void ModalDriver::Sync(HWND window) {
    DWORD_PTR ignored = 0;
    // WM_NULL does nothing, so its return only proves that the thread handles messages. A failed
    // send is forgiven when the window has gone meanwhile.
    if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 15000, &ignored) && IsWindow(window)) {
        throw DriverError("the UI thread did not answer");
    }
}

void ModalDriver::Click(HWND dialog, int id) {
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutA(Item(dialog, id), BM_CLICK, 0, 0, SMTO_NORMAL, 15000, &ignored)) {
        throw DriverError("the click on " + std::to_string(id) + " did not return (a modal window opened?)");
    }
}

// Returns before the click is handled, so follow it with a wait, such as
// WaitForDialogOtherThan(dialog), before relying on its effect.
void ModalDriver::ClickLater(HWND dialog, int id) { PostMessageA(Item(dialog, id), BM_CLICK, 0, 0); }

void ModalDriver::SelectComboItem(HWND dialog, int id, int index) {
    HWND combo = Item(dialog, id);
    // CB_SETCURSEL sends no notification to the parent, hence the WM_COMMAND by hand. The
    // selection comes first because a handler reads it when notified.
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

void ModalDriver::SelectComboText(HWND dialog, int id, const std::string& text) {
    const std::vector<std::string> items = ComboItems(dialog, id);
    const auto found = std::find(items.begin(), items.end(), text);
    if (found == items.end()) throw DriverError("no " + text + " in control " + std::to_string(id));
    // ComboItems keeps the control's order, so the offset in the vector is the index; of equal
    // texts the first is taken.
    SelectComboItem(dialog, id, static_cast<int>(found - items.begin()));
}

void ModalDriver::SelectListItem(HWND dialog, int id, int index) {
    HWND list = Item(dialog, id);
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

void ModalDriver::SetListSelection(HWND dialog, int id, int index, bool selected) {
    // LB_SETSEL takes the flag in wParam and the index in lParam, unlike LB_SETCURSEL; an index of
    // -1 applies to all entries.
    SendMessageA(Item(dialog, id), LB_SETSEL, selected ? TRUE : FALSE, static_cast<LPARAM>(index));
}

std::string ModalDriver::Text(HWND window) {
    const int length = GetWindowTextLengthA(window);
    // One more for the terminator: "Open" gives length 4, a buffer of 5 and 4 copied, and the
    // resize drops the spare zero. The reported length may exceed the real one, so the copied
    // count decides.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(window, &text[0], length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

namespace {

// Every item's text of a list or combo box, asked with its own three messages
// (the count, an item's length, an item's text).
std::vector<std::string> ItemsOf(HWND control, UINT countMessage, UINT lengthMessage, UINT textMessage) {
    std::vector<std::string> items;
    // An error gives -1, so the loop does not run and the list comes back empty.
    const LRESULT count = SendMessageA(control, countMessage, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageA(control, lengthMessage, static_cast<WPARAM>(i), 0);
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        // The length asked for first may exceed the text's for double-byte characters.
        const LRESULT copied =
            SendMessageA(control, textMessage, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&text[0]));
        text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
        items.push_back(text);
    }
    return items;
}

}  // namespace

std::vector<std::string> ModalDriver::ListItems(HWND dialog, int id) {
    return ItemsOf(Item(dialog, id), LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

std::vector<std::string> ModalDriver::ComboItems(HWND dialog, int id) {
    return ItemsOf(Item(dialog, id), CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

// LB_ERR, -1, when nothing is selected.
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

std::wstring ModalDriver::WideText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, &text[0], length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

std::vector<std::wstring> ModalDriver::WideListItems(HWND dialog, int id) {
    HWND list = Item(dialog, id);
    std::vector<std::wstring> items;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        const LRESULT copied = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&text[0]));
        text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
        items.push_back(text);
    }
    return items;
}

std::wstring ModalDriver::WideMessageBoxText(HWND box) {
    if (HWND text = GetDlgItem(box, 0xFFFF)) return WideText(text);
    throw DriverError("the window is no message box");
}

HICON ModalDriver::MessageBoxIcon(HWND box) {
    HICON icon = nullptr;
    for (HWND child = GetWindow(box, GW_CHILD); child && !icon; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[16] = "";
        GetClassNameA(child, name, sizeof name);
        if (lstrcmpiA(name, "Static") != 0) continue;
        // The type is a number in the low bits, not a set of flags: SS_ICON is 3 and SS_CENTER 1,
        // so the whole masked value must be compared.
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) continue;
        icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
    }
    return icon;
}

namespace {

// `first` holds the owner to look for, `second` receives the tooltip. The owner test matters
// because a thread may have tooltips of several dialogs.
BOOL CALLBACK FindToolTip(HWND window, LPARAM found) {
    char name[32] = "";
    GetClassNameA(window, name, sizeof name);
    auto& tip = *reinterpret_cast<std::pair<HWND, HWND>*>(found);
    if (lstrcmpiA(name, TOOLTIPS_CLASSA) != 0 || GetWindow(window, GW_OWNER) != tip.first) return TRUE;
    tip.second = window;
    return FALSE;
}

}  // namespace

std::string ModalDriver::ToolTipText(HWND dialog, int id) {
    std::pair<HWND, HWND> tip(dialog, nullptr);
    EnumThreadWindows(GetWindowThreadProcessId(dialog, nullptr), FindToolTip, reinterpret_cast<LPARAM>(&tip));
    if (!tip.second) return "(no tooltip)";
    // The wide message: the ANSI one copies at most 80 bytes.
    wchar_t text[1024] = L"";
    TOOLINFOW info = {};
    // This size leaves out the last member, lpReserved, which common controls before version 6 do
    // not accept.
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = dialog;
    // For a tool added with TTF_IDISHWND the id is the control's window handle, and it must match
    // together with `hwnd`.
    info.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(dialog, id));
    info.lpszText = text;
    SendMessageW(tip.second, TTM_GETTEXTW, sizeof text / sizeof text[0], reinterpret_cast<LPARAM>(&info));
    char ansi[2048] = "";
    WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, sizeof ansi, nullptr, nullptr);
    return ansi;
}

ModalRun RunModal(const std::function<INT_PTR()>& modal, const std::function<void(ModalDriver&)>& script) {
    ModalRun run;
    // Built here because it takes the current thread as the UI thread; the modal call must
    // therefore run on this same thread.
    editor::UiRoundTrip watch;
    // Set when the modal call has returned.
    const HANDLE returned = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The event is manual-reset: once set it stays set, so repeated waits on it all see that the
    // call has returned.
    if (!returned) {
        run.failure = "cannot watch the UI thread";
        return run;
    }
    std::atomic<bool> modalDone{false};
    ModalDriver driver(watch, returned);
    std::thread helper([&] {
        // An exception leaving a thread's function would end the process, so failures are kept as
        // text instead.
        try {
            script(driver);
        } catch (const std::exception& error) {
            run.failure = error.what();
        } catch (...) {
            run.failure = "unknown failure in the script";
        }
        // Whatever the script left open is cancelled, innermost first, until the modal call returns.
        try {
            driver.WaitUntil([&] {
                if (modalDone) return true;
                std::vector<HWND> open;
                EnumThreadWindows(driver.UiThread(), &CollectDialogs, reinterpret_cast<LPARAM>(&open));
                // Owners are disabled, so a round reaches the innermost dialog; closing it enables
                // its owner, which a later round cancels. Posting keeps the helper from blocking
                // in a handler.
                for (HWND window : open) PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
                return false;
            }, "the modal call did not return");
        } catch (const DriverError& error) {
            // The script's own failure is kept, as it came first and is likelier to be the cause.
            if (run.failure.empty()) run.failure = error.what();
        }
    });
    run.result = modal();
    // Set before the event: a wait woken by the event asks `done` once more and must then find
    // this true.
    modalDone = true;
    SetEvent(returned);
    // The helper uses the driver, the event and `run`, so it must have ended before the handle is
    // closed and the result returned.
    helper.join();
    CloseHandle(returned);
    return run;
}

}  // namespace testing_support

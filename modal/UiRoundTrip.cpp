#include "UiRoundTrip.h"

#include <stdexcept>

namespace editor {

namespace {

constexpr UINT kRoundTrip = WM_APP + 0x4441;
constexpr char kWindowClass[] = "BramblehookUiRoundTrip";

}  // namespace

UiRoundTrip::UiRoundTrip(std::function<void(UINT)> action)
    : _action(std::move(action)), _thread(GetCurrentThreadId()) {
    static const ATOM windowClass = [] {
        WNDCLASSA description = {};
        description.lpfnWndProc = &UiRoundTrip::WindowProc;
        description.hInstance = GetModuleHandleA(nullptr);
        description.lpszClassName = kWindowClass;
        return RegisterClassA(&description);
    }();
    _answered = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (windowClass && _answered) {
        _window = CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr),
                                  nullptr);
    }
    if (!_window) {
        if (_answered) CloseHandle(_answered);
        throw std::runtime_error("cannot watch the UI thread");
    }
    SetWindowLongPtrA(_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

UiRoundTrip::~UiRoundTrip() {
    DestroyWindow(_window);
    CloseHandle(_answered);
}

bool UiRoundTrip::Ask(HANDLE other, DWORD timeoutMs, UINT what) {
    // A sent message is handled when the UI thread next reads its queue, and
    // leaves the queue empty for a modal loop that shows its window once it
    // has nothing else to do (a posted one would put that off).
    SendNotifyMessageA(_window, kRoundTrip, what, 0);
    const HANDLE events[] = {_answered, other};
    return WaitForMultipleObjects(other ? 2 : 1, events, FALSE, timeoutMs) == WAIT_OBJECT_0;
}

LRESULT CALLBACK UiRoundTrip::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kRoundTrip) return DefWindowProcA(window, message, wParam, lParam);
    auto* self = reinterpret_cast<UiRoundTrip*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self) return 0;
    try {
        if (self->_action) self->_action(static_cast<UINT>(wParam));
    } catch (...) {
        // The answer comes all the same: no helper may wait for ever.
    }
    SetEvent(self->_answered);
    return 0;
}

}  // namespace editor

// The round trip that both the stand-in editor's dialog answerer and the
// tests' modal driver wait on: a message-only window of a UI thread which,
// when a helper thread sends it a message, handles it there and sets an
// event. Its answer says that the UI thread has read its queue since: what
// it was doing is done, and a modal loop that found its queue empty has
// shown its window.
#pragma once

#include <windows.h>

#include <functional>

namespace editor {

class UiRoundTrip {
public:
    // Made on the UI thread it serves, which owns the window; `action` runs
    // there for every round trip, with its `what` (0 for a bare one), before
    // the answer. Throws std::runtime_error when it cannot be made.
    explicit UiRoundTrip(std::function<void(UINT what)> action = nullptr);
    // Destroyed on the UI thread, once no helper waits on it any more.
    ~UiRoundTrip();
    UiRoundTrip(const UiRoundTrip&) = delete;
    UiRoundTrip& operator=(const UiRoundTrip&) = delete;

    // From a helper thread: asks the UI thread for one round trip and waits
    // for its answer, for `other` (may be null) or for `timeoutMs`. True for
    // the answer; false when `other` was set first or the time ran out.
    bool Ask(HANDLE other, DWORD timeoutMs, UINT what = 0);

    DWORD Thread() const { return _thread; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::function<void(UINT)> _action;
    DWORD _thread = 0;
    HANDLE _answered = nullptr;
    HWND _window = nullptr;
};

}  // namespace editor

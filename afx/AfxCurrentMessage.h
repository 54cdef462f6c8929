// The message that the window or dialog procedure of this thread is handling,
// so that a handler can pass it on with CWnd::Default().
#pragma once

#include <windows.h>

struct AfxCurrentMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;

    static const AfxCurrentMessage& Get() { return Slot(); }
    static AfxCurrentMessage& Slot() {
        thread_local AfxCurrentMessage current;
        return current;
    }
};

// Makes a message current for one call and restores the outer one, since
// handlers send messages that re-enter the procedures.
class AfxCurrentMessageScope {
public:
    AfxCurrentMessageScope(UINT message, WPARAM wParam, LPARAM lParam) : _saved(AfxCurrentMessage::Slot()) {
        AfxCurrentMessage::Slot() = {message, wParam, lParam};
    }
    ~AfxCurrentMessageScope() { AfxCurrentMessage::Slot() = _saved; }
    AfxCurrentMessageScope(const AfxCurrentMessageScope&) = delete;
    AfxCurrentMessageScope& operator=(const AfxCurrentMessageScope&) = delete;

private:
    AfxCurrentMessage _saved;
};

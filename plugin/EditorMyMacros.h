// My Macros as today's editor answers for them: EE_QUERY_STRING (0x857) for
// command id 9216 + i, i from 0, into a MAX_PATH UTF-16 buffer; the list ends
// at the first id the editor refuses or answers with an empty string. Paths
// are held in UTF-8, every character as the editor gave it. The
// editor answers the question and runs nothing meanwhile, so callers may
// hold references into the settings across it (unlike EE_EXEC_COMMAND).
// Only a live window is asked: a handle that is no window (a view already
// destroyed) gives no answer, which is not an empty list.
#pragma once

#include <windows.h>

#include <string>

#include "EditorInterface.h"
#include "MyMacrosSource.h"

using IsWindowFn = BOOL(WINAPI*)(HWND);
using SendMessageWFn = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);

class EditorMyMacros final : public MyMacrosSource {
public:
    constexpr EditorMyMacros(IsWindowFn isWindow, SendMessageWFn send)
        : _isWindow(isWindow), _send(send) {}

    // The window the questions go to: the window of the call in progress, or
    // none (nullptr), when every question has no answer.
    void SetWindow(HWND window) { _window = window; }
    HWND Window() const { return _window; }

    std::vector<MyMacro> List() const override;
    // nullptr when a question found no live window to ask.
    std::shared_ptr<const std::vector<MyMacro>> Reading() const override;

private:
    enum class Answer { Entry, End, None };
    // Entry `index` (from 0).
    Answer Query(std::int32_t index, MyMacro& out) const;
    // The list up to its end; false, with what was read so far, when a
    // question had no answer.
    bool Read(std::vector<MyMacro>& list) const;

    IsWindowFn _isWindow;
    SendMessageWFn _send;
    HWND _window = nullptr;
};

// My Macros as today's editor answers for them: EE_QUERY_STRING (0x857) for
// command id 9216 + i, i from 0, into a MAX_PATH UTF-16 buffer; the list ends
// at the first id the editor refuses or answers with an empty string. Paths
// come to us in the ANSI code page, converted without best-fit guessing. The
// editor answers the question and runs nothing meanwhile, so callers may
// hold references into the settings across it (unlike EE_EXEC_COMMAND).
#pragma once

#include <windows.h>

#include <string>

#include "EditorInterface.h"
#include "MyMacrosSource.h"

using SendMessageWFn = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);

class EditorMyMacros final : public MyMacrosSource {
public:
    explicit constexpr EditorMyMacros(SendMessageWFn send) : _send(send) {}

    // The window the questions go to: the last editor window a call brought.
    void SetWindow(HWND window) { _window = window; }

    std::int32_t Find(const std::string& path) const override;
    bool Entry(std::int32_t number, MyMacro& out) const override;
    std::vector<MyMacro> List() const override;

private:
    // Entry `index` (from 0); false at the end of the list.
    bool Query(std::int32_t index, MyMacro& out) const;

    SendMessageWFn _send;
    HWND _window = nullptr;
};

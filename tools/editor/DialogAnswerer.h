// Answers the modal dialogs and message boxes that a call into the plug-in
// opens on the editor's thread, as a person would press a button: a helper
// thread looks at the thread's windows each time the thread has read its
// message queue (or, while it seems idle, once a hook on it tells that one
// of its top-level windows was shown), and for each new one presses the
// next queued button (WM_COMMAND from that button).
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace editor {

struct AnsweredWindow {
    HWND owner = nullptr;
    // Read wide, as the window holds them; `caption` and `text` are the same
    // in the ANSI code page, as an A call reads them.
    std::wstring wideCaption;
    std::wstring wideText;  // a message box's text; empty for other dialogs
    std::string caption;
    std::string text;
    int button = 0;
    bool queued = true;  // false: no answer was queued, the default one was pressed
};

class DialogAnswerer {
public:
    // Watches the windows of `uiThread`, which must be the calling thread,
    // except `ignored` (the editor's own); throws std::runtime_error when it
    // cannot.
    DialogAnswerer(DWORD uiThread, std::vector<HWND> ignored);
    // Stops watching.
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

    // The button for the next window that appears. A window that appears
    // with nothing queued gets IDCANCEL, or IDNO, or IDOK, whichever it has
    // first, so that no step of a script can hang on a dialog.
    void Queue(int button);
    // The windows answered since the last call, and the answers still queued
    // (which are dropped).
    std::vector<AnsweredWindow> TakeAnswered(std::vector<int>& unused);

    static const char* ButtonName(int button);
    // IDOK, IDCANCEL, ... or a decimal number; 0 when not a button.
    static int ParseButton(const std::string& text);
    // What to tell of a text that is not a button: a known name in other
    // letter case, or else the list of the names.
    static std::string UnknownButtonHint(const std::string& text);

    // What the watching thread and the editor's thread share.
    struct Shared;

private:
    std::shared_ptr<Shared> _shared;
    HANDLE _thread = nullptr;
};

}  // namespace editor

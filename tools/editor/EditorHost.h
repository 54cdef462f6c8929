// The editor's side of the plug-in interface: the editor window that the
// plug-in is given and sends its messages to, the loaded plug-in, and the
// calls the editor makes into it. Everything the window receives is told to
// a reporter, one line at a time, and kept for inspection.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "PluginModule.h"

namespace editor {

struct ReceivedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// What a plug-in tells about itself when it is loaded.
struct PluginInfo {
    UINT menuTextId = 0;
    std::string menuText;
    UINT statusTextId = 0;
    std::string statusText;
    UINT bitmapId = 0;
    LRESULT nameLength = 0;
    std::string name;
    LRESULT versionLength = 0;
    std::string version;
    LRESULT smallBitmap = 0;
    LRESULT largeBitmap = 0;
};

class EditorHost {
public:
    using Reporter = std::function<void(const std::string&)>;
    // Messages of the editor window other than the plug-in's two; true when handled.
    using FrameHandler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>;

    // Creates the editor window, hidden unless a frame handler makes it the
    // visible main window (window mode).
    explicit EditorHost(Reporter reporter, FrameHandler frame = nullptr);
    ~EditorHost();
    EditorHost(const EditorHost&) = delete;
    EditorHost& operator=(const EditorHost&) = delete;

    HWND Window() const { return _window; }

    // Loads the plug-in as the editor does and asks it for its texts and
    // bitmaps; false (with a report) when it cannot be loaded.
    bool Load(const std::string& path);
    void Unload();
    bool IsLoaded() const { return _plugin.IsLoaded(); }
    const PluginModule& Plugin() const { return _plugin; }
    const PluginInfo& Info() const { return _info; }

    // The editor's calls into the plug-in. All need a loaded plug-in.
    void FireEvent(UINT events, LPARAM param);
    void RunCommand();
    BOOL QueryStatus(BOOL& checked);
    LRESULT Request(UINT number, WPARAM wParam, LPARAM lParam);

    // Everything the plug-in sent to the editor window, oldest first.
    const std::vector<ReceivedMessage>& Received() const { return _received; }
    void ClearReceived() { _received.clear(); }

    void Report(const std::string& line) const;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnExecCommand(WPARAM command);
    void OnUpdateToolbar(WPARAM command);

    Reporter _reporter;
    FrameHandler _frame;
    HWND _window = nullptr;
    PluginModule _plugin;
    PluginInfo _info;
    std::vector<ReceivedMessage> _received;
};

// "0x%X" of a value, as every report line writes numbers.
std::string Hex(unsigned long long value);

}  // namespace editor

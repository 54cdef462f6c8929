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

// A question the plug-in asked the editor (EE_GET_VERSION, EE_QUERY_STRING)
// and what the editor answered.
struct EditorQuery {
    UINT message;
    WPARAM wParam;
    LRESULT answer;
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
    // Asked by today's editor only: 0x903 and 0x905, in wide characters.
    LRESULT wideNameLength = 0;
    std::wstring wideName;
    LRESULT wideVersionLength = 0;
    std::wstring wideVersion;
};

// The version today's editor answers unless told another: 26.1.0 in the
// encoding of v25.2 and later (version x 10000).
constexpr UINT kTodaysDefaultVersion = 261000;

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

    // The old editor (the default): My Macros in its registry key; answers
    // EE_GET_VERSION with `version`, or not at all when it is 0, and then
    // EE_QUERY_STRING from the key too.
    void PlayOldEditor(UINT version);
    // Today's editor: answers EE_GET_VERSION with `version` and EE_QUERY_STRING
    // from a My Macros list of its own, which starts as the key's list (the
    // editor takes it over when it is upgraded) while the key stays as it is;
    // sends EVENT_CLOSE without a window; asks the W names of a plug-in it loads.
    void PlayTodaysEditor(UINT version = kTodaysDefaultVersion);
    bool IsTodays() const { return _todays; }
    // The user-interface language EE_INFO answers (EI_GET_LANGUAGE); 0, the
    // default: the request is not answered.
    void SetLanguage(LANGID language) { _language = language; }
    LANGID Language() const { return _language; }
    UINT Version() const { return _version; }

    // My Macros where the editor played keeps them. Today's editor converts
    // `path` from the ANSI code page.
    bool SetMacro(int number, const std::string& path);
    void ClearMacros();
    // The list from number 1 up to the first gap, as the editor runs it.
    std::vector<std::wstring> MacroList() const;
    // Today's editor's own list, whole (for paths the code page cannot hold).
    void SetOwnMacros(std::vector<std::wstring> list) { _ownMacros = std::move(list); }

    // The plug-in's questions to the editor, oldest first.
    const std::vector<EditorQuery>& Queries() const { return _queries; }

    // Everything the plug-in sent to the editor window, oldest first.
    const std::vector<ReceivedMessage>& Received() const { return _received; }
    void ClearReceived() { _received.clear(); }

    void Report(const std::string& line) const;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnExecCommand(WPARAM command);
    void OnUpdateToolbar(WPARAM command);
    LRESULT OnGetVersion(WPARAM productType);
    LRESULT OnQueryString(WPARAM command, LPARAM buffer);

    Reporter _reporter;
    FrameHandler _frame;
    HWND _window = nullptr;
    PluginModule _plugin;
    PluginInfo _info;
    std::vector<ReceivedMessage> _received;
    std::vector<EditorQuery> _queries;
    bool _todays = false;
    UINT _version = 0;
    LANGID _language = 0;
    std::vector<std::wstring> _ownMacros;  // today's editor's; "" for a gap
};

// Text of the ANSI code page as UTF-16, and back ('?' for what it cannot hold).
std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);

// "0x%X" of a value, as every report line writes numbers.
std::string Hex(unsigned long long value);

}  // namespace editor

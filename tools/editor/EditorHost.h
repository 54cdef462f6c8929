// The editor's side of the plug-in interface: the editor's windows (a frame
// holding a view per document: the plug-in is given the active view, whose
// parent is the frame, and may send its messages to either), the loaded
// plug-in, and the calls the editor makes into it. Everything the windows
// receive is told to a reporter, one line at a time (UTF-8), and kept for
// inspection.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DarkTheme.h"
#include "EditorSettings.h"
#include "EditorText.h"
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

// An EE_RUN_MACRO the plug-in sent, as the editor read it while handling it.
struct MacroFileRun {
    std::size_t size;   // cbSize
    std::wstring path;  // the macro file
    UINT flags;         // nFlags
    int language;       // nDefMacroLang, with its flags
    int number;         // the My Macro of that path, or 0 when My Macros lack it
    HGLOBAL result;     // the output handed back in hstrResult, for the plug-in to free
};

// One open document: the handle the editor gives it (HEEDOC), its name, and
// its view, a child window of the frame (the host owns it).
struct Document {
    LPARAM handle;
    std::string name;
    HWND view = nullptr;
    // Its full path (UTF-8), what EI_GET_FILE_NAMEW answers; "" for an
    // untitled document, which has no file yet. A document opened by name
    // has its name as its path.
    std::string path;
    // The configuration it is edited in (EE_GET_CONFIGW), "Text" at first.
    std::string configuration = "Text";
};

// The configurations the editor has until a script names others (EE_ENUM_CONFIG).
const std::vector<std::string>& DefaultConfigurations();

// What a plug-in tells about itself when it is loaded. The A texts are in the
// ANSI code page, as the plug-in answered them; the menu and status texts
// are LoadStringA's into the editor's 80-byte buffer, their W forms whole.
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
    std::wstring wideMenuText;
    std::wstring wideStatusText;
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

    // Creates the frame and the first document's view, hidden unless a frame
    // handler makes the frame the visible main window (window mode).
    explicit EditorHost(Reporter reporter, FrameHandler frame = nullptr);
    ~EditorHost();
    EditorHost(const EditorHost&) = delete;
    EditorHost& operator=(const EditorHost&) = delete;

    // The frame: the editor's top-level window, which owns the plug-in's
    // dialogs and answers the plug-in's messages as a view does.
    HWND Window() const { return _window; }
    // The window the editor gives the plug-in: the active document's view
    // (the first document's when none is active; the frame when there is no
    // document at all).
    HWND View() const;
    // The window OnEvents brings with `events`: the view, or none for what the
    // editor played sends without one (EventsSentWithoutWindow: today's EVENT_CLOSE).
    HWND WindowFor(UINT events) const;
    // Where the views lie in the frame's client area (window mode); the
    // active one is shown there, the others hidden.
    void PlaceViews(const RECT& area);

    // Loads the plug-in as the editor does and asks it for its texts and
    // bitmaps; false (with a report) when it cannot be loaded.
    bool Load(const std::string& path);
    void Unload();
    bool IsLoaded() const { return _plugin.IsLoaded(); }
    const PluginModule& Plugin() const { return _plugin; }
    const PluginInfo& Info() const { return _info; }

    // The editor's calls into the plug-in, with the view. All need a loaded
    // plug-in. FireEvent is one OnEvents call, nothing more.
    void FireEvent(UINT events, LPARAM param);
    // What the editor sends once it has loaded the plug-in: EVENT_CREATE with
    // its command id, then from v5.00 EVENT_CREATE_FRAME with the same id.
    void SendStartEvents();
    // What it sends as it closes: from v5.00 EVENT_CLOSE_FRAME, then EVENT_CLOSE.
    void SendCloseEvents();
    // The events of the OnEvents calls under way, outermost first (a macro
    // that one of them ran may make the editor call again).
    const std::vector<std::uint32_t>& EventsUnderWay() const { return _underWay; }
    // What the document steps call to send their events, in place of
    // FireEvent (which explains nothing).
    using EventCaller = std::function<void(UINT events, LPARAM param)>;
    void UseEventCaller(EventCaller caller) { _eventCaller = std::move(caller); }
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
    // The user-interface language EE_INFO answers (EI_GET_LANGUAGE) from
    // v8.00; 0, the default: the request is not answered.
    void SetLanguage(LANGID language) { _language = language; }
    // The user picks another language: SetLanguage, told with LanguageLine,
    // and from v8.00 EVENT_UI_CHANGED with UI_CHANGED_LANGUAGE, as the editor
    // tells its plug-ins.
    void ChangeLanguage(LANGID language);
    // What the editor answers for its language now, in words.
    std::string LanguageLine() const;
    LANGID Language() const { return _language; }
    // Dark mode from v20.5 (EI_IS_VERY_DARK, EI_WM_CTLCOLOR); light by default.
    DarkTheme& Theme() { return _theme; }
    UINT Version() const { return _version; }

    // My Macros where the editor played keeps them (`path` in UTF-8).
    bool SetMacro(int number, const std::string& path);
    void ClearMacros();
    // The list from number 1 up to the first gap, as the editor runs it.
    std::vector<std::wstring> MacroList() const;
    // Today's editor's own list, whole (for paths the code page cannot hold).
    void SetOwnMacros(std::vector<std::wstring> list) { _ownMacros = std::move(list); }

    // The open documents in tab order; at first one, "Untitled", the active one.
    const std::vector<Document>& Documents() const { return _documents; }
    // The active document; null when the editor has none (see SetDocuments).
    const Document* ActiveDocument() const {
        return _active < _documents.size() ? &_documents[_active] : nullptr;
    }
    // Opens a document and makes it the active one; false when the name is taken.
    bool OpenDocument(const std::string& name);
    // Opens a new untitled document ("Untitled 2", ...) and makes it the active one.
    void NewUntitled();
    // The active document is edited in `configuration` from now on: told,
    // then EVENT_CONFIG_CHANGED as the editor sends it. False when none is active.
    bool ChangeConfiguration(const std::string& configuration);
    // Gives the active document `path` ("" : untitled) and `configuration`,
    // sending nothing (for tests that set documents with SetDocuments).
    void SetActiveFile(const std::string& path, const std::string& configuration = "Text");
    // The editor's configurations, as EE_ENUM_CONFIG lists them (v6.00 on).
    const std::vector<std::string>& Configurations() const { return _configurations; }
    void SetConfigurations(std::vector<std::string> names) { _configurations = std::move(names); }
    // Makes the document active; false when no document has that name.
    bool SwitchTo(const std::string& name);
    // Saves the document (EVENT_SAVING with its handle, then the save);
    // false when no document has that name. (The name is taken by value: the
    // plug-in's call may close the document that holds it.)
    bool Save(std::string name);
    // Saves every document in tab order, as Save All does: the active one
    // stays active, so the others are saved while another is active.
    void SaveAll();
    // Closes the document (EVENT_DOC_CLOSE with its handle first); the one
    // after it becomes active, and the last one closed leaves a new "Untitled".
    bool Close(std::string name);
    // Replaces the documents by ones with these handles ("document 1", ...),
    // sending nothing; `active` out of range leaves none active.
    void SetDocuments(const std::vector<LPARAM>& handles, std::size_t active);

    // Called after the editor ran a macro (either message), with its path,
    // while the plug-in's call is still under way: what the macro does.
    using MacroAction = std::function<void(const std::string& path)>;
    void OnMacroRun(MacroAction action) { _macroAction = std::move(action); }
    // Whether EE_RUN_MACRO hands back the macro's output (a global handle in
    // hstrResult, which the caller frees) besides recording the run.
    void SetMacroOutput(bool output) { _macroOutput = output; }
    // What EE_RUN_MACRO answers for the macro file at `path` (S_OK unless
    // told): a failure code (E_FAIL) is a run that could not start, nothing
    // runs; S_FALSE and S_EDIT_TEMP are runs in which the macro failed.
    void SetRunMacroAnswer(const std::wstring& path, LRESULT answer) { _runAnswers[path] = answer; }
    // The EE_RUN_MACRO messages the plug-in sent, oldest first (ClearReceived empties it too).
    const std::vector<MacroFileRun>& MacroFileRuns() const { return _macroFileRuns; }

    // What the editor answers `message` (its version, EE_INFO, EE_QUERY_STRING,
    // and what EE_RUN_MACRO would answer), reported to no one, recorded
    // nowhere and running nothing: for the explanation of a call, whose
    // dispatch asks as the plug-in does. 0 for every other message.
    LRESULT Answer(UINT message, WPARAM wParam, LPARAM lParam);

    // The editor's own settings that EE_REG_SET_VALUE and EE_REG_QUERY_VALUE
    // reach (from v7.00; an editor before knows neither message).
    EditorSettings& Settings() { return _settings; }
    const EditorSettings& Settings() const { return _settings; }

    // A portable editor (from v8.00): EI_USE_INI answers TRUE, and the
    // plug-ins' sections are kept in `folder`\eePlugins.ini (PortableIni.h),
    // taken from it now and written back after each change. An editor of
    // v8.00 or later that is not portable answers FALSE.
    void PlayPortable(const std::string& folder);
    bool IsPortable() const { return !_portableFolder.empty(); }
    // The file's path; "" when the editor is not portable.
    std::string IniPath() const;
    // What EE_REG_QUERY_VALUE answers for the value `name` of any section
    // from now on, in place of the store: `status`, up to `data`'s bytes
    // copied (as many as the buffer holds) and `size` told as the bytes copied.
    struct PlayedQuery {
        LRESULT status;
        std::vector<BYTE> data;
        DWORD size;
    };
    void PlayRegQueryAnswer(const std::wstring& name, PlayedQuery answer) { _playedQueries[name] = std::move(answer); }

    // The plug-in's questions to the editor, oldest first.
    const std::vector<EditorQuery>& Queries() const { return _queries; }

    // The commands the plug-in sent to the editor's windows (EE_EXEC_COMMAND,
    // EE_UPDATE_TOOLBAR, EE_RUN_MACRO), oldest first.
    const std::vector<ReceivedMessage>& Received() const { return _received; }
    // The messages of the editor's range (EE_FIRST to EE_LAST) that the
    // stand-in does not play, oldest first: each is told by its number and
    // answered 0.
    const std::vector<ReceivedMessage>& Unplayed() const { return _unplayed; }
    void ClearReceived() {
        _received.clear();
        _macroFileRuns.clear();
        _unplayed.clear();
    }

    void Report(const std::string& line) const;

private:
    // One window the host made; destroyed with the owner. Move-only.
    class OwnedWindow {
    public:
        explicit OwnedWindow(HWND window) : _window(window) {}
        ~OwnedWindow();
        OwnedWindow(OwnedWindow&& other) noexcept;
        OwnedWindow& operator=(OwnedWindow&& other) noexcept;
        OwnedWindow(const OwnedWindow&) = delete;
        OwnedWindow& operator=(const OwnedWindow&) = delete;
        HWND Get() const { return _window; }

    private:
        HWND _window = nullptr;
    };

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnExecCommand(WPARAM command);
    void OnUpdateToolbar(WPARAM command);
    LRESULT OnGetVersion(WPARAM productType);
    LRESULT OnQueryString(WPARAM command, LPARAM buffer);
    // False when this version lacks the request or the message.
    bool OnInfo(WPARAM request, LPARAM param, LRESULT& answer) const;
    bool OnRunMacro(LPARAM info, LRESULT& answer);
    // What EE_RUN_MACRO answers for the macro file at `path`: S_OK unless told otherwise.
    LRESULT PlayedRunAnswer(const wchar_t* path) const;
    // EE_GET_CONFIGW and EE_ENUM_CONFIG; false when this version lacks the message.
    bool OnGetConfig(WPARAM which, LPARAM buffer) const;
    bool OnEnumConfig(WPARAM size, LPARAM buffer, LRESULT& answer) const;
    LRESULT OnRegSetValue(LPARAM info);
    LRESULT OnRegQueryValue(LPARAM info);
    // The store's answer to `query`, or the one played for its value.
    LRESULT QuerySettings(RegQueryValueInfo& query) const;
    // Fires `event` with the document's handle when the editor played sends it.
    void FireDocumentEvent(UINT event, const Document& document);
    // Fires a frame event with `param` when the editor played sends it.
    void FireFrameEvent(UINT event, LPARAM param);
    // Tells and fires `event` through the event caller.
    void FireTold(UINT event, LPARAM param);
    // "(the old editor sends no ...)": what the editor played lacks at its version.
    void ReportLacking(const std::string& what) const;
    // A new view for a document named `name`, and the document.
    Document NewDocument(LPARAM handle, const std::string& name);
    void DropView(HWND view);
    // Shows the active document's view and hides the others.
    void ShowActiveView();
    void PaintView(HWND view);
    void OnUnplayed(UINT message, WPARAM wParam, LPARAM lParam);
    // "  menu text 100: ..." whole, and what the editor's A read keeps when it cuts it.
    void ReportText(const char* what, UINT id, const std::string& ansi, const std::wstring& wide) const;
    int DocumentIndex(const std::string& name) const;
    void RanMacro(const std::string& path);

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
    DarkTheme _theme;
    std::vector<std::wstring> _ownMacros;  // today's editor's; "" for a gap
    std::vector<Document> _documents;
    std::size_t _active = 0;  // none when past the end
    std::vector<std::string> _configurations = DefaultConfigurations();
    int _untitled = 1;  // the untitled documents opened so far
    LPARAM _nextDocument;
    std::vector<MacroFileRun> _macroFileRuns;
    std::vector<ReceivedMessage> _unplayed;
    std::vector<OwnedWindow> _views;
    RECT _viewArea = {0, 0, 0, 0};
    bool _macroOutput = false;
    std::map<std::wstring, LRESULT> _runAnswers;
    EditorSettings _settings;
    std::string _portableFolder;
    std::map<std::wstring, PlayedQuery, NoCaseLess> _playedQueries;
    MacroAction _macroAction;
    std::vector<std::uint32_t> _underWay;
    EventCaller _eventCaller;
};

// "0x%X" of a value, as every report line writes numbers.
std::string Hex(unsigned long long value);

}  // namespace editor

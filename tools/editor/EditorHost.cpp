#include "EditorHost.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "EditorMessages.h"
#include "EventCatalogue.h"
#include "MyMacros.h"
#include "PortableIni.h"
#include "ScriptWords.h"

namespace editor {

namespace {

constexpr char kWindowClass[] = "BramblehookStandInEditor";
constexpr char kViewClass[] = "BramblehookStandInView";

void RegisterWindowClass(const char* name, WNDPROC procedure, int background) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExA(GetModuleHandleA(nullptr), name, &wc)) return;
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
    wc.lpszClassName = name;
    RegisterClassExA(&wc);
}

// An event the editor sends beyond the plug-in's own table, by its name.
std::string EventName(UINT event) {
    if (event == EVENT_CREATE_FRAME) return "EVENT_CREATE_FRAME";
    if (event == EVENT_CLOSE_FRAME) return "EVENT_CLOSE_FRAME";
    if (event == EVENT_UI_CHANGED) return "EVENT_UI_CHANGED";
    return EventFlagNames(event);
}

// The text answer of a request, read as the editor reads it: the length
// first, then the text into a buffer of that size.
LRESULT AskText(PlugInProcFn proc, HWND window, UINT request, std::string& text) {
    const LRESULT length = proc(window, request, 0, 0);
    // The caller still gets the raw length, for its report, while text stays as it was. The upper
    // limit keeps a senseless answer from sizing the buffer.
    if (length <= 0 || length > 4096) return length;
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    // The plug-in is told the length without the spare element. For an answer of 12 the buffer has
    // 13 characters, and the last stays zero to end the string if the plug-in writes no more than
    // 12.
    proc(window, request, static_cast<WPARAM>(length), reinterpret_cast<LPARAM>(buffer.data()));
    text = buffer.data();
    return length;
}

// The same for the W requests, in wide characters.
LRESULT AskTextW(PlugInProcFn proc, HWND window, UINT request, std::wstring& text) {
    const LRESULT length = proc(window, request, 0, 0);
    if (length <= 0 || length > 4096) return length;
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    // The size passed counts wide characters, not bytes, and again leaves out the spare element.
    proc(window, request, static_cast<WPARAM>(length), reinterpret_cast<LPARAM>(buffer.data()));
    text = buffer.data();
    return length;
}

// Handles are plain numbers that are compared and reported here, not pointers. The first
// "Untitled" gets 0x0D0C0010 and the next document opened 0x0D0C0020.
constexpr LPARAM kFirstDocumentHandle = 0x0D0C0010;
constexpr LPARAM kDocumentHandleStep = 0x10;
constexpr char kUntitled[] = "Untitled";

std::string LanguageName(int language) {
    const int lang = language & kMacroLangMask;
    std::string name = lang == 0 ? "MACRO_LANG_JSCRIPT"
                       : lang == 1 ? "MACRO_LANG_VBSCRIPT"
                       : lang == 2 ? "MACRO_LANG_V8"
                       : lang == kMacroLangUnknown ? "MACRO_LANG_UNKNOWN"
                                                   : "language " + std::to_string(lang);
    if (language & kMacroSyncOnly) name += "|MACRO_SYNC_ONLY";
    // Bits that have no name here are added in hexadecimal, so that a report does not hide them.
    const int rest = language & ~(kMacroLangMask | kMacroSyncOnly);
    if (rest) name += "|" + Hex(static_cast<unsigned>(rest));
    return name;
}

// A text on one report line: line ends shown as \n.
std::string OneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        // Since \r is dropped, a \r\n pair and a lone \n both show as one \n.
        if (c == '\n') {
            line += "\\n";
        } else if (c != '\r') {
            line += c;
        }
    }
    return line;
}

}  // namespace

std::string Hex(unsigned long long value) {
    // Enough for the longest result: "0x", 16 digits and the terminator take 19 characters.
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", value);
    return text;
}

EditorHost::OwnedWindow::~OwnedWindow() {
    if (_window && IsWindow(_window)) DestroyWindow(_window);
}

EditorHost::OwnedWindow::OwnedWindow(OwnedWindow&& other) noexcept
    : _window(std::exchange(other._window, nullptr)) {}

EditorHost::OwnedWindow& EditorHost::OwnedWindow::operator=(OwnedWindow&& other) noexcept {
    if (this != &other) {
        if (_window && IsWindow(_window)) DestroyWindow(_window);
        _window = std::exchange(other._window, nullptr);
    }
    return *this;
}

EditorHost::EditorHost(Reporter reporter, FrameHandler frame)
    : _reporter(std::move(reporter)),
      _frame(std::move(frame)),
      _nextDocument(kFirstDocumentHandle + kDocumentHandleStep) {
    RegisterWindowClass(kWindowClass, WindowProc, COLOR_BTNFACE);
    RegisterWindowClass(kViewClass, WindowProc, COLOR_WINDOW);
    const DWORD style = _frame ? WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN : WS_OVERLAPPED;
    CreateWindowExA(0, kWindowClass, "Bramblehook stand-in editor", style, CW_USEDEFAULT, CW_USEDEFAULT, 720,
                    520, nullptr, nullptr, GetModuleHandleA(nullptr), this);
    _documents.push_back(NewDocument(kFirstDocumentHandle, kUntitled));
    ShowActiveView();
}

EditorHost::~EditorHost() {
    Unload();
    _views.clear();
    if (_window) DestroyWindow(_window);
}

const std::vector<std::string>& DefaultConfigurations() {
    static const std::vector<std::string> names = {"Text", "C++", "HTML", "JavaScript", "Markdown", "Python"};
    return names;
}

Document EditorHost::NewDocument(LPARAM handle, const std::string& name) {
    Document document{handle, name, nullptr, std::string(), "Text"};
    // The first "Untitled" and every "Untitled n" has no file yet.
    if (name.compare(0, sizeof kUntitled - 1, kUntitled) != 0) document.path = name;
    if (!_window) return document;
    const RECT& a = _viewArea;
    document.view = CreateWindowExA(0, kViewClass, "", WS_CHILD | WS_CLIPSIBLINGS, a.left, a.top, a.right - a.left,
                                    a.bottom - a.top, _window, nullptr, GetModuleHandleA(nullptr), this);
    if (document.view) _views.emplace_back(document.view);
    return document;
}

void EditorHost::DropView(HWND view) {
    for (auto at = _views.begin(); at != _views.end(); ++at) {
        if (at->Get() == view) {
            _views.erase(at);
            return;
        }
    }
}

HWND EditorHost::View() const {
    if (const Document* active = ActiveDocument()) return active->view ? active->view : _window;
    return !_documents.empty() && _documents.front().view ? _documents.front().view : _window;
}

void EditorHost::PlaceViews(const RECT& area) {
    _viewArea = area;
    for (const Document& document : _documents) {
        if (document.view) {
            MoveWindow(document.view, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
        }
    }
}

void EditorHost::ShowActiveView() {
    const HWND shown = View();
    for (const Document& document : _documents) {
        if (document.view) ShowWindow(document.view, document.view == shown ? SW_SHOWNA : SW_HIDE);
    }
}

void EditorHost::PaintView(HWND view) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(view, &paint);
    if (!dc) return;
    std::string text;
    for (const Document& document : _documents) {
        if (document.view == view) {
            text = document.name + " (document " + Hex(static_cast<unsigned long long>(document.handle)) + ")";
        }
    }
    RECT client = {};
    GetClientRect(view, &client);
    client.left += 4;
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    const std::wstring wide = Widen(text);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &client, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    EndPaint(view, &paint);
}

bool EditorHost::Load(const std::string& path) {
    Unload();
    std::string error;
    _plugin = PluginModule::Load(path, error);
    if (!_plugin.IsLoaded()) {
        Report("cannot load " + path + ": " + error);
        return false;
    }
    const PluginExports& e = _plugin.Exports();
    _info = PluginInfo{};
    _info.menuTextId = e.GetMenuTextID();
    _info.menuText = _plugin.LoadText(_info.menuTextId);
    _info.wideMenuText = _plugin.LoadWideText(_info.menuTextId);
    _info.statusTextId = e.GetStatusMessageID();
    _info.statusText = _plugin.LoadText(_info.statusTextId);
    _info.wideStatusText = _plugin.LoadWideText(_info.statusTextId);
    _info.bitmapId = e.GetBitmapID();
    _info.nameLength = AskText(e.PlugInProc, _window, kRequestName, _info.name);
    _info.versionLength = AskText(e.PlugInProc, _window, kRequestVersion, _info.version);
    _info.smallBitmap = e.PlugInProc(_window, kRequestBitmap, 0, 0);
    _info.largeBitmap = e.PlugInProc(_window, kRequestBitmap, 1, 0);
    Report("loaded " + path);
    Report("  name: " + FromAnsi(_info.name) + " (0x902 returned " + std::to_string(_info.nameLength) + ")");
    Report("  version: " + FromAnsi(_info.version) + " (0x904 returned " +
           std::to_string(_info.versionLength) + ")");
    ReportText("menu text", _info.menuTextId, _info.menuText, _info.wideMenuText);
    ReportText("status text", _info.statusTextId, _info.statusText, _info.wideStatusText);
    Report("  bitmap " + std::to_string(_info.bitmapId) + ", toolbar bitmaps: small " +
           std::to_string(_info.smallBitmap) + ", large " + std::to_string(_info.largeBitmap));
    if (_todays) {
        _info.wideNameLength = AskTextW(e.PlugInProc, _window, kRequestNameW, _info.wideName);
        _info.wideVersionLength = AskTextW(e.PlugInProc, _window, kRequestVersionW, _info.wideVersion);
        Report("  name (W): " + Narrow(_info.wideName) + " (0x903 returned " +
               std::to_string(_info.wideNameLength) + ")");
        Report("  version (W): " + Narrow(_info.wideVersion) + " (0x905 returned " +
               std::to_string(_info.wideVersionLength) + ")");
    }
    return true;
}

void EditorHost::Unload() {
    if (!_plugin.IsLoaded()) return;
    // Copied first, because the report is made after the module has been unloaded.
    const std::string path = _plugin.Path();
    _plugin.Unload();
    _info = PluginInfo{};
    Report("unloaded " + path);
}

HWND EditorHost::WindowFor(UINT events) const {
    return (events & EventsSentWithoutWindow(_version)) ? nullptr : View();
}

void EditorHost::FireEvent(UINT events, LPARAM param) {
    if (!_plugin.IsLoaded()) return;
    const HWND window = WindowFor(events);
    _underWay.push_back(events);
    _plugin.Exports().OnEvents(window, events, param);
    _underWay.pop_back();
}

void EditorHost::ReportLacking(const std::string& what) const {
    Report("(" + std::string(_version ? "an editor of this version" : "the old editor") + " " + what + ")");
}

void EditorHost::FireTold(UINT event, LPARAM param) {
    Report("event " + EventName(event) + " " + Hex(static_cast<unsigned long long>(param)));
    if (_eventCaller) {
        _eventCaller(event, param);
    } else {
        FireEvent(event, param);
    }
}

void EditorHost::FireFrameEvent(UINT event, LPARAM param) {
    if (!IsAtLeast(_version, kVersionFrames)) {
        ReportLacking("sends no " + EventName(event));
        return;
    }
    // Told as the others are; none is bound, so it is not explained.
    Report("event " + EventName(event) + " " + Hex(static_cast<unsigned long long>(param)));
    FireEvent(event, param);
}

void EditorHost::ChangeLanguage(LANGID language) {
    SetLanguage(language);
    Report(LanguageLine());
    if (!IsAtLeast(_version, kVersionLanguage)) {
        ReportLacking("tells no change of language");
        return;
    }
    FireTold(EVENT_UI_CHANGED, kUiChangedLanguage);
}

std::string EditorHost::LanguageLine() const {
    return _language ? "the editor's user-interface language: " + std::to_string(_language) +
                           " (EE_INFO 320 answers it from v8.00)"
                     : std::string("the editor does not answer EE_INFO 320");
}

void EditorHost::SendStartEvents() {
    FireTold(EVENT_CREATE, kPluginCommandId);
    FireFrameEvent(EVENT_CREATE_FRAME, kPluginCommandId);
}

void EditorHost::SendCloseEvents() {
    FireFrameEvent(EVENT_CLOSE_FRAME, 0);
    FireTold(EVENT_CLOSE, 0);
}

void EditorHost::ReportText(const char* what, UINT id, const std::string& ansi, const std::wstring& wide) const {
    Report(std::string("  ") + what + " " + std::to_string(id) + ": " + OneLine(Narrow(wide)));
    // The editor reads it with LoadStringA into a buffer of 80 bytes.
    const std::string whole = AnsiFromWide(wide);
    if (ansi.size() < whole.size()) {
        Report(std::string("  (read with LoadStringA into the editor's 80-byte buffer, it is cut to ") +
               std::to_string(ansi.size()) + " of its " + std::to_string(whole.size()) + " bytes: " +
               OneLine(FromAnsi(ansi)) + ")");
    }
}

void EditorHost::PlayOldEditor(UINT version) {
    // Only today's own list is dropped; the My Macros in the registry key are not touched and
    // count again from now on.
    _todays = false;
    _version = version;
    _ownMacros.clear();
}

void EditorHost::PlayTodaysEditor(UINT version) {
    // Read afresh from the key on every call, so calling this again discards changes made to the
    // own list.
    _ownMacros = MyMacroList();
    _todays = true;
    _version = version;
}

bool EditorHost::SetMacro(int number, const std::string& path) {
    // The path in UTF-8, as every text of the stand-in.
    if (!_todays) return SetMyMacro(number, Widen(path));
    if (number < 1 || number > static_cast<int>(kMacroCount)) return false;
    const auto at = static_cast<std::size_t>(number - 1);
    // Skipped numbers become empty strings. Setting number 3 in an empty list leaves 1 and 2 as
    // gaps, and MacroList then returns nothing until they are filled.
    if (_ownMacros.size() <= at) _ownMacros.resize(at + 1);
    _ownMacros[at] = Widen(path);
    return true;
}

void EditorHost::ClearMacros() {
    if (_todays) {
        _ownMacros.clear();
    } else {
        ClearMyMacros();
    }
}

std::vector<std::wstring> EditorHost::MacroList() const {
    if (!_todays) return MyMacroList();
    std::vector<std::wstring> list;
    for (const std::wstring& path : _ownMacros) {
        // Entries after a gap do not exist for the editor: from "a", "", "c" only "a" is returned,
        // and running number 3 reports that it is not in My Macros.
        if (path.empty()) break;
        list.push_back(path);
    }
    return list;
}

int EditorHost::DocumentIndex(const std::string& name) const {
    for (std::size_t i = 0; i < _documents.size(); ++i) {
        // Names are compared exactly, letter case included.
        if (_documents[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void EditorHost::FireDocumentEvent(UINT event, const Document& document) {
    const std::string name = EventFlagNames(event);
    const LPARAM param = event == EVENT_DOC_SEL_CHANGED ? 0 : document.handle;
    // The editor played sends the event from the version the plug-in's
    // event table gives for it.
    if (!(EventsSentBy(_version) & event)) {
        ReportLacking("sends no " + name);
        return;
    }
    FireTold(event, param);
}

bool EditorHost::OpenDocument(const std::string& name) {
    if (name.empty() || DocumentIndex(name) >= 0) return false;
    _documents.push_back(NewDocument(_nextDocument, name));
    _nextDocument += kDocumentHandleStep;
    _active = _documents.size() - 1;
    ShowActiveView();
    Report("opened " + name + " (document " + Hex(static_cast<unsigned long long>(_documents.back().handle)) +
           "), now the active one");
    FireDocumentEvent(EVENT_DOC_SEL_CHANGED, _documents[_active]);
    return true;
}

void EditorHost::NewUntitled() {
    std::string name;
    do {
        name = std::string(kUntitled) + " " + std::to_string(++_untitled);
    } while (DocumentIndex(name) >= 0);
    _documents.push_back(NewDocument(_nextDocument, name));
    _nextDocument += kDocumentHandleStep;
    _active = _documents.size() - 1;
    ShowActiveView();
    Report("opened " + name + ", untitled (document " +
           Hex(static_cast<unsigned long long>(_documents.back().handle)) + "), now the active one");
    FireDocumentEvent(EVENT_DOC_SEL_CHANGED, _documents[_active]);
}

void EditorHost::SetActiveFile(const std::string& path, const std::string& configuration) {
    if (_active >= _documents.size()) return;
    _documents[_active].path = path;
    _documents[_active].configuration = configuration;
}

bool EditorHost::ChangeConfiguration(const std::string& configuration) {
    if (_active >= _documents.size()) return false;
    _documents[_active].configuration = configuration;
    Report(_documents[_active].name + " is edited in the configuration " + configuration);
    FireTold(EVENT_CONFIG_CHANGED, 0);
    return true;
}

bool EditorHost::SwitchTo(const std::string& name) {
    const int index = DocumentIndex(name);
    if (index < 0) return false;
    _active = static_cast<std::size_t>(index);
    ShowActiveView();
    Report(name + " is the active document");
    FireDocumentEvent(EVENT_DOC_SEL_CHANGED, _documents[_active]);
    return true;
}

bool EditorHost::Save(const std::string name) {
    const int index = DocumentIndex(name);
    if (index < 0) return false;
    // A copy: the plug-in's call may close or open documents.
    const Document document = _documents[static_cast<std::size_t>(index)];
    Report("saving " + document.name + " (document " + Hex(static_cast<unsigned long long>(document.handle)) +
           (static_cast<std::size_t>(index) == _active ? ", the active one)" : ", not the active one)"));
    // Nothing is written to disk: saving consists of this event between two reports.
    FireDocumentEvent(EVENT_SAVING, document);
    Report("saved " + document.name);
    return true;
}

void EditorHost::SaveAll() {
    std::vector<std::string> names;
    // The names are copied because a save may change the list. Each is looked up again in Save, so
    // a document closed meanwhile is skipped, and one opened meanwhile is not saved.
    for (const Document& document : _documents) names.push_back(document.name);
    for (const std::string& name : names) Save(name);
}

bool EditorHost::Close(const std::string name) {
    const int index = DocumentIndex(name);
    if (index < 0) return false;
    const Document document = _documents[static_cast<std::size_t>(index)];
    FireDocumentEvent(EVENT_DOC_CLOSE, document);
    // The plug-in's call may have closed it already.
    const int now = DocumentIndex(name);
    if (now < 0) return true;
    const bool wasActive = static_cast<std::size_t>(now) == _active;
    const HWND view = _documents[static_cast<std::size_t>(now)].view;
    _documents.erase(_documents.begin() + now);
    DropView(view);
    Report("closed " + document.name);
    if (_documents.empty()) {
        _documents.push_back(NewDocument(_nextDocument, kUntitled));
        _nextDocument += kDocumentHandleStep;
    }
    if (static_cast<std::size_t>(now) < _active && _active < _documents.size() + 1) --_active;
    if (wasActive && _active >= _documents.size()) _active = _documents.size() - 1;
    ShowActiveView();
    if (wasActive) {
        Report(_documents[_active].name + " is the active document");
        FireDocumentEvent(EVENT_DOC_SEL_CHANGED, _documents[_active]);
    }
    return true;
}

void EditorHost::SetDocuments(const std::vector<LPARAM>& handles, std::size_t active) {
    _documents.clear();
    _views.clear();
    for (LPARAM handle : handles) {
        _documents.push_back(NewDocument(handle, "document " + std::to_string(_documents.size() + 1)));
    }
    _active = active;
    ShowActiveView();
}

bool EditorHost::OnInfo(WPARAM request, LPARAM param, LRESULT& answer) const {
    const Document* active = ActiveDocument();
    switch (request) {
    case kInfoGetActiveDoc:
        if (!IsAtLeast(_version, kVersionActiveDoc)) return false;
        answer = active ? active->handle : 0;
        return true;
    case kInfoGetActiveIndex:
        if (!IsAtLeast(_version, kVersionDocuments)) return false;
        answer = active ? static_cast<LRESULT>(_active) : -1;
        return true;
    case kInfoGetLanguage:
        // From v8.00, and only when the editor was given a language.
        if (!IsAtLeast(_version, kVersionLanguage) || _language == 0) return false;
        answer = _language;
        return true;
    case kInfoUseIni:
        if (!IsAtLeast(_version, kVersionUseIni)) return false;
        answer = IsPortable() ? TRUE : FALSE;
        return true;
    case kInfoGetFileNameW:
    case kInfoGetFileNameEx: {
        // The W form is older than any version told apart; the long form is v20.6's.
        if (request == kInfoGetFileNameEx && !IsAtLeast(_version, kVersionLongPaths)) return false;
        if (!param) return false;
        std::wstring path = active ? Widen(active->path) : std::wstring();
        wchar_t* out = reinterpret_cast<wchar_t*>(param);
        std::size_t room = MAX_PATH;
        if (request == kInfoGetFileNameEx) {
            const auto* buffer = reinterpret_cast<const StringBuf*>(param);
            out = buffer->pBuf;
            room = buffer->cchBuf;
        }
        if (!out || room == 0) return false;
        path.resize(std::min(path.size(), room - 1));
        path.copy(out, path.size());
        out[path.size()] = L'\0';
        answer = static_cast<LRESULT>(path.size());
        return true;
    }
    case kInfoGetUntitled:
        if (!IsAtLeast(_version, kVersionUntitled)) return false;
        answer = active && active->path.empty() ? TRUE : FALSE;
        return true;
    case kInfoDocToIndex:
        if (!IsAtLeast(_version, kVersionDocuments)) return false;
        answer = -1;
        for (std::size_t i = 0; i < _documents.size(); ++i) {
            if (_documents[i].handle == param) answer = static_cast<LRESULT>(i);
        }
        return true;
    default:
        return false;
    }
}

bool EditorHost::OnGetConfig(WPARAM which, LPARAM buffer) const {
    if (!IsAtLeast(_version, kVersionDocuments) || !buffer) return false;
    // 0: the active document; MAKEWPARAM(0, index + 1): that one.
    const std::size_t index = HIWORD(which) ? HIWORD(which) - 1u : _active;
    std::wstring name = index < _documents.size() ? Widen(_documents[index].configuration) : std::wstring();
    name.resize(std::min(name.size(), kConfigNameSize - 1));
    wchar_t* out = reinterpret_cast<wchar_t*>(buffer);
    name.copy(out, name.size());
    out[name.size()] = L'\0';
    return true;
}

bool EditorHost::OnEnumConfig(WPARAM size, LPARAM buffer, LRESULT& answer) const {
    if (!IsAtLeast(_version, kVersionEnumConfig)) return false;
    std::wstring list;
    for (const std::string& name : _configurations) list += Widen(name) + L'\0';
    list += L'\0';
    answer = static_cast<LRESULT>(list.size());
    // Asked the size with 0; a buffer too small gets nothing.
    if (size == 0 || !buffer || size < list.size()) return true;
    list.copy(reinterpret_cast<wchar_t*>(buffer), list.size());
    return true;
}

bool EditorHost::OnRunMacro(LPARAM info, LRESULT& answer) {
    if (!IsAtLeast(_version, kVersionRunMacro)) {
        Report("the plug-in sent EE_RUN_MACRO (0x85F), which this version lacks");
        return false;
    }
    // The editor's own answer to a run that cannot start.
    answer = static_cast<LRESULT>(static_cast<std::int32_t>(0x80004005u));  // E_FAIL
    // The editor writes the run's output into it.
    auto* run = reinterpret_cast<RunMacroInfo*>(info);
    if (!run) {
        Report("EE_RUN_MACRO (0x85F) without RUN_MACRO_INFO");
        return true;
    }
    if (run->cbSize != sizeof(RunMacroInfo)) {
        Report("EE_RUN_MACRO (0x85F) with cbSize " + std::to_string(run->cbSize) + ", not " +
               std::to_string(sizeof(RunMacroInfo)));
        return true;
    }
    if (run->nFlags != kRunFile || !run->pszMacroFile) {
        Report("EE_RUN_MACRO (0x85F) with no macro file to run (flags " + Hex(run->nFlags) + ")");
        return true;
    }
    MacroFileRun seen{run->cbSize, run->pszMacroFile, run->nFlags, run->nDefMacroLang, 0, nullptr};
    const std::vector<std::wstring> list = MacroList();
    for (std::size_t i = 0; i < list.size() && seen.number == 0; ++i) {
        if (list[i] == seen.path) seen.number = static_cast<int>(i) + 1;
    }
    if (_macroOutput) {
        static const wchar_t kOutput[] = L"done";
        seen.result = GlobalAlloc(GMEM_MOVEABLE, sizeof kOutput);
        if (void* text = seen.result ? GlobalLock(seen.result) : nullptr) {
            std::memcpy(text, kOutput, sizeof kOutput);
            GlobalUnlock(seen.result);
        }
        run->hstrResult = seen.result;
    }
    _macroFileRuns.push_back(seen);
    answer = PlayedRunAnswer(seen.path.c_str());
    const std::string path = Narrow(seen.path);
    if (static_cast<std::int32_t>(static_cast<std::uint32_t>(answer)) < 0) {
        Report("EE_RUN_MACRO (0x85F) for " + path + " answered " + Hex(static_cast<std::uint32_t>(answer)) +
               ": the macro did not run");
        return true;
    }
    // Told as a command's run is, so that the reports of both ways read
    // alike; how it was asked on the next line.
    if (seen.number) {
        Report("run My Macro " + std::to_string(seen.number) + ": " + path);
    } else {
        Report("run macro file " + path + " (not in My Macros)");
    }
    Report("  by EE_RUN_MACRO: RUN_FILE, " + LanguageName(run->nDefMacroLang));
    if (answer != S_OK) Report("  answered " + Hex(static_cast<std::uint32_t>(answer)) + ": the macro failed");
    RanMacro(path);
    return true;
}

LRESULT EditorHost::Answer(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    switch (message) {
    case kMsgGetVersion:
        return OnGetVersion(wParam);
    case kMsgInfo:
        return OnInfo(wParam, lParam, answer) ? answer : 0;
    case kMsgQueryString:
        return OnQueryString(wParam, lParam);
    case kMsgRunMacro: {
        const auto* run = reinterpret_cast<const RunMacroInfo*>(lParam);
        return PlayedRunAnswer(run ? run->pszMacroFile : nullptr);
    }
    case kMsgRegQueryValue:
        // The copy an explanation reads from changes nothing.
        return IsAtLeast(_version, kVersionEditorSettings) && lParam
                   ? QuerySettings(*reinterpret_cast<RegQueryValueInfo*>(lParam))
                   : 0;
    case kMsgRegSetValue:
        return ERROR_SUCCESS;  // written nowhere: an explanation changes nothing
    case kMsgGetConfigW:
        OnGetConfig(wParam, lParam);
        return 0;
    case kMsgEnumConfig:
        return OnEnumConfig(wParam, lParam, answer) ? answer : 0;
    default:
        return 0;
    }
}

LRESULT EditorHost::PlayedRunAnswer(const wchar_t* path) const {
    const auto played = path ? _runAnswers.find(path) : _runAnswers.end();
    return played == _runAnswers.end() ? S_OK : played->second;
}

void EditorHost::RanMacro(const std::string& path) {
    if (_macroAction) _macroAction(path);
}

LRESULT EditorHost::OnGetVersion(WPARAM productType) {
    if (_version == 0) return 0;
    // The parameter is used directly as a pointer, so the sender must be in this process. It may
    // be null when the product is not wanted, and version 0 leaves the target alone.
    if (productType) *reinterpret_cast<UINT*>(productType) = kProductPro;
    return _version;
}

LRESULT EditorHost::OnQueryString(WPARAM command, LPARAM buffer) {
    // An editor that does not know the message leaves the buffer alone, and
    // so does this one for an id it refuses.
    if (_version == 0 || !buffer) return FALSE;
    // The low word is the command id; anything above it asks for the short title. The first macro
    // command plus 2 asks for the third macro's full path, and with the high word set to 1 for its
    // file name.
    const WPARAM id = command & 0xFFFF;
    const bool shortTitle = (command >> 16) != 0;
    if (id < kFirstMacroCommand || id >= kFirstMacroCommand + kMacroCount) return FALSE;
    const std::vector<std::wstring> list = MacroList();
    const auto at = static_cast<std::size_t>(id - kFirstMacroCommand);
    if (at >= list.size()) return FALSE;
    std::wstring text = list[at];
    if (shortTitle) {
        // The last separator of either kind counts: "C:\macros\a.js" becomes "a.js", and a path
        // without one is returned whole.
        const std::size_t slash = text.find_last_of(L"\\/");
        if (slash != std::wstring::npos) text.erase(0, slash + 1);
    }
    // The message carries no buffer size, so the caller must provide MAX_PATH wide characters. At
    // most 259 are copied, which leaves room for the terminator that copy does not write.
    text.resize(std::min<std::size_t>(text.size(), MAX_PATH - 1));
    wchar_t* out = reinterpret_cast<wchar_t*>(buffer);
    text.copy(out, text.size());
    out[text.size()] = L'\0';
    return TRUE;
}

namespace {

// Whether a dialog is open on this thread: the plug-in's modal dialog, which
// a command or properties request can meet. (It has the editor's active
// window as its owner, and the stand-in's frame is not always shown.)
BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    char name[16] = {};
    ::GetClassNameA(window, name, sizeof name);
    // Not yet shown, maybe: a modal dialog shows itself once its loop first idles.
    if (std::strcmp(name, "#32770") != 0) return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

bool DialogOpen() {
    bool found = false;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

void EditorHost::RunCommand() {
    if (!_plugin.IsLoaded()) return;
    const bool dialogOpen = DialogOpen();
    _plugin.Exports().OnCommand(View());
    // A request that meets the plug-in's open dialog comes back at once: say
    // so, since nothing else would show it.
    if (dialogOpen) Report("the plug-in's command came back at once: its dialog was already open");
}

BOOL EditorHost::QueryStatus(BOOL& checked) {
    return _plugin.IsLoaded() ? _plugin.Exports().QueryStatus(View(), &checked) : FALSE;
}

LRESULT EditorHost::Request(UINT number, WPARAM wParam, LPARAM lParam) {
    if (!_plugin.IsLoaded()) return 0;
    const bool dialogOpen = number == kRequestProperties && DialogOpen();
    const LRESULT answer = _plugin.Exports().PlugInProc(View(), number, wParam, lParam);
    if (dialogOpen) Report("the plug-in's properties came back at once (" + std::to_string(answer) +
                           "): its dialog was already open");
    return answer;
}

void EditorHost::Report(const std::string& line) const {
    if (_reporter) _reporter(line);
}

LRESULT CALLBACK EditorHost::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
            SetWindowLongPtrA(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(create->lpCreateParams));
            // The frame is the one window of the host that is no child.
            if (!(create->style & WS_CHILD)) static_cast<EditorHost*>(create->lpCreateParams)->_window = window;
        }
        auto* host = reinterpret_cast<EditorHost*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (host) return host->OnMessage(window, message, wParam, lParam);
    } catch (...) {
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT EditorHost::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kMsgExecCommand:
        _received.push_back({message, wParam, lParam});
        OnExecCommand(wParam);
        return TRUE;
    case kMsgUpdateToolbar:
        _received.push_back({message, wParam, lParam});
        OnUpdateToolbar(wParam);
        if (_frame && _window) {
            LRESULT ignored = 0;
            _frame(_window, message, wParam, lParam, ignored);
        }
        return TRUE;
    case kMsgGetVersion: {
        const LRESULT answer = OnGetVersion(wParam);
        _queries.push_back({message, wParam, answer});
        Report("the plug-in asked the editor's version (0x828): " +
               (_version ? "answered " + std::to_string(answer) : std::string("not answered")));
        if (_version == 0) break;
        return answer;
    }
    case kMsgInfo: {
        LRESULT answer = 0;
        std::string themed;
        if (_theme.Answer(_version, wParam, lParam, answer, themed)) {
            // Each paint of a dialog colours every control: those go unrecorded.
            if (themed.empty()) return answer;
            _queries.push_back({message, wParam, answer});
            Report("the plug-in asked EE_INFO " + std::to_string(wParam) + ": answered " + themed);
            return answer;
        }
        const bool known = OnInfo(wParam, lParam, answer);
        _queries.push_back({message, wParam, answer});
        std::string told = !known ? std::string("not answered")
                                  : "answered " + (wParam == kInfoGetActiveDoc
                                                       ? Hex(static_cast<unsigned long long>(answer))
                                                       : std::to_string(answer));
        // The path it wrote, as the plug-in reads it.
        if (known && (wParam == kInfoGetFileNameW || wParam == kInfoGetFileNameEx)) {
            const wchar_t* path = wParam == kInfoGetFileNameW ? reinterpret_cast<const wchar_t*>(lParam)
                                                              : reinterpret_cast<const StringBuf*>(lParam)->pBuf;
            told += path[0] ? ", the path " + Narrow(path) : ", no path: untitled";
        }
        Report("the plug-in asked EE_INFO " + std::to_string(wParam) + ": " + told);
        if (!known) break;
        return answer;
    }
    case kMsgRunMacro: {
        _received.push_back({message, wParam, lParam});
        LRESULT answer = 0;
        // An editor before v9.00 knows no such message: it runs nothing.
        if (!OnRunMacro(lParam, answer)) break;
        return answer;
    }
    case kMsgQueryString: {
        const LRESULT answer = OnQueryString(wParam, lParam);
        _queries.push_back({message, wParam, answer});
        if (_version == 0) break;
        return answer;
    }
    case kMsgGetConfigW: {
        const bool known = OnGetConfig(wParam, lParam);
        _queries.push_back({message, wParam, 0});
        if (!known) {
            OnUnplayed(message, wParam, lParam);
            return 0;
        }
        Report("the plug-in asked the configuration (0x832): answered " +
               std::string(lParam ? Narrow(reinterpret_cast<const wchar_t*>(lParam)) : ""));
        return 0;
    }
    case kMsgEnumConfig: {
        LRESULT answer = 0;
        if (!OnEnumConfig(wParam, lParam, answer)) {
            OnUnplayed(message, wParam, lParam);
            return 0;
        }
        _queries.push_back({message, wParam, answer});
        Report("the plug-in asked the configurations (0x850, " + std::to_string(wParam) + " characters): answered " +
               std::to_string(answer));
        return answer;
    }
    // An editor before v7.00 knows neither: it is told as any message it lacks.
    case kMsgRegSetValue:
        if (!IsAtLeast(_version, kVersionEditorSettings)) {
            OnUnplayed(message, wParam, lParam);
            return 0;
        }
        return OnRegSetValue(lParam);
    case kMsgRegQueryValue:
        if (!IsAtLeast(_version, kVersionEditorSettings)) {
            OnUnplayed(message, wParam, lParam);
            return 0;
        }
        return OnRegQueryValue(lParam);
    case WM_NCDESTROY:
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        if (window == _window) _window = nullptr;
        for (Document& document : _documents) {
            if (document.view == window) document.view = nullptr;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_PAINT:
        if (window == _window) break;
        PaintView(window);
        return 0;
    default:
        if (message >= kFirstEditorMessage && message <= kLastEditorMessage) {
            OnUnplayed(message, wParam, lParam);
            return 0;
        }
        break;
    }
    LRESULT result = 0;
    // The frame's own messages go to its handler; a view's stay the view's.
    if (window == _window && _frame && _frame(window, message, wParam, lParam, result)) return result;
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT EditorHost::OnRegSetValue(LPARAM info) {
    const auto* set = reinterpret_cast<const RegSetValueInfo*>(info);
    const LRESULT answer = set ? _settings.Set(*set) : ERROR_INVALID_PARAMETER;
    _queries.push_back({kMsgRegSetValue, 0, answer});
    if (answer == ERROR_SUCCESS && IsPortable() && !WriteIniFile(IniPath(), _settings)) {
        Report("(the editor could not write " + IniPath() + ")");
    }
    std::string what = "the plug-in ";
    if (!set || !set->pszConfig) {
        what += "wrote the editor's settings";
    } else if (!set->pszValue) {
        what += "deleted the section [" + Narrow(set->pszConfig) + "]";
    } else if (!set->lpData) {
        what += "deleted [" + Narrow(set->pszConfig) + "] " + Narrow(set->pszValue);
    } else {
        const SettingValue value{set->dwType, std::vector<BYTE>(set->lpData, set->lpData + set->cbData)};
        what += "wrote [" + Narrow(set->pszConfig) + "] " + DescribeSetting(set->pszValue, value);
    }
    Report(what + " (EE_REG_SET_VALUE): answered " + std::to_string(answer));
    return answer;
}

LRESULT EditorHost::OnRegQueryValue(LPARAM info) {
    auto* query = reinterpret_cast<RegQueryValueInfo*>(info);
    const LRESULT answer = query ? QuerySettings(*query) : ERROR_INVALID_PARAMETER;
    _queries.push_back({kMsgRegQueryValue, 0, answer});
    Report("the plug-in read [" + (query && query->pszConfig ? Narrow(query->pszConfig) : std::string()) + "] " +
           (query && query->pszValue ? Narrow(query->pszValue) : std::string()) +
           " (EE_REG_QUERY_VALUE): answered " + std::to_string(answer));
    return answer;
}

void EditorHost::OnUnplayed(UINT message, WPARAM wParam, LPARAM lParam) {
    _unplayed.push_back({message, wParam, lParam});
    Report("the plug-in sent message " + Hex(message) + " (wParam " + Hex(static_cast<unsigned long long>(wParam)) +
           "), which the stand-in does not play: answered 0");
}

void EditorHost::OnExecCommand(WPARAM command) {
    if (command < kFirstMacroCommand || command >= kFirstMacroCommand + kMacroCount) {
        Report("command " + Hex(command) + " (not a My Macros command)");
        return;
    }
    // Commands count from 0 and My Macros from 1, so the first macro command runs number 1.
    const int number = static_cast<int>(command - kFirstMacroCommand) + 1;
    std::string path;
    bool found = false;
    if (_todays) {
        const std::vector<std::wstring> list = MacroList();
        // The list ends at the first gap, so a number beyond it counts as not found, and no macro
        // action is called for it.
        found = static_cast<std::size_t>(number) <= list.size();
        if (found) path = Narrow(list[static_cast<std::size_t>(number) - 1]);
    } else {
        std::wstring wide;
        found = MyMacroPath(number, wide);
        path = Narrow(wide);
    }
    if (found) {
        Report("run My Macro " + std::to_string(number) + ": " + path);
        RanMacro(path);
    } else {
        Report("run My Macro " + std::to_string(number) + ": (not in My Macros)");
    }
}

void EditorHost::OnUpdateToolbar(WPARAM command) {
    if (command != kPluginCommandId || !_plugin.IsLoaded()) {
        Report("update toolbar: " + Hex(command) + " (not a plug-in command)");
        return;
    }
    // A start value other than TRUE or FALSE makes it visible when QueryStatus leaves the flag
    // alone: the report then shows 32767.
    BOOL checked = 0x7FFF;
    const BOOL enabled = QueryStatus(checked);
    Report("update toolbar: " + Hex(command) + " (the plug-in's button: QueryStatus " +
           std::to_string(enabled) + ", checked " + std::to_string(checked) + ")");
}

LRESULT EditorHost::QuerySettings(RegQueryValueInfo& query) const {
    const auto played = query.pszValue ? _playedQueries.find(query.pszValue) : _playedQueries.end();
    if (played == _playedQueries.end()) return _settings.Query(query);
    const PlayedQuery& answer = played->second;
    if (query.lpData && query.lpcbData) {
        const std::size_t copied = std::min<std::size_t>(answer.data.size(), *query.lpcbData);
        std::copy(answer.data.begin(), answer.data.begin() + static_cast<std::ptrdiff_t>(copied), query.lpData);
    }
    if (query.lpcbData) *query.lpcbData = answer.size;
    return answer.status;
}

void EditorHost::PlayPortable(const std::string& folder) {
    _portableFolder = folder;
    std::string text;
    if (ReadIniFile(IniPath(), text)) {
        ParseIni(text, _settings);
    } else {
        _settings.Clear();
    }
    Report("the editor is portable: its settings in " + IniPath() + " (EI_USE_INI answers TRUE from v8.00)");
}

std::string EditorHost::IniPath() const {
    if (_portableFolder.empty()) return std::string();
    const char last = _portableFolder.back();
    return _portableFolder + (last == '\\' || last == '/' ? "" : "\\") + Narrow(kPluginsIniName);
}

}  // namespace editor

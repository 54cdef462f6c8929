#include "EditorHost.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "EditorMessages.h"
#include "EventCatalogue.h"
#include "MyMacros.h"
#include "ScriptWords.h"

namespace editor {

namespace {

constexpr char kWindowClass[] = "BramblehookStandInEditor";

void RegisterWindowClass(WNDPROC procedure) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExA(GetModuleHandleA(nullptr), kWindowClass, &wc)) return;
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kWindowClass;
    RegisterClassExA(&wc);
}

// The text answer of a request, read as the editor reads it: the length
// first, then the text into a buffer of that size.
LRESULT AskText(PlugInProcFn proc, HWND window, UINT request, std::string& text) {
    const LRESULT length = proc(window, request, 0, 0);
    if (length <= 0 || length > 4096) return length;
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    proc(window, request, static_cast<WPARAM>(length), reinterpret_cast<LPARAM>(buffer.data()));
    text = buffer.data();
    return length;
}

// The same for the W requests, in wide characters.
LRESULT AskTextW(PlugInProcFn proc, HWND window, UINT request, std::wstring& text) {
    const LRESULT length = proc(window, request, 0, 0);
    if (length <= 0 || length > 4096) return length;
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    proc(window, request, static_cast<WPARAM>(length), reinterpret_cast<LPARAM>(buffer.data()));
    text = buffer.data();
    return length;
}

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
    const int rest = language & ~(kMacroLangMask | kMacroSyncOnly);
    if (rest) name += "|" + Hex(static_cast<unsigned>(rest));
    return name;
}

// A text on one report line: line ends shown as \n.
std::string OneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            line += "\\n";
        } else if (c != '\r') {
            line += c;
        }
    }
    return line;
}

}  // namespace

std::wstring Widen(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int length = static_cast<int>(text.size());
    const int chars = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(chars > 0 ? chars : 0), L'\0');
    if (chars > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), length, &wide[0], chars);
    return wide;
}

std::string Narrow(const std::wstring& text) {
    if (text.empty()) return std::string();
    const int length = static_cast<int>(text.size());
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) {
        WideCharToMultiByte(CP_ACP, 0, text.data(), length, &narrow[0], bytes, nullptr, nullptr);
    }
    return narrow;
}

std::string Hex(unsigned long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", value);
    return text;
}

EditorHost::EditorHost(Reporter reporter, FrameHandler frame)
    : _reporter(std::move(reporter)),
      _frame(std::move(frame)),
      _nextDocument(kFirstDocumentHandle + kDocumentHandleStep) {
    _documents.push_back({kFirstDocumentHandle, kUntitled});
    RegisterWindowClass(WindowProc);
    const DWORD style = _frame ? WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN : WS_OVERLAPPED;
    _window = CreateWindowExA(0, kWindowClass, "Bramblehook stand-in editor", style, CW_USEDEFAULT,
                              CW_USEDEFAULT, 720, 520, nullptr, nullptr, GetModuleHandleA(nullptr),
                              this);
}

EditorHost::~EditorHost() {
    Unload();
    if (_window) DestroyWindow(_window);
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
    _info.statusTextId = e.GetStatusMessageID();
    _info.statusText = _plugin.LoadText(_info.statusTextId);
    _info.bitmapId = e.GetBitmapID();
    _info.nameLength = AskText(e.PlugInProc, _window, kRequestName, _info.name);
    _info.versionLength = AskText(e.PlugInProc, _window, kRequestVersion, _info.version);
    _info.smallBitmap = e.PlugInProc(_window, kRequestBitmap, 0, 0);
    _info.largeBitmap = e.PlugInProc(_window, kRequestBitmap, 1, 0);
    Report("loaded " + path);
    Report("  name: " + _info.name + " (0x902 returned " + std::to_string(_info.nameLength) + ")");
    Report("  version: " + _info.version + " (0x904 returned " +
           std::to_string(_info.versionLength) + ")");
    Report("  menu text " + std::to_string(_info.menuTextId) + ": " + OneLine(_info.menuText));
    Report("  status text " + std::to_string(_info.statusTextId) + ": " + OneLine(_info.statusText));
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
    const std::string path = _plugin.Path();
    _plugin.Unload();
    _info = PluginInfo{};
    Report("unloaded " + path);
}

void EditorHost::FireEvent(UINT events, LPARAM param) {
    if (!_plugin.IsLoaded()) return;
    const HWND window = _todays && (events & EVENT_CLOSE) ? nullptr : _window;
    _underWay.push_back(events);
    _plugin.Exports().OnEvents(window, events, param);
    _underWay.pop_back();
}

void EditorHost::PlayOldEditor(UINT version) {
    _todays = false;
    _version = version;
    _ownMacros.clear();
}

void EditorHost::PlayTodaysEditor(UINT version) {
    _ownMacros = MyMacroList();
    _todays = true;
    _version = version;
}

bool EditorHost::SetMacro(int number, const std::string& path) {
    if (!_todays) return SetMyMacro(number, Widen(path));
    if (number < 1 || number > static_cast<int>(kMacroCount)) return false;
    const auto at = static_cast<std::size_t>(number - 1);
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
        if (path.empty()) break;
        list.push_back(path);
    }
    return list;
}

int EditorHost::DocumentIndex(const std::string& name) const {
    for (std::size_t i = 0; i < _documents.size(); ++i) {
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
        Report("(" + std::string(_version ? "an editor of this version" : "the old editor") +
               " sends no " + name + ")");
        return;
    }
    Report("event " + name + " " + Hex(static_cast<unsigned long long>(param)));
    if (_eventCaller) {
        _eventCaller(event, param);
    } else {
        FireEvent(event, param);
    }
}

bool EditorHost::OpenDocument(const std::string& name) {
    if (name.empty() || DocumentIndex(name) >= 0) return false;
    _documents.push_back({_nextDocument, name});
    _nextDocument += kDocumentHandleStep;
    _active = _documents.size() - 1;
    Report("opened " + name + " (document " + Hex(static_cast<unsigned long long>(_documents.back().handle)) +
           "), now the active one");
    FireDocumentEvent(EVENT_DOC_SEL_CHANGED, _documents[_active]);
    return true;
}

bool EditorHost::SwitchTo(const std::string& name) {
    const int index = DocumentIndex(name);
    if (index < 0) return false;
    _active = static_cast<std::size_t>(index);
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
    FireDocumentEvent(EVENT_SAVING, document);
    Report("saved " + document.name);
    return true;
}

void EditorHost::SaveAll() {
    std::vector<std::string> names;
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
    _documents.erase(_documents.begin() + now);
    Report("closed " + document.name);
    if (_documents.empty()) {
        _documents.push_back({_nextDocument, kUntitled});
        _nextDocument += kDocumentHandleStep;
    }
    if (static_cast<std::size_t>(now) < _active && _active < _documents.size() + 1) --_active;
    if (wasActive && _active >= _documents.size()) _active = _documents.size() - 1;
    if (wasActive) {
        Report(_documents[_active].name + " is the active document");
        FireDocumentEvent(EVENT_DOC_SEL_CHANGED, _documents[_active]);
    }
    return true;
}

void EditorHost::SetDocuments(const std::vector<LPARAM>& handles, std::size_t active) {
    _documents.clear();
    for (LPARAM handle : handles) {
        _documents.push_back({handle, "document " + std::to_string(_documents.size() + 1)});
    }
    _active = active;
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
    answer = S_OK;
    // Told as a command's run is, so that the reports of both ways read
    // alike; how it was asked on the next line.
    const std::string path = Narrow(seen.path);
    if (seen.number) {
        Report("run My Macro " + std::to_string(seen.number) + ": " + path);
    } else {
        Report("run macro file " + path + " (not in My Macros)");
    }
    Report("  by EE_RUN_MACRO: RUN_FILE, " + LanguageName(run->nDefMacroLang));
    RanMacro(path);
    return true;
}

void EditorHost::RanMacro(const std::string& path) {
    if (_macroAction) _macroAction(path);
}

LRESULT EditorHost::OnGetVersion(WPARAM productType) {
    if (_version == 0) return 0;
    if (productType) *reinterpret_cast<UINT*>(productType) = kProductPro;
    return _version;
}

LRESULT EditorHost::OnQueryString(WPARAM command, LPARAM buffer) {
    // An editor that does not know the message leaves the buffer alone, and
    // so does this one for an id it refuses.
    if (_version == 0 || !buffer) return FALSE;
    const WPARAM id = command & 0xFFFF;
    const bool shortTitle = (command >> 16) != 0;
    if (id < kFirstMacroCommand || id >= kFirstMacroCommand + kMacroCount) return FALSE;
    const std::vector<std::wstring> list = MacroList();
    const auto at = static_cast<std::size_t>(id - kFirstMacroCommand);
    if (at >= list.size()) return FALSE;
    std::wstring text = list[at];
    if (shortTitle) {
        const std::size_t slash = text.find_last_of(L"\\/");
        if (slash != std::wstring::npos) text.erase(0, slash + 1);
    }
    text.resize(std::min<std::size_t>(text.size(), MAX_PATH - 1));
    wchar_t* out = reinterpret_cast<wchar_t*>(buffer);
    text.copy(out, text.size());
    out[text.size()] = L'\0';
    return TRUE;
}

void EditorHost::RunCommand() {
    if (_plugin.IsLoaded()) _plugin.Exports().OnCommand(_window);
}

BOOL EditorHost::QueryStatus(BOOL& checked) {
    return _plugin.IsLoaded() ? _plugin.Exports().QueryStatus(_window, &checked) : FALSE;
}

LRESULT EditorHost::Request(UINT number, WPARAM wParam, LPARAM lParam) {
    return _plugin.IsLoaded() ? _plugin.Exports().PlugInProc(_window, number, wParam, lParam) : 0;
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
            static_cast<EditorHost*>(create->lpCreateParams)->_window = window;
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
        if (_frame) {
            LRESULT ignored = 0;
            _frame(window, message, wParam, lParam, ignored);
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
        Report("the plug-in asked EE_INFO " + std::to_string(wParam) + ": " +
               (!known ? std::string("not answered")
                       : "answered " + (wParam == kInfoGetActiveDoc ? Hex(static_cast<unsigned long long>(answer))
                                                                    : std::to_string(answer))));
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
    case WM_NCDESTROY:
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        _window = nullptr;
        return DefWindowProcA(window, message, wParam, lParam);
    default:
        break;
    }
    LRESULT result = 0;
    if (_frame && _frame(window, message, wParam, lParam, result)) return result;
    return DefWindowProcA(window, message, wParam, lParam);
}

void EditorHost::OnExecCommand(WPARAM command) {
    if (command < kFirstMacroCommand || command >= kFirstMacroCommand + kMacroCount) {
        Report("command " + Hex(command) + " (not a My Macros command)");
        return;
    }
    const int number = static_cast<int>(command - kFirstMacroCommand) + 1;
    std::string path;
    bool found = false;
    if (_todays) {
        const std::vector<std::wstring> list = MacroList();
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
    BOOL checked = 0x7FFF;
    const BOOL enabled = QueryStatus(checked);
    Report("update toolbar: " + Hex(command) + " (the plug-in's button: QueryStatus " +
           std::to_string(enabled) + ", checked " + std::to_string(checked) + ")");
}

}  // namespace editor

#include "WindowMode.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "EditorHost.h"
#include "EditorMessages.h"
#include "EventCatalogue.h"
#include "LoadFailure.h"
#include "NothingRan.h"
#include "PaneFont.h"
#include "ScriptWords.h"

namespace editor {

namespace {

constexpr int kButtonWidth = 170;
constexpr int kButtonHeight = 24;
constexpr int kViewHeight = 22;

// The languages of the Language menu, in its order.
struct LanguageItem {
    UINT command;
    LANGID language;
    const char* text;
};
constexpr LanguageItem kLanguages[] = {
    {kMenuLanguageEnglish, 1033, "&English (1033)"},
    {kMenuLanguageJapanese, 1041, "&Japanese (1041)"},
    {kMenuLanguageNone, 0, "&Not answered (EI_GET_LANGUAGE)"},
};

class EditorFrame {
public:
    explicit EditorFrame(std::function<void(const std::string&)> echo)
        : _echo(std::move(echo)),
          _host([this](const std::string& line) { Append(line); },
                [this](HWND w, UINT m, WPARAM wp, LPARAM lp, LRESULT& r) {
                    return OnFrameMessage(w, m, wp, lp, r);
                }) {}

    bool Create(const std::string& pluginPath, const EditorSetup& setup) {
        HWND frame = _host.Window();
        if (!frame) return false;
        setup.ApplyTo(_host);
        _host.UseEventCaller([this](UINT events, LPARAM param) { FireEventAndExplain(_host, events, param); });
        HINSTANCE instance = GetModuleHandleA(nullptr);
        // A read-only edit control: its text can be selected and copied.
        // Wide: the report's text is Unicode.
        _pane = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                    ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                                0, 0, 0, 0, frame, nullptr, instance, nullptr);
        SendMessageW(_pane, EM_SETLIMITTEXT, 0, 0);
        _font = CreatePaneFont();
        const WPARAM font = reinterpret_cast<WPARAM>(
            _font.Get() ? static_cast<HGDIOBJ>(_font.Get()) : GetStockObject(DEFAULT_GUI_FONT));
        SendMessageA(_pane, WM_SETFONT, font, FALSE);
        // One button per event of the plug-in's table, in its order.
        for (std::size_t i = 0; i < kEventCount; ++i) {
            _eventButtons.push_back(CreateWindowExA(
                0, "BUTTON", EventCatalogue[i].name, WS_CHILD | WS_VISIBLE,
                0, 0, 0, 0, frame, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFirstEventButton + i)),
                instance, nullptr));
            SendMessageA(_eventButtons.back(), WM_SETFONT, font, FALSE);
        }
        // As the editor does once a plug-in is added: EVENT_CREATE, then
        // from v5.00 EVENT_CREATE_FRAME.
        if (!pluginPath.empty() && _host.Load(pluginPath)) {
            Append("> event EVENT_CREATE");
            _host.SendStartEvents();
        }
        // Without a plug-in there is nobody to tell of an event.
        for (HWND button : _eventButtons) EnableWindow(button, _host.IsLoaded() ? TRUE : FALSE);
        Append("My Macros: " + std::to_string(_host.MacroList().size()) +
               " (Tools > Show My Macros lists them)");
        BuildMenu();
        BuildToolbar();
        ShowWindow(frame, SW_SHOWDEFAULT);
        return true;
    }

private:
    void Append(const std::string& line) {
        if (_echo) _echo(line);
        if (!_pane) return;
        const int end = GetWindowTextLengthW(_pane);
        SendMessageW(_pane, EM_SETSEL, end, end);
        const std::wstring text = Widen(line + "\r\n");
        SendMessageW(_pane, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    }

    // The editor closes: its last events to the plug-in, then the window goes.
    void Quit() {
        if (_host.IsLoaded()) {
            Append("> quit");
            _host.SendCloseEvents();
        }
        DestroyWindow(_host.Window());
    }

    void CheckLanguage() {
        for (const LanguageItem& item : kLanguages) {
            CheckMenuItem(_languageMenu, item.command,
                          MF_BYCOMMAND | (item.language == _host.Language() ? MF_CHECKED : MF_UNCHECKED));
        }
    }

    void BuildMenu() {
        HMENU bar = CreateMenu();
        HMENU plugin = CreatePopupMenu();
        const bool loaded = _host.IsLoaded();
        const std::wstring text = loaded && !_host.Info().wideMenuText.empty() ? _host.Info().wideMenuText
                                                                                : L"(no plug-in)";
        AppendMenuW(plugin, MF_STRING | (loaded ? 0 : MF_GRAYED), kPluginCommandId, text.c_str());
        AppendMenuA(plugin, MF_STRING | (loaded ? 0 : MF_GRAYED), kMenuProperties, "&Properties...");
        AppendMenuA(plugin, MF_STRING | (loaded ? 0 : MF_GRAYED), kMenuUninstall, "&Uninstall...");
        AppendMenuA(plugin, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(plugin, MF_STRING, kMenuExit, "E&xit");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(plugin), "&Plug-in");
        HMENU tools = CreatePopupMenu();
        AppendMenuA(tools, MF_STRING, kMenuShowMacros, "Show &My Macros");
        AppendMenuA(tools, MF_STRING, kMenuClearPane, "&Clear the pane");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(tools), "&Tools");
        HMENU documents = CreatePopupMenu();
        AppendMenuA(documents, MF_STRING, kMenuOpenDocument, "&Open a new document");
        AppendMenuA(documents, MF_STRING, kMenuNextDocument, "Switch to the &next document");
        AppendMenuA(documents, MF_STRING, kMenuSave, "&Save");
        AppendMenuA(documents, MF_STRING, kMenuSaveAll, "Save &All");
        AppendMenuA(documents, MF_STRING, kMenuClose, "&Close");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(documents), "&Documents");
        _languageMenu = CreatePopupMenu();
        for (const LanguageItem& item : kLanguages) AppendMenuA(_languageMenu, MF_STRING, item.command, item.text);
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(_languageMenu), "&Language");
        CheckLanguage();
        SetMenu(_host.Window(), bar);
    }

    void BuildToolbar() {
        INITCOMMONCONTROLSEX init = {sizeof init, ICC_BAR_CLASSES};
        InitCommonControlsEx(&init);
        _toolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                                   WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, 0, 0, 0,
                                   0, _host.Window(), nullptr, GetModuleHandleA(nullptr), nullptr);
        // The control has to know the structure's size before any button is added.
        SendMessageA(_toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        if (!_host.IsLoaded()) return;
        // The picture comes from the plug-in's own bitmap resource.
        TBADDBITMAP bitmap = {reinterpret_cast<HINSTANCE>(_host.Plugin().Handle()),
                              _host.Info().bitmapId};
        // Returns the index of the picture in the toolbar's image list, which the button refers
        // to.
        const LRESULT image = SendMessageA(_toolbar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&bitmap));
        TBBUTTON button = {};
        button.iBitmap = static_cast<int>(image);
        button.idCommand = kPluginCommandId;
        button.fsState = TBSTATE_ENABLED;
        // A check button flips itself when clicked; RefreshButton afterwards sets it to what the
        // plug-in answers.
        button.fsStyle = BTNS_CHECK;
        SendMessageA(_toolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
        SendMessageA(_toolbar, TB_AUTOSIZE, 0, 0);
        RefreshButton();
    }

    void RefreshButton() {
        // Stays unchecked if the query does not write an answer.
        BOOL checked = FALSE;
        _host.QueryStatus(checked);
        SendMessageA(_toolbar, TB_CHECKBUTTON, kPluginCommandId, MAKELPARAM(checked ? TRUE : FALSE, 0));
    }

    void Layout(int width, int height) {
        RECT bar = {};
        if (_toolbar) {
            SendMessageA(_toolbar, TB_AUTOSIZE, 0, 0);
            GetWindowRect(_toolbar, &bar);
        }
        const int top = (bar.bottom - bar.top) + 4;
        for (int i = 0; i < static_cast<int>(_eventButtons.size()); ++i) {
            MoveWindow(_eventButtons[i], 4, top + i * (kButtonHeight + 2), kButtonWidth,
                       kButtonHeight, TRUE);
        }
        const int left = kButtonWidth + 8;
        // The active document's view above the pane.
        const RECT views = {left, top, std::max(left, width - 4), top + kViewHeight};
        _host.PlaceViews(views);
        const int paneTop = top + kViewHeight + 4;
        MoveWindow(_pane, left, paneTop, width - left - 4, height - paneTop - 4, TRUE);
    }

    void OnCommand(UINT id) {
        if (id >= kFirstEventButton && id < kFirstEventButton + kEventCount) {
            const UINT flags = EventCatalogue[id - kFirstEventButton].flag;
            Append("> event " + EventFlagNames(flags));
            // The editor tells the plug-in its command id with EVENT_CREATE.
            FireEventAndExplain(_host, flags, flags == EVENT_CREATE ? kPluginCommandId : 0);
            return;
        }
        switch (id) {
        case kPluginCommandId:
            Append("> command");
            _host.RunCommand();
            RefreshButton();
            break;
        case kMenuProperties:
            Append("> properties");
            Append("PlugInProc 0x901 returned " +
                   std::to_string(_host.Request(kRequestProperties, 0, 0)));
            break;
        case kMenuUninstall:
            Append("> uninstall");
            Append("PlugInProc 0x907 returned " +
                   std::to_string(_host.Request(kRequestUninstall, 0, 0)));
            break;
        case kMenuShowMacros: {
            const std::vector<std::wstring> list = _host.MacroList();
            if (list.empty()) Append("My Macros: none");
            for (std::size_t i = 0; i < list.size(); ++i) {
                Append("My Macro " + std::to_string(i + 1) + ": " + Narrow(list[i]));
            }
            break;
        }
        case kMenuClearPane:
            SetWindowTextW(_pane, L"");
            break;
        case kMenuLanguageEnglish:
        case kMenuLanguageJapanese:
        case kMenuLanguageNone:
            for (const LanguageItem& item : kLanguages) {
                if (item.command != id) continue;
                Append("> language " + std::to_string(item.language));
                _host.ChangeLanguage(item.language);
            }
            CheckLanguage();
            break;
        case kMenuOpenDocument: {
            const std::string name = "document" + std::to_string(++_documentsOpened) + ".txt";
            Append("> open " + name);
            _host.OpenDocument(name);
            break;
        }
        case kMenuNextDocument: {
            const std::vector<Document>& documents = _host.Documents();
            if (documents.empty()) break;
            std::size_t next = 0;
            for (std::size_t i = 0; i < documents.size(); ++i) {
                if (&documents[i] == _host.ActiveDocument()) next = (i + 1) % documents.size();
            }
            const std::string name = documents[next].name;
            Append("> switch " + name);
            _host.SwitchTo(name);
            break;
        }
        case kMenuSave:
            Append("> save");
            if (_host.ActiveDocument()) _host.Save(_host.ActiveDocument()->name);
            break;
        case kMenuSaveAll:
            Append("> save all");
            _host.SaveAll();
            break;
        case kMenuClose:
            Append("> close");
            if (_host.ActiveDocument()) _host.Close(_host.ActiveDocument()->name);
            break;
        case kMenuExit:
            Quit();
            break;
        default:
            break;
        }
    }

    bool OnFrameMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        switch (message) {
        case WM_COMMAND:
            OnCommand(LOWORD(wParam));
            result = 0;
            return true;
        case WM_SIZE:
            Layout(LOWORD(lParam), HIWORD(lParam));
            result = 0;
            return true;
        case WM_CLOSE:
            Quit();
            result = 0;
            return true;
        case WM_DESTROY:
            PostQuitMessage(0);
            result = 0;
            return true;
        case kMsgUpdateToolbar:
            if (wParam == kPluginCommandId) RefreshButton();
            return true;
        default:
            return false;
        }
    }

    std::function<void(const std::string&)> _echo;
    // Declared before the host, so it outlives the window and its controls.
    Font _font;
    EditorHost _host;
    HWND _pane = nullptr;
    HWND _toolbar = nullptr;
    HMENU _languageMenu = nullptr;
    std::vector<HWND> _eventButtons;
    int _documentsOpened = 0;
};

}  // namespace

int RunWindowMode(const std::string& pluginPath, const EditorSetup& setup,
                  std::function<void(const std::string&)> echo) {
    auto frame = std::make_unique<EditorFrame>(std::move(echo));
    if (!frame->Create(pluginPath, setup)) {
        std::fprintf(stderr, "bramblehook_editor: %s\n", WhyNoWindow().c_str());
        return 2;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

}  // namespace editor

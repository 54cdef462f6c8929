#include "EventDispatch.h"

#include <cstddef>
#include <string>

#include "EditorInterface.h"
#include "EventCatalogue.h"
#include "ExecutionLog.h"
#include "PluginSettings.h"
#include "RunMacroFile.h"

namespace {

// Whether `document` is the editor's active document: asked of the editor by
// the document itself from v10.00, by its index before.
bool IsActiveDocument(HWND editor, LPARAM document, UINT version, SendMessageFn send) {
    if (document == 0) return false;
    if (IsAtLeast(version, kVersionActiveDoc)) {
        return send(editor, kMsgInfo, kInfoGetActiveDoc, 0) == document;
    }
    const LRESULT index = send(editor, kMsgInfo, kInfoDocToIndex, document);
    return index >= 0 && index == send(editor, kMsgInfo, kInfoGetActiveIndex, 0);
}

// Marks an association's list as running for the length of its walk.
class RunningList {
public:
    RunningList(DispatchState& state, std::uint32_t flag) : _state(state), _flag(flag) { _state.running |= flag; }
    ~RunningList() { _state.running &= ~_flag; }
    RunningList(const RunningList&) = delete;
    RunningList& operator=(const RunningList&) = delete;

private:
    DispatchState& _state;
    std::uint32_t _flag;
};

// Runs the macros of one association. The editor handles each message before
// SendMessage returns and may call back into the plug-in meanwhile, which can
// replace the lists: so walk by index and look everything up again after each
// send, never holding a reference across it.
void RunMacros(PluginSettings& settings, std::size_t match, HWND editor, UINT version, SendMessageFn send) {
    const bool runMacroFile = IsAtLeast(version, kVersionRunMacro);
    for (std::size_t i = 0;; ++i) {
        if (match >= settings.associations.size()) return;
        const EventAssociation& association = settings.associations[match];
        if (i >= association.macros.size()) return;
        const std::int32_t number = association.macros[i].number;
        // Outside 1..kMacroCount is no macro number (only a hand-edited value
        // or a long My Macros list gives one), and its command would be some
        // other command of the editor.
        if (number < 1 || number > kMacroCount) continue;

        const std::string sentName = association.event->name;
        const std::string sentPath = association.macros[i].path;
        if (runMacroFile) {
            // EE_EXEC_COMMAND follows the editor's option to run macros
            // asynchronously; this one has finished when the send returns.
            if (!RunMacroFile(editor, sentPath, send)) continue;
        } else {
            send(editor, kMsgExecCommand, MacroCommand(number), 0);
        }

        if (!settings.LoggingExec) continue;
        // The line names what ran. A nested focus refresh may have renumbered
        // the entry, which memory then tells; a replaced list tells nothing
        // about the macro that ran.
        std::int32_t logged = number;
        if (match < settings.associations.size() &&
            i < settings.associations[match].macros.size() &&
            settings.associations[match].macros[i].path == sentPath) {
            logged = settings.associations[match].macros[i].number;
        }
        LogMacroExecution(sentName.c_str(), sentPath.c_str(), static_cast<std::uint32_t>(logged));
    }
}

}  // namespace

void DispatchEvents(PluginSettings& settings, DispatchState& state, HWND editor, UINT events,
                    LPARAM param, SendMessageFn send) {
    if (events & EVENT_CREATE) state.savedCreateParam = param;
    // Nothing goes to no window (a handle that is no window comes here as none).
    if ((events & EVENT_MODIFIED) && editor) {
        send(editor, kMsgUpdateToolbar, static_cast<WPARAM>(state.savedCreateParam), 0);
    }
    if (settings.Disable) return;
    if (events & EVENT_SET_FOCUS) settings.RenewMacroNumbers(/*enabledOnly=*/true);
    const std::size_t match = settings.FirstMatch(events);
    if (match == settings.associations.size() || !settings.associations[match].enabled) return;
    // Without a window (today's editor sends EVENT_CLOSE so) no macro can run,
    // so none is sent or logged.
    if (!editor) return;
    const std::uint32_t flag = settings.associations[match].event->flag;
    const std::uint32_t attributes = settings.associations[match].event->attributes;
    // A macro of the list made the editor report the event again (a text
    // change, its own save): the list runs once, not until the stack is spent.
    if (state.running & flag) return;
    if (!(flag & EventsSentBy(state.editorVersion))) return;
    if ((attributes & EventAttributes::activeDocumentOnly) &&
        !IsActiveDocument(editor, param, state.editorVersion, send)) {
        return;
    }
    const RunningList running(state, flag);
    RunMacros(settings, match, editor, state.editorVersion, send);
}

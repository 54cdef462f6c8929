#include "EventDispatch.h"

#include <cstddef>
#include <string>

#include "EventFlags.h"
#include "ExecutionLog.h"
#include "PluginSettings.h"

namespace {

constexpr std::size_t kNoMatch = static_cast<std::size_t>(-1);

std::size_t FirstMatch(const PluginSettings& settings, UINT events) {
    for (std::size_t a = 0; a < settings.associations.size(); ++a) {
        if (settings.associations[a].flag & events) return a;
    }
    return kNoMatch;
}

// Runs the macros of one association. The editor handles each message before
// SendMessage returns and may call back into the plug-in meanwhile, which can
// replace the lists: so walk by index and look everything up again after each
// send, never holding a reference across it.
void RunMacros(PluginSettings& settings, std::size_t match, HWND editor, SendMessageFn send) {
    for (std::size_t i = 0;; ++i) {
        if (match >= settings.associations.size()) return;
        const EventAssociation& association = settings.associations[match];
        if (i >= association.macros.size()) return;
        const std::int32_t number = association.macros[i].number;
        // Outside 1..1024 is no macro number (only a hand-edited value or a
        // long My Macros list gives one), and base + number would be some
        // other command of the editor.
        if (number < 1 || number > kLastMacroNumber) continue;

        const std::string sentName = association.name;
        const std::string sentPath = association.macros[i].path;
        send(editor, kMsgExecCommand, kMacroCommandBase + static_cast<WPARAM>(number), 0);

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
        send(editor, kMsgCreateParam, static_cast<WPARAM>(state.savedCreateParam), 0);
    }
    if (settings.Disable) return;
    if (events & EVENT_SET_FOCUS) settings.RenewMacroNumbers(/*enabledOnly=*/true);
    const std::size_t match = FirstMatch(settings, events);
    if (match == kNoMatch || !settings.associations[match].enabled) return;
    // Without a window (today's editor sends EVENT_CLOSE so) no macro can run,
    // so none is sent or logged.
    if (!editor) return;
    RunMacros(settings, match, editor, send);
}

#include "EventDispatch.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "ActiveDocument.h"
#include "EditorInterface.h"
#include "EditorLink.h"
#include "EventCatalogue.h"
#include "ExecutionLog.h"
#include "MacroConditions.h"
#include "PluginSettings.h"
#include "RunContext.h"
#include "RunMacroFile.h"

namespace {

// Whether `document` is the editor's active document: asked of the editor by
// the document itself from v10.00, by its index before; nullopt when the
// window went before it answered.
std::optional<bool> IsActiveDocument(const EditorLink& link, HWND editor, LPARAM document, UINT version) {
    if (document == 0) return false;
    if (IsAtLeast(version, kVersionActiveDoc)) {
        const std::optional<LRESULT> active = link.Info(editor, kInfoGetActiveDoc, 0);
        if (!active) return std::nullopt;
        return *active == document;
    }
    const std::optional<LRESULT> index = link.Info(editor, kInfoDocToIndex, document);
    if (!index) return std::nullopt;
    if (*index < 0) return false;
    const std::optional<LRESULT> activeIndex = link.Info(editor, kInfoGetActiveIndex, 0);
    if (!activeIndex) return std::nullopt;
    return *index == *activeIndex;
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

// Why the rest of the list may not run, looked at before each macro: a macro
// that ran before may have opened the configuration dialog, where the user
// ticked Disable or untied the event, or closed the view it ran in.
Outcome MayGoOn(const PluginSettings& settings, std::size_t match, const EditorLink& link, HWND editor) {
    if (settings.Disable) return Outcome::disabled;
    if (match >= settings.associations.size() || !settings.associations[match].enabled) return Outcome::notEnabled;
    if (!link.LiveWindow(editor)) return Outcome::noWindow;
    return Outcome::ran;
}

// Runs the macros of one association. The editor handles each message before
// the send returns and may call back into the plug-in meanwhile, which can
// replace the lists: so walk by index and look everything up again after each
// send, never holding a reference across it.
void RunMacros(PluginSettings& settings, DispatchState& state, std::size_t match, const EditorLink& link,
               HWND editor, DispatchVerdict& verdict) {
    const bool runMacroFile = IsAtLeast(verdict.editorVersion, kVersionRunMacro);
    // Asked only when a condition or a run's context needs it, once for the call.
    ActiveDocument document(link, editor, verdict.editorVersion);
    for (std::size_t i = 0;; ++i) {
        verdict.stoppedBy = MayGoOn(settings, match, link, editor);
        if (verdict.stoppedBy != Outcome::ran) return;
        const EventAssociation& association = settings.associations[match];
        if (i >= association.macros.size()) return;
        MacroVerdict macro{association.macros[i].path, association.macros[i].number, Outcome::notInMyMacros, 0};
        // Outside 1..kMacroCount is no macro number (only a hand-edited value
        // or a long My Macros list gives one), and its command would be some
        // other command of the editor. From v9.00 a path is sent only while
        // My Macros hold it, which its number tells.
        if (macro.number < 1 || macro.number > kMacroCount) {
            verdict.macros.push_back(std::move(macro));
            continue;
        }
        // The catalogue's own text, which no adoption replaces.
        const char* const sentName = association.event->name;
        // A copy, and only of a condition: the questions it asks are sends too.
        macro.outcome = association.macros[i].HasCondition()
                            ? CheckConditions(MacroRef(association.macros[i]), document, macro)
                            : CheckConditions(association.macros[i], document, macro);
        // A question that found the window gone ends the list as a run would.
        if (macro.outcome == Outcome::conditionUnchecked && !link.LiveWindow(editor)) macro.outcome = Outcome::noWindow;
        if (runMacroFile && macro.outcome == Outcome::ran &&
            !WriteRunContext(link, editor, sentName, document, state.context)) {
            macro.outcome = Outcome::noWindow;
        }
        if (macro.outcome != Outcome::ran) {
            const bool gone = macro.outcome == Outcome::noWindow;
            verdict.macros.push_back(std::move(macro));
            if (!gone) continue;
            verdict.stoppedBy = Outcome::noWindow;
            return;
        }
        if (runMacroFile) {
            // EE_EXEC_COMMAND follows the editor's option to run macros
            // asynchronously; this one has finished when the send returns.
            macro.outcome = RunMacroFile(link, editor, macro.path, macro.answer);
        } else {
            const std::optional<LRESULT> answer = link.ExecCommand(editor, MacroCommand(macro.number));
            macro.outcome = answer ? Outcome::ran : Outcome::noWindow;
            macro.answer = answer.value_or(0);
        }
        const Outcome outcome = macro.outcome;
        const std::int32_t number = macro.number;
        verdict.macros.push_back(std::move(macro));
        if (outcome == Outcome::noWindow) {
            verdict.stoppedBy = Outcome::noWindow;
            return;
        }
        if (outcome != Outcome::ran || !settings.LoggingExec) continue;
        // The line names what ran. A nested focus refresh may have renumbered
        // the entry, which memory then tells; a replaced list tells nothing
        // about the macro that ran.
        const std::string& sentPath = verdict.macros.back().path;
        std::int32_t logged = number;
        if (match < settings.associations.size() &&
            i < settings.associations[match].macros.size() &&
            settings.associations[match].macros[i].path == sentPath) {
            logged = settings.associations[match].macros[i].number;
        }
        LogMacroExecution(sentName, sentPath.c_str(), static_cast<std::uint32_t>(logged));
    }
}

// Why the association's list may not start; ran when it may.
Outcome MayStart(const EventAssociation& association, const DispatchState& state, HWND editor) {
    if (association.macros.empty()) return Outcome::noMacros;
    if (!association.enabled) return Outcome::notEnabled;
    // Without a window (today's editor sends EVENT_CLOSE so) no macro can
    // run, so none is sent or logged.
    if (!editor) return Outcome::noWindow;
    // A macro of the list made the editor report the event again (a text
    // change, its own save): the list runs once, not until the stack is spent.
    if (state.running & association.event->flag) return Outcome::alreadyRunning;
    if (!(association.event->flag & EventsSentBy(state.editorVersion))) return Outcome::notSentByEditor;
    return Outcome::ran;
}

// The association's outcome once its walk is over.
Outcome WalkOutcome(const DispatchVerdict& verdict) {
    for (const MacroVerdict& macro : verdict.macros) {
        if (macro.outcome == Outcome::ran) return Outcome::ran;
    }
    if (verdict.stoppedBy != Outcome::ran) return verdict.stoppedBy;
    for (const MacroVerdict& macro : verdict.macros) {
        if (macro.outcome == Outcome::refusedByEditor) return Outcome::refusedByEditor;
    }
    return verdict.macros.empty() ? Outcome::noMacros : verdict.macros.front().outcome;
}

}  // namespace

DispatchVerdict DispatchEvents(PluginSettings& settings, DispatchState& state, const EditorLink& link,
                               HWND editor, UINT events, LPARAM param) {
    DispatchVerdict verdict;
    verdict.events = events;
    verdict.param = param;
    verdict.editorVersion = state.editorVersion;
    if (events & EVENT_CREATE) state.savedCreateParam = param;
    // Nothing goes to no window (a handle that is no window comes here as none).
    if (events & EVENT_MODIFIED) link.UpdateToolbar(editor, static_cast<WPARAM>(state.savedCreateParam));
    if (settings.Disable) {
        verdict.outcome = Outcome::disabled;
        return verdict;
    }
    if (events & EVENT_SET_FOCUS) settings.RenewMacroNumbers(/*enabledOnly=*/true);
    const std::size_t match = settings.FirstMatch(events);
    if (match == settings.associations.size()) return verdict;
    const EventAssociation& association = settings.associations[match];
    verdict.flag = association.event->flag;
    verdict.outcome = MayStart(association, state, editor);
    if (verdict.outcome != Outcome::ran) return verdict;
    if (association.event->attributes & EventAttributes::activeDocumentOnly) {
        const std::optional<bool> active = IsActiveDocument(link, editor, param, state.editorVersion);
        if (!active || !*active) {
            verdict.outcome = active ? Outcome::notActiveDocument : Outcome::noWindow;
            return verdict;
        }
    }
    const RunningList running(state, verdict.flag);
    RunMacros(settings, state, match, link, editor, verdict);
    verdict.outcome = WalkOutcome(verdict);
    return verdict;
}

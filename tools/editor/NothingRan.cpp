#include "NothingRan.h"

#include "EditorLink.h"
#include "EventCatalogue.h"
#include "EventDispatch.h"
#include "KBXRegistry.h"
#include "MacroLookup.h"
#include "RegistryPaths.h"
#include "ScriptWords.h"

namespace editor {

namespace {

// The host whose call is being explained, for the link's plain functions.
EditorHost* g_explained = nullptr;

// The editor's windows that live: its frame and the view it gives the plug-in.
BOOL WINAPI IsTheEditorsWindow(HWND window) {
    return g_explained && window && (window == g_explained->Window() || window == g_explained->View()) ? TRUE
                                                                                                        : FALSE;
}

// The editor's answers, told to no one; a run is answered as it would be, and nothing runs.
LRESULT WINAPI AnswerQuietly(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    return g_explained ? g_explained->Answer(message, wParam, lParam) : 0;
}

// Makes the host the one asked, and the registry key the source of My Macros
// again afterwards (the dispatch may make the editor's list the source).
class Explaining {
public:
    explicit Explaining(EditorHost& host) { g_explained = &host; }
    ~Explaining() {
        UseMyMacrosSource(nullptr);
        g_explained = nullptr;
    }
    Explaining(const Explaining&) = delete;
    Explaining& operator=(const Explaining&) = delete;
};

// Where `path` stands in the editor's My Macros key behind the list that the
// editor runs, which ends at the gap at `gap` (the first missing number): the
// lowest number past it whose value (read by name, wide) holds the path; 0
// when none does.
std::int64_t NumberBehindTheGap(const std::string& path, std::size_t gap) {
    const kbx::KRegistry key = kbx::KRegistry::Root(HKEY_CURRENT_USER).OpenSubKey(kMyMacrosKeyPath, KEY_READ);
    if (!key.IsOpen()) return 0;
    for (auto number = static_cast<std::int64_t>(gap) + 1; number <= kMacroCount; ++number) {
        // Macro<k> holds macro number k + 1.
        const std::string name = "Macro" + std::to_string(number - 1);
        std::string stored;
        if (key.ReadText(name.c_str(), stored) == ERROR_SUCCESS && stored == path) return number;
    }
    return 0;
}

// The stored value of Disable, for the reason's text; the load decides whether it is on.
DWORD StoredDisable() {
    const kbx::KRegistry key = kbx::KRegistry::Root(HKEY_CURRENT_USER).OpenSubKey(kPluginKeyPath, KEY_READ);
    DWORD value = 1;
    if (key.IsOpen()) key.ReadDword("Disable", value);
    return value;
}

std::string Plural(std::size_t count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// "v8.00" for 8000.
std::string VersionName(std::uint32_t thousandths) {
    // The last digit is dropped and the minor part padded to two: 7050 gives 50 / 10 = 5 and so
    // "v7.05", 14200 gives "v14.20".
    const std::string minor = std::to_string(thousandths % 1000 / 10);
    return "v" + std::to_string(thousandths / 1000) + "." + (minor.size() < 2 ? "0" : "") + minor;
}

// Why a macro's condition kept it from running, from what dispatch held it against.
std::string ConditionNotMet(const MacroVerdict& macro, const MacroRef& bound) {
    if (macro.files.state == ConditionCheck::State::notMet) {
        std::string why = macro.path + " runs only where its files match " + Quoted(bound.files) + ": ";
        if (macro.files.heldAgainst.empty()) return why + "the active document is untitled, and that matches no pattern";
        why += "the active document " + macro.files.heldAgainst;
        if (!macro.files.decidedBy.empty()) return why + " is excluded by " + Quoted(macro.files.decidedBy);
        return why + " matches none of them";
    }
    return macro.path + " runs only in the configurations " + Quoted(bound.configs) +
           ": the active document is edited in " + Quoted(macro.configs.heldAgainst);
}

// Why a macro's condition could not be checked.
std::string ConditionUnchecked(const MacroVerdict& macro, const MacroRef& bound, UINT version) {
    const bool files = macro.files.state == ConditionCheck::State::unchecked;
    std::string why = macro.path + " runs only " +
                      (files ? "where its files match " + Quoted(bound.files)
                             : "in the configurations " + Quoted(bound.configs)) +
                      ", which cannot be checked: ";
    if (!IsAtLeast(version, kVersionDocuments)) {
        return why + (version ? "an editor of version " + std::to_string(version) + " (before v5.00)"
                              : std::string("an editor that does not answer its version")) +
               " is not asked for the document's " + (files ? "path" : "configuration") + ", so the macro does not run";
    }
    return why + "the editor gave no " + (files ? "path" : "configuration") + ", so the macro does not run";
}

}  // namespace

Explained DispatchAsThePluginWould(EditorHost& host, std::uint32_t events, LPARAM param,
                                   const std::vector<std::uint32_t>& outer) {
    Explained explained;
    PluginSettings& settings = explained.settings;
    settings.Load(kPluginKeyPath);
    // The log is no part of the verdict.
    settings.LoggingExec = false;
    const Explaining explaining(host);
    EditorLink link(&IsTheEditorsWindow, &AnswerQuietly);
    DispatchState state;
    // The lists of the calls under way are running: a macro of theirs brought this one.
    for (std::uint32_t call : outer) {
        const std::size_t match = settings.FirstMatch(call);
        if (match < settings.associations.size()) state.running |= settings.associations[match].event->flag;
    }
    explained.verdict = HandleEvents(link, settings, state, host.WindowFor(events), events, param);
    return explained;
}

std::vector<std::string> WhyNothingRan(const Explained& explained, EditorHost& host) {
    const DispatchVerdict& verdict = explained.verdict;
    const PluginSettings& settings = explained.settings;
    const std::uint32_t events = verdict.events;
    switch (verdict.outcome) {
    case Outcome::disabled:
        return {"the plug-in is disabled (Disable is " + std::to_string(StoredDisable()) +
                "): it runs no macro for any event"};
    case Outcome::noMatch:
        return {EventFlagNames(events) + " holds none of the " + std::to_string(settings.associations.size()) +
                " events the plug-in binds"};
    default:
        break;
    }

    std::vector<std::string> reasons;
    // The association carried out, as the settings dispatch went by hold it.
    const EventAssociation& association = settings.associations[settings.FirstMatch(verdict.flag)];
    const std::string& name = association.event->name;
    // Others of its events in the call are left out.
    std::uint32_t bindable = 0;
    for (const EventAssociation& each : settings.associations) bindable |= each.event->flag;
    if (events & bindable & ~verdict.flag) {
        reasons.push_back("of " + EventFlagNames(events) +
                          " the plug-in carries out only the first in its own order, " + name);
    }
    const std::size_t bound = association.macros.size();
    switch (verdict.outcome) {
    case Outcome::noMacros:
        reasons.push_back("no macro is bound to " + name);
        return reasons;
    case Outcome::notEnabled:
        reasons.push_back(name + " has " + Plural(bound, "bound macro") +
                          " but is not associated (Related is 0: the box to associate macros "
                          "with this event is not ticked)");
        return reasons;
    case Outcome::noWindow:
        // The stand-in gives a window with every event but today's EVENT_CLOSE.
        reasons.push_back(!host.WindowFor(events)
                              ? "today's editor sends EVENT_CLOSE without a window, so no macro can run"
                              : "the call brought no live window, so no macro can run");
        return reasons;
    case Outcome::alreadyRunning:
        reasons.push_back("this call came from inside the run of " + name +
                          "'s list (a macro of it made the editor report the event again): a list "
                          "never starts from inside its own run");
        return reasons;
    case Outcome::notSentByEditor:
        reasons.push_back(name + " comes from " + VersionName(association.event->firstVersion) + " on: in " +
                          (verdict.editorVersion
                               ? "an editor of version " + std::to_string(verdict.editorVersion)
                               : std::string("an editor that does not answer its version")) +
                          " the plug-in runs nothing for it");
        return reasons;
    case Outcome::notActiveDocument: {
        // The editor's own active document, which dispatch asked for.
        const Document* active = host.ActiveDocument();
        reasons.push_back(name + " came for document " + Hex(static_cast<unsigned long long>(verdict.param)) +
                          ", not the active one (" + Hex(static_cast<unsigned long long>(active ? active->handle : 0)) +
                          "): its list runs only for the active document, on which its macros act");
        return reasons;
    }
    default:
        break;
    }
    // The walk: each macro as dispatch met it.
    const std::size_t listed = host.MacroList().size();
    std::size_t ran = 0;
    for (std::size_t i = 0; i < verdict.macros.size(); ++i) {
        const MacroVerdict& macro = verdict.macros[i];
        // The walk went by index over these same settings.
        const MacroRef* bound = i < association.macros.size() ? &association.macros[i] : nullptr;
        switch (macro.outcome) {
        case Outcome::conditionNotMet:
            if (bound) reasons.push_back(ConditionNotMet(macro, *bound));
            break;
        case Outcome::conditionUnchecked:
            if (bound) reasons.push_back(ConditionUnchecked(macro, *bound, verdict.editorVersion));
            break;
        case Outcome::ran:
            ++ran;
            break;
        case Outcome::notInMyMacros: {
            const std::int64_t behind = host.IsTodays() ? 0 : NumberBehindTheGap(macro.path, listed + 1);
            if (behind > 0) {
                reasons.push_back(macro.path + " is not in My Macros: it is stored as My Macro " +
                                  std::to_string(behind) + ", but My Macros end at the gap at number " +
                                  std::to_string(listed + 1));
            } else {
                reasons.push_back(macro.path + " is not in My Macros");
            }
            break;
        }
        case Outcome::noExactPath:
            reasons.push_back((macro.path.empty() ? std::string("a macro with an empty path") : macro.path) +
                              " cannot be named to the editor exactly, so it is not sent");
            break;
        default:  // a refusal was received by the editor: nothing to explain
            break;
        }
    }
    if (ran > 0) {
        reasons.push_back(name + " is bound to " + Plural(ran, "macro") +
                          " in My Macros, but the plug-in holds the settings and macro numbers it "
                          "read when it was loaded or its command last ran (numbers are renewed "
                          "on EVENT_SET_FOCUS)");
    }
    return reasons;
}

void FireEventAndExplain(EditorHost& host, std::uint32_t events, LPARAM param) {
    // A macro run by a call under way may have brought this one.
    const std::vector<std::uint32_t> outer = host.EventsUnderWay();
    const std::size_t before = host.Received().size();
    host.FireEvent(events, param);
    if (host.Received().size() != before) return;
    host.Report("(the editor received nothing)");
    if (host.Info().name != "Bramblehook") return;
    const Explained explained = DispatchAsThePluginWould(host, events, param, outer);
    for (const std::string& reason : WhyNothingRan(explained, host)) host.Report("  why: " + reason);
}

}  // namespace editor

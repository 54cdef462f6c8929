#include "NothingRan.h"

#include "EditorMessages.h"
#include "EventCatalogue.h"
#include "KBXRegistry.h"
#include "MacroLookup.h"
#include "MacroValueName.h"
#include "PluginSettings.h"
#include "RegistryPaths.h"
#include "ScriptWords.h"

namespace editor {

namespace {

// Where `path` stands in the editor's My Macros key beyond the list that the
// editor runs (which ends at the first missing number); 0 when nowhere.
std::int64_t NumberBehindTheGap(const std::string& path) {
    const kbx::KRegistry key = kbx::KRegistry::Root(HKEY_CURRENT_USER).OpenSubKey(kMyMacrosKeyPath, KEY_READ);
    std::vector<std::string> names;
    if (!key.IsOpen() || key.ValueNames(names) != ERROR_SUCCESS) return 0;
    std::int64_t lowest = 0;
    for (const std::string& name : names) {
        // Macro<k> holds macro number k + 1.
        const std::int64_t number = MacroValueIndex(name.data(), name.size()) + 1;
        std::string stored;
        if (number == 0 || key.ReadText(name.c_str(), stored) != ERROR_SUCCESS || stored != path) continue;
        if (lowest == 0 || number < lowest) lowest = number;
    }
    return lowest;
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

// The association the plug-in carries out for `events`; null when none.
const EventAssociation* Carried(const PluginSettings& settings, std::uint32_t events) {
    const std::size_t match = settings.FirstMatch(events);
    return match < settings.associations.size() ? &settings.associations[match] : nullptr;
}

// "v8.00" for 8000.
std::string VersionName(std::uint32_t thousandths) {
    const std::string minor = std::to_string(thousandths % 1000 / 10);
    return "v" + std::to_string(thousandths / 1000) + "." + (minor.size() < 2 ? "0" : "") + minor;
}

}  // namespace

std::vector<std::string> WhyNothingRan(const EventCall& call) {
    const std::uint32_t events = call.events;
    // The settings as the plug-in loads them now: what it holds if it
    // loaded them since they were last written.
    PluginSettings settings;
    settings.Load(kPluginKeyPath);
    if (settings.Disable) {
        return {"the plug-in is disabled (Disable is " + std::to_string(StoredDisable()) +
                "): it runs no macro for any event"};
    }
    const EventAssociation* association = Carried(settings, events);
    if (!association) {
        return {EventFlagNames(events) + " holds none of the " +
                std::to_string(settings.associations.size()) + " events the plug-in binds"};
    }

    std::vector<std::string> reasons;
    const std::string& name = association->event->name;
    // Others of its events in the call are left out.
    std::uint32_t bindable = 0;
    for (const EventAssociation& each : settings.associations) bindable |= each.event->flag;
    if (events & bindable & ~association->event->flag) {
        reasons.push_back("of " + EventFlagNames(events) +
                          " the plug-in carries out only the first in its own order, " + name);
    }
    const std::vector<MacroRef>& macros = association->macros;
    if (macros.empty()) {
        reasons.push_back("no macro is bound to " + name);
        return reasons;
    }
    if (!association->enabled) {
        reasons.push_back(name + " has " + Plural(macros.size(), "bound macro") +
                          " but is not associated (Related is 0: the box to associate macros "
                          "with this event is not ticked)");
        return reasons;
    }
    for (std::uint32_t outer : call.outer) {
        if (Carried(settings, outer) != association) continue;
        reasons.push_back("this call came from inside the run of " + name +
                          "'s list (a macro of it made the editor report the event again): a list "
                          "never starts from inside its own run");
        return reasons;
    }
    if (!(association->event->flag & EventsSentBy(call.version))) {
        const EventInfo* row = EventCatalogue;
        while (row->flag != 0 && row->flag != association->event->flag) ++row;
        reasons.push_back(name + " comes from " + VersionName(row->firstVersion) + " on: in " +
                          (call.version ? "an editor of version " + std::to_string(call.version)
                                        : std::string("an editor that does not answer its version")) +
                          " the plug-in runs nothing for it");
        return reasons;
    }
    if ((association->event->attributes & EventAttributes::activeDocumentOnly) &&
        call.param != call.activeDocument) {
        reasons.push_back(name + " came for document " + Hex(static_cast<unsigned long long>(call.param)) +
                          ", not the active one (" +
                          Hex(static_cast<unsigned long long>(call.activeDocument)) +
                          "): its list runs only for the active document, on which its macros act");
        return reasons;
    }
    const std::vector<std::string>* todaysList = call.todaysList;
    std::vector<MyMacro> todays;
    if (todaysList) {
        for (const std::string& path : *todaysList) todays.push_back({path, true});
    }
    const MyMacrosSnapshot myMacros = todaysList ? MyMacrosSnapshot::Of(todays) : MyMacrosSnapshot::Read();
    const std::size_t listed = todaysList ? todays.size() : ReadMyMacros().size();
    std::size_t inList = 0;
    for (const MacroRef& macro : macros) {
        if (myMacros.Find(macro.path) != 0) {
            ++inList;
            continue;
        }
        const std::int64_t behind = todaysList ? 0 : NumberBehindTheGap(macro.path);
        if (behind > 0) {
            reasons.push_back(macro.path + " is not in My Macros: it is stored as My Macro " +
                              std::to_string(behind) + ", but My Macros end at the gap at number " +
                              std::to_string(listed + 1));
        } else {
            reasons.push_back(macro.path + " is not in My Macros");
        }
    }
    if (inList > 0) {
        reasons.push_back(name + " is bound to " + Plural(inList, "macro") +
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
    if (host.IsTodays() && (events & EVENT_CLOSE)) {
        host.Report("  why: today's editor sends EVENT_CLOSE without a window, so no macro can run");
        return;
    }
    std::vector<std::string> todaysList;
    for (const std::wstring& path : host.MacroList()) todaysList.push_back(Narrow(path));
    EventCall call;
    call.events = events;
    call.param = param;
    call.version = host.Version();
    call.activeDocument = host.ActiveDocument() ? host.ActiveDocument()->handle : 0;
    call.outer = outer;
    // The plug-in takes My Macros from the editor from the version that keeps
    // them itself, and from the registry key before.
    const bool ownList = host.IsTodays() && IsAtLeast(host.Version(), kVersionTodaysEditor);
    call.todaysList = ownList ? &todaysList : nullptr;
    for (const std::string& reason : WhyNothingRan(call)) host.Report("  why: " + reason);
}

}  // namespace editor

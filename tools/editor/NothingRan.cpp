#include "NothingRan.h"

#include <algorithm>
#include <cctype>

#include "EditorMessages.h"
#include "MyMacros.h"
#include "KBXRegistry.h"
#include "RegistryListing.h"
#include "ScriptWords.h"

namespace editor {

namespace {

struct Event {
    std::uint32_t flag;
    const char* name;
};

// The order in which the plug-in searches its events: it carries out only
// the first one that shares a bit with the reported events.
constexpr Event kSettingsOrder[] = {
    {0x20, "EVENT_CARET_MOVED"},     {0x4000, "EVENT_CHAR"},    {0x200, "EVENT_CHANGE"},
    {0x80, "EVENT_SCROLL"},          {0x10, "EVENT_SEL_CHANGED"}, {0x40, "EVENT_MODIFIED"},
    {0x1000, "EVENT_KILL_FOCUS"},    {0x2000, "EVENT_SET_FOCUS"}, {0x100, "EVENT_CONFIG_CHANGED"},
    {0x800, "EVENT_CLOSE"},          {0x400, "EVENT_CREATE"},   {0x8000, "EVENT_FILE_OPENED"},
};

// The k of a value named "Macro<k>" (the registry ignores letter case;
// "%d" writes no leading zero), or -1 for any other name.
std::int64_t MacroSuffix(const std::string& name) {
    static const char kPrefix[] = "macro";
    const std::size_t prefix = sizeof kPrefix - 1;
    if (name.size() <= prefix || name.size() > prefix + 10) return -1;
    for (std::size_t i = 0; i < prefix; ++i) {
        if (std::tolower(static_cast<unsigned char>(name[i])) != kPrefix[i]) return -1;
    }
    if (name[prefix] == '0' && name.size() > prefix + 1) return -1;
    std::int64_t k = 0;
    for (std::size_t i = prefix; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        k = k * 10 + (name[i] - '0');
    }
    return k;
}

// The paths bound to one event, in the order the plug-in loads them: the
// values Macro1 to Macro<Number> that exist.
std::vector<std::string> BoundPaths(const kbx::KRegistry& event) {
    std::vector<std::string> paths;
    DWORD count = 0;
    if (!event.IsOpen() || event.ReadDword("Number", count) != ERROR_SUCCESS ||
        static_cast<std::int32_t>(count) <= 0) {
        return paths;
    }
    std::vector<std::pair<std::int64_t, std::string>> found;
    for (const RegistryValue& value : ListValues(event)) {
        const std::int64_t position = MacroSuffix(value.name);
        std::string path;
        if (position < 1 || position > static_cast<std::int32_t>(count) ||
            event.ReadString(value.name.c_str(), path) != ERROR_SUCCESS) {
            continue;
        }
        found.emplace_back(position, path);
    }
    std::sort(found.begin(), found.end());
    for (auto& entry : found) paths.push_back(std::move(entry.second));
    return paths;
}

// Where `path` stands in the editor's My Macros key beyond the list that the
// editor runs (which ends at the first missing number); 0 when nowhere.
std::int64_t NumberBehindTheGap(const std::string& path) {
    const kbx::KRegistry key = kbx::KRegistry::Root(HKEY_CURRENT_USER).OpenSubKey(kMyMacrosKey, KEY_READ);
    std::int64_t lowest = 0;
    for (const RegistryValue& value : ListValues(key)) {
        // Macro<k> holds macro number k + 1.
        const std::int64_t number = MacroSuffix(value.name) + 1;
        std::string stored;
        if (number == 0 || key.ReadString(value.name.c_str(), stored) != ERROR_SUCCESS || stored != path) continue;
        if (lowest == 0 || number < lowest) lowest = number;
    }
    return lowest;
}

std::string Plural(std::size_t count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

std::vector<std::string> WhyNothingRan(std::uint32_t events, const std::vector<std::string>* todaysList) {
    const kbx::KRegistry settings = kbx::KRegistry::Root(HKEY_CURRENT_USER).OpenSubKey(kBramblehookKey, KEY_READ);
    DWORD disable = 0;
    if (settings.IsOpen() && settings.ReadDword("Disable", disable) == ERROR_SUCCESS && disable != 0) {
        return {"the plug-in is disabled (Disable is " + std::to_string(disable) +
                "): it runs no macro for any event"};
    }
    const Event* event = nullptr;
    int matches = 0;
    for (const Event& candidate : kSettingsOrder) {
        if (!(candidate.flag & events)) continue;
        if (!event) event = &candidate;
        ++matches;
    }
    if (!event) return {EventFlagNames(events) + " holds none of the twelve events the plug-in binds"};

    std::vector<std::string> reasons;
    const std::string name = event->name;
    if (matches > 1) {
        reasons.push_back("of " + EventFlagNames(events) +
                          " the plug-in carries out only the first in its own order, " + name);
    }
    const kbx::KRegistry key = settings.IsOpen() ? settings.OpenSubKey(name, KEY_READ) : kbx::KRegistry();
    const std::vector<std::string> paths = BoundPaths(key);
    DWORD related = 0;
    if (key.IsOpen()) key.ReadDword("Related", related);
    if (paths.empty()) {
        reasons.push_back("no macro is bound to " + name);
        return reasons;
    }
    if (related == 0) {
        reasons.push_back(name + " has " + Plural(paths.size(), "bound macro") +
                          " but is not associated (Related is 0: the box to associate macros "
                          "with this event is not ticked)");
        return reasons;
    }
    const std::vector<std::string> list = todaysList ? *todaysList : MyMacroList();
    std::size_t inList = 0;
    for (const std::string& path : paths) {
        if (std::find(list.begin(), list.end(), path) != list.end()) {
            ++inList;
            continue;
        }
        const std::int64_t behind = todaysList ? 0 : NumberBehindTheGap(path);
        if (behind > 0) {
            reasons.push_back(path + " is not in My Macros: it is stored as My Macro " +
                              std::to_string(behind) + ", but My Macros end at the gap at number " +
                              std::to_string(list.size() + 1));
        } else {
            reasons.push_back(path + " is not in My Macros");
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
    const std::size_t before = host.Received().size();
    host.FireEvent(events, param);
    if (host.Received().size() != before) return;
    host.Report("(the editor received nothing)");
    if (host.Info().name != "Bramblehook") return;
    if (host.IsTodays() && (events & kEventClose)) {
        host.Report("  why: today's editor sends EVENT_CLOSE without a window, so no macro can run");
        return;
    }
    std::vector<std::string> todaysList;
    for (const std::wstring& path : host.MacroList()) todaysList.push_back(Narrow(path));
    for (const std::string& reason : WhyNothingRan(events, host.IsTodays() ? &todaysList : nullptr)) {
        host.Report("  why: " + reason);
    }
}

}  // namespace editor

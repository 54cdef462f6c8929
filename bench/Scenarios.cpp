/*
 * Builds the settings and registry contents that the benchmarks time, along with the do-nothing
 * and scan-per-macro counterparts they are compared with. MakeFocusScenario and WriteLoadScenario
 * write through TestHive, so a TestHive should be alive around them. RefreshOneScanPerMacro then
 * renumbers the settings made by the former, and LoadOnce reads the key left by the latter.
 */
#include "Scenarios.h"

#include "EditorInterface.h"
#include "MyMacrosByName.h"
#include "RegistryPaths.h"
#include "TestHive.h"

using testing_support::FindMyMacroByName;
using testing_support::TestHive;

namespace bench {

DispatchVerdict EmptyCall(PluginSettings&, DispatchState&, const EditorLink&, HWND, UINT, LPARAM) { return {}; }

namespace {
LRESULT WINAPI NoSend(HWND, UINT, WPARAM, LPARAM) { return 0; }
BOOL WINAPI NoWindow(HWND) { return FALSE; }
}  // namespace

const EditorLink& NoEditor() {
    static const EditorLink link(&NoWindow, &NoSend);
    return link;
}

PluginSettings NoMacroSettings() {
    PluginSettings settings;
    for (EventAssociation& a : settings.associations) {
        if (a.event->flag == EVENT_FILE_OPENED || a.event->flag == EVENT_CLOSE) {
            a.enabled = true;
            a.macros = {{"C:\\Macros\\tidy.jsee", 1}, {"C:\\Macros\\stamp.jsee", 2}};
        }
    }
    return settings;
}

FocusScenario MakeFocusScenario(int myMacros, int bound) {
    std::vector<std::string> list;
    for (int i = 0; i < myMacros; ++i) {
        list.push_back("C:\\Users\\someone\\Macros\\macro" + std::to_string(i) + ".jsee");
    }
    TestHive::SetMyMacros(list);
    FocusScenario scenario;
    const std::uint32_t events[] = {EVENT_FILE_OPENED, EVENT_CLOSE, EVENT_CREATE, EVENT_KILL_FOCUS};
    // With 1,000 entries the index starts at 500, reaches 981 at i = 13 and wraps to 18 at i = 14.
    // As 37 shares no factor with 1,000, 100 bindings take 100 different paths. myMacros must be
    // above zero when anything is bound.
    for (int i = 0; i < bound; ++i) {
        for (EventAssociation& a : scenario.settings.associations) {
            if (a.event->flag != events[i % 4]) continue;
            a.enabled = true;
            // Spread over the list, the later half included.
            const std::string& path = list[static_cast<std::size_t>((i * 37 + myMacros / 2) % myMacros)];
            a.macros.push_back({path, 0});
        }
    }
    // Gathered in a second pass because the bindings were dealt out in rotation, while paths
    // follows the associations.
    for (const EventAssociation& a : scenario.settings.associations) {
        for (const MacroRef& m : a.macros) scenario.paths.push_back(m.path);
    }
    return scenario;
}

void RefreshOneScanPerMacro(PluginSettings& settings) {
    for (EventAssociation& a : settings.associations) {
        if (!a.enabled) continue;
        for (MacroRef& m : a.macros) m.number = FindMyMacroByName(m.path);
    }
}

void WriteLoadScenario(DWORD number) {
    const std::string key = std::string(kPluginKeyPath) + "\\EVENT_CREATE";
    TestHive::DeleteTree(kPluginKeyPath);
    TestHive::SetDword(key, "Related", 1);
    TestHive::SetDword(key, "Number", number);
    // Three entries are written whatever number says, so 0x7FFFFFFF claims far more macros than
    // the key holds.
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "Macro" + std::to_string(i);
        TestHive::SetString(key, name.c_str(), "C:\\Macros\\m" + std::to_string(i) + ".jsee");
        TestHive::SetDword(key, (name + ".num").c_str(), static_cast<DWORD>(i));
    }
}

void LoadOnce() {
    PluginSettings settings;
    settings.Load(kPluginKeyPath);
}

}  // namespace bench

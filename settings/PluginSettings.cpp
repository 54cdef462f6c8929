/*
 * Builds one association per catalogue event in the settings order, then works on that list:
 * moving a macro within its run order, finding the association for a set of event bits, and
 * renewing the cached macro numbers through one shared resolver.
 */
#include "PluginSettings.h"

#include <utility>

#include "EventCatalogue.h"
#include "MacroLookup.h"

EventAssociation::EventAssociation(const EventInfo& event_) : event(&event_), enabled(false) {}

void EventAssociation::MoveMacro(int index, bool up) {
    const std::size_t count = macros.size();
    // A negative index becomes a huge unsigned value, so the test against count turns it away too.
    const auto at = static_cast<std::size_t>(index);
    if (count == 0 || at >= count) return;
    if (up) {
        if (at == 0) return;
        std::swap(macros[at], macros[at - 1]);
    } else {
        if (at >= count - 1) return;
        std::swap(macros[at], macros[at + 1]);
    }
}

PluginSettings::PluginSettings() : Disable(false), LoggingExec(false) {
    associations.reserve(kEventCount);
    for (std::size_t i = 0; i < kEventCount; ++i) associations.emplace_back(EventRow(SettingsOrder[i]));
}

std::size_t PluginSettings::FirstMatch(std::uint32_t events) const {
    for (std::size_t a = 0; a < associations.size(); ++a) {
        if (associations[a].event->flag & events) return a;
    }
    return associations.size();
}

bool PluginSettings::RenewMacroNumbers(bool enabledOnly) {
    MacroNumberResolver resolver;
    for (EventAssociation& association : associations) {
        if (enabledOnly && !association.enabled) continue;
        // No answer (today's editor without a live window) keeps the number.
        for (MacroRef& macro : association.macros) macro.number = resolver.Resolve(macro.path, macro.number);
    }
    // Also true when no macro had a path to resolve, as nothing was read then.
    return resolver.Answered();
}

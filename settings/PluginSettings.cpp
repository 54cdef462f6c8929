/*
 * Builds one disabled association per catalogue event, in the settings order that FirstMatch then
 * relies on for precedence.
 */
#include "PluginSettings.h"

#include "EventCatalogue.h"
#include "MacroLookup.h"

EventAssociation::EventAssociation(std::uint32_t flag_)
    : flag(flag_), enabled(false), attributes(0) {
    // The loop ends at the row with flag 0, so an unmatched flag keeps attributes 0 and empty
    // texts.
    for (const EventInfo* row = EventCatalogue; row->flag != 0; ++row) {
        if (row->flag == flag_) {
            attributes = row->attributes;
            name = row->name;
            description = row->description;
            break;
        }
    }
}

PluginSettings::PluginSettings() : Disable(false), LoggingExec(false) {
    associations.reserve(kEventCount);
    for (std::size_t i = 0; i < kEventCount; ++i) associations.emplace_back(SettingsOrder[i]);
}

std::size_t PluginSettings::FirstMatch(std::uint32_t events) const {
    // With events 0x4020, EVENT_CARET_MOVED at place 0 wins over EVENT_CHAR at place 1, so the
    // result is 0.
    for (std::size_t a = 0; a < associations.size(); ++a) {
        if (associations[a].flag & events) return a;
    }
    return associations.size();
}

void PluginSettings::RenewMacroNumbers(bool enabledOnly) {
    MacroNumberResolver resolver;
    for (EventAssociation& association : associations) {
        if (enabledOnly && !association.enabled) continue;
        for (MacroRef& macro : association.macros) macro.number = resolver.Resolve(macro.path);
    }
}

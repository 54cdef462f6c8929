#include "PluginSettings.h"

#include "EventCatalogue.h"
#include "MacroLookup.h"

const std::uint32_t SettingsOrder[12] = {
    EVENT_CARET_MOVED, EVENT_CHAR,        EVENT_CHANGE,         EVENT_SCROLL,
    EVENT_SEL_CHANGED, EVENT_MODIFIED,    EVENT_KILL_FOCUS,     EVENT_SET_FOCUS,
    EVENT_CONFIG_CHANGED, EVENT_CLOSE,    EVENT_CREATE,         EVENT_FILE_OPENED,
};

EventAssociation::EventAssociation(std::uint32_t flag_)
    : flag(flag_), enabled(false), attributes(0) {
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
    associations.reserve(sizeof SettingsOrder / sizeof SettingsOrder[0]);
    for (std::uint32_t flag : SettingsOrder) associations.emplace_back(flag);
}

bool PluginSettings::RenewMacroNumbers(bool enabledOnly) {
    MacroNumberResolver resolver;
    for (EventAssociation& association : associations) {
        if (enabledOnly && !association.enabled) continue;
        // No answer (today's editor without a live window) keeps the number.
        for (MacroRef& macro : association.macros) macro.number = resolver.Resolve(macro.path, macro.number);
    }
    return resolver.Answered();
}

#include "EventMask.h"

#include "EditorInterface.h"
#include "PluginSettings.h"

std::uint32_t g_eventMask = ~std::uint32_t{0};

std::uint32_t EventsThatCanAct(const PluginSettings& settings) {
    std::uint32_t mask = EVENT_CREATE | EVENT_MODIFIED;
    if (settings.Disable) return mask;
    mask |= EVENT_SET_FOCUS;
    for (const EventAssociation& association : settings.associations) {
        if (association.enabled) mask |= association.flag;
    }
    return mask;
}

void RecomputeEventMask(const PluginSettings& settings) { g_eventMask = EventsThatCanAct(settings); }

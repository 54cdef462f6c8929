/*
 * Reduces the settings and the editor's version to one word of event bits, which OnEvents tests
 * before any other work.
 */
#include "EventMask.h"

#include "EditorInterface.h"
#include "EventCatalogue.h"
#include "EventDispatch.h"
#include "PluginSettings.h"

std::uint32_t g_eventMask = ~std::uint32_t{0};

std::uint32_t EventsThatCanAct(const PluginSettings& settings, UINT editorVersion) {
    std::uint32_t mask = EVENT_CREATE | EVENT_MODIFIED;
    if (settings.Disable) return mask;
    mask |= EVENT_SET_FOCUS;
    const std::uint32_t sent = EventsSentBy(editorVersion);
    for (const EventAssociation& association : settings.associations) {
        if (association.enabled) mask |= association.event->flag & sent;
    }
    return mask;
}

void RecomputeEventMask(const PluginSettings& settings, const DispatchState& state) {
    // No version is later than this one: every event is sent by it.
    constexpr UINT kAnyEditor = ~UINT{0};
    // A version of 0 means either not asked or not answered; versionAsked tells them apart, so
    // only the unasked case counts every event as sent.
    g_eventMask = EventsThatCanAct(settings, state.versionAsked ? state.editorVersion : kAnyEditor);
}

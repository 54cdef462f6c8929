#include "PluginSettings.h"

PluginSettings g_settings;

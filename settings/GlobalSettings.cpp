// The settings of a program that has no application object to own them
// (tests, benchmarks, fuzz targets). A reference bound to a global object is
// constant-initialised: g_settings names them before any constructor runs.
#include "PluginSettings.h"

namespace {
PluginSettings g_instance;
}  // namespace

PluginSettings& g_settings = g_instance;

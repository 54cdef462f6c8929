// The module's globals with a constructor, in the order they must be built:
// first the settings with their twelve associations, then the application
// object, whose start-up loads into them. Dynamic initialisation follows the
// order of definition only within one translation unit (across units it is
// unspecified), so the settings' definition is compiled into this unit and
// the application object is defined right after it. The framework's module
// state needs no place in this order: it is constant-initialised, so it
// exists before any constructor of the module runs.
#include "GlobalSettings.cpp"

#include "PluginApp.h"

CPluginApp theApp;

// The resource ids that the editor is told through the exports: part of the
// plug-in interface, taken from the resource script's own header.
#pragma once

#include <windows.h>

#include "resource.h"

constexpr UINT kMenuTextId = IDS_MENU_TEXT;
constexpr UINT kStatusMessageId = IDS_STATUS_MESSAGE;
constexpr UINT kUninstallQueryId = IDS_UNINSTALL_QUERY;
constexpr UINT kPluginNameId = IDS_PLUGIN_NAME;
constexpr UINT kVersionTextId = IDS_VERSION_TEXT;
constexpr UINT kSmallBitmapId = IDB_COMMAND16;
constexpr UINT kLargeBitmapId = IDB_COMMAND24;

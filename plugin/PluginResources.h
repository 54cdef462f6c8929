// The resource ids that the editor is told through the exports: part of the
// plug-in interface, and the same numbers as in res/resource.h.
#pragma once

#include <windows.h>

constexpr UINT kMenuTextId = 1;
constexpr UINT kStatusMessageId = 2;
constexpr UINT kUninstallQueryId = 3;
constexpr UINT kPluginNameId = 4;
constexpr UINT kVersionTextId = 5;
constexpr UINT kSmallBitmapId = 101;
constexpr UINT kLargeBitmapId = 102;

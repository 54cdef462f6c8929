// The strings of the resource module's string table, in the resource language.
#pragma once

#include <windows.h>

#include "AfxWString.h"

// String `id` of the string table in the resource language (AfxFindResource);
// empty when there is no such string.
AfxWString AfxLoadString(UINT id);

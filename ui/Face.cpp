/*
 * Recognises English by its primary language, so every regional variant counts.
 */
#include "Face.h"

#include <windows.h>

#include "AfxModuleState.h"

bool IsEnglishFace() { return PRIMARYLANGID(AfxGetResourceLanguage()) == LANG_ENGLISH; }

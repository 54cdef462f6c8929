// The face the dialogs show, told by the resource language
// (AfxGetResourceLanguage): English for an English one, Japanese otherwise.
#pragma once

#include "AfxWString.h"

bool IsEnglishFace();

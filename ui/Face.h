// The face the dialogs show, told by the resource language
// (AfxGetResourceLanguage): English for an English one, Japanese otherwise.
#pragma once

#include "AfxWString.h"

bool IsEnglishFace();

// `japanese` or `english`, by the face.
inline const wchar_t* FaceText(const wchar_t* japanese, const wchar_t* english) {
    return IsEnglishFace() ? english : japanese;
}

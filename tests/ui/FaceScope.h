// The two faces the dialogs show, and a scope that shows them in one.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "AfxModuleState.h"

namespace ui_tests {

constexpr LANGID kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

struct Face {
    const char* name;
    LANGID language;
};
inline constexpr Face kFaces[] = {{"Japanese", kJapanese}, {"English", kEnglish}};

// Shows the dialogs in `face` while it lives, the face named in every
// failure; the Japanese face after it.
struct FaceScope {
    explicit FaceScope(const Face& face) : trace(__FILE__, __LINE__, face.name) {
        AfxSetResourceLanguage(face.language);
    }
    ~FaceScope() { AfxSetResourceLanguage(kJapanese); }
    ::testing::ScopedTrace trace;
};

}  // namespace ui_tests

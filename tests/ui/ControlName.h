// A control's name as res/resource.h gives it (IDC_DELETE), for failure
// messages; the names are taken from that header by the build.
#pragma once

#include <windows.h>

#include <string>

namespace ui_tests {

inline std::string ControlName(int id) {
    static const struct {
        int id;
        const char* name;
    } kNames[] = {
#include "ControlNames.inc"
        {IDOK, "IDOK"},
        {IDCANCEL, "IDCANCEL"},
        {-1, "a static without id"},
    };
    for (const auto& entry : kNames) {
        if (entry.id == id) return entry.name;
    }
    return "id " + std::to_string(id);
}

}  // namespace ui_tests

// Away from Windows the table this source holds stands in for the system's.
#include "OrdinalCase.h"

void OrdinalUpper(wchar_t* units, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) units[i] = TabledOrdinalUpper(units[i]);
}

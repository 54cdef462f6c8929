// The maker's notice: shown by the About dialog and written into the version
// block. Used by the resource script and by C++.
#pragma once

#define BRAMBLEHOOK_MAKER_NOTICE "(C) 2003 kestu"

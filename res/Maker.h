// The maker's notice and addresses: shown by the About dialog and its links,
// and written into the version block. Used by the resource script and by C++.
#pragma once

#define BRAMBLEHOOK_MAKER_NOTICE "(C) 2003 kestu"
#define BRAMBLEHOOK_MAKER_EMAIL  "kestu@example.com"
#define BRAMBLEHOOK_MAKER_WEB    "http://www.example.com/kestu/"

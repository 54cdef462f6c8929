// The plug-in's version, the one place it is written: the version block, the
// version text EmEditor's list of plug-ins shows and the About dialog all
// take it from here, and the release zips are named after the version block.
// Used by the resource script and by C++.
#pragma once

#define BRAMBLEHOOK_VERSION_MAJOR 1
// Two digits, as the version is written: 1.00.
#define BRAMBLEHOOK_VERSION_MINOR 00

#define BRAMBLEHOOK_STRINGIZE_(x) #x
#define BRAMBLEHOOK_STRINGIZE(x) BRAMBLEHOOK_STRINGIZE_(x)
#define BRAMBLEHOOK_PASTE_(a, b) a##b
#define BRAMBLEHOOK_PASTE(a, b) BRAMBLEHOOK_PASTE_(a, b)
// "1.00"
#define BRAMBLEHOOK_VERSION \
    BRAMBLEHOOK_STRINGIZE(BRAMBLEHOOK_VERSION_MAJOR) "." BRAMBLEHOOK_STRINGIZE(BRAMBLEHOOK_VERSION_MINOR)
// The minor version as a number for the version block: "08" written alone
// would be read as a bad octal number, "108" - 100 is 8.
#define BRAMBLEHOOK_VERSION_MINOR_NUMBER (BRAMBLEHOOK_PASTE(1, BRAMBLEHOOK_VERSION_MINOR) - 100)

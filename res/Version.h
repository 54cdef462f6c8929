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
// "1.00"
#define BRAMBLEHOOK_VERSION \
    BRAMBLEHOOK_STRINGIZE(BRAMBLEHOOK_VERSION_MAJOR) "." BRAMBLEHOOK_STRINGIZE(BRAMBLEHOOK_VERSION_MINOR)

# This tree's Wine commands, written into the build tree with the Wine that
# the toolchain names (BRAMBLEHOOK_WINE, BRAMBLEHOOK_WINEARCH) and the tree's
# own prefix (build/<preset>/wineprefix):
#   wine-run PROGRAM [ARGS...]      runs a Windows program (cmake/wine-run.sh)
#   wine-session start | stop       the test session (cmake/wine-session.sh)
#   wine-session run PROGRAM...     a program in a session of its own
set(wine_prefix ${CMAKE_BINARY_DIR}/wineprefix)
set(wine_exports "export BRAMBLEHOOK_WINE='${BRAMBLEHOOK_WINE}' BRAMBLEHOOK_WINEARCH='${BRAMBLEHOOK_WINEARCH}'")
set(wine_permissions FILE_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/wine-run CONTENT "#!/bin/sh
# This build tree's Wine (written by cmake/WineCommands.cmake).
# Usage: wine-run PROGRAM [ARGS...]
${wine_exports}
exec '${CMAKE_SOURCE_DIR}/cmake/wine-run.sh' '${wine_prefix}' \"$@\"
" ${wine_permissions})

file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/wine-session CONTENT "#!/bin/sh
# This build tree's Wine session (written by cmake/WineCommands.cmake).
# Usage: wine-session start | stop | run PROGRAM [ARGS...]
${wine_exports}
command=$1
shift
if [ \"$command\" = start ]; then set -- '$<TARGET_FILE:wine_desktop>'; fi
exec '${CMAKE_SOURCE_DIR}/cmake/wine-session.sh' \"$command\" '${wine_prefix}' \"$@\"
" ${wine_permissions})

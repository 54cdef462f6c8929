#!/bin/sh
# Compiler launcher: runs the command with the mingw-w64 compiler of the win32
# thread model in place of the posix one that the tree is configured with
# (i686-w64-mingw32-g++-posix becomes i686-w64-mingw32-g++-win32).
compiler=$1
shift
case $compiler in
    *-posix) exec "${compiler%-posix}-win32" "$@" ;;
    *) echo "win32-thread-model.sh: $compiler is no posix variant" >&2; exit 1 ;;
esac

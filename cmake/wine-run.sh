#!/bin/sh
# Runs a Windows program under Wine in the build tree's private prefix.
# Usage: wine-run.sh PREFIX PROGRAM [ARGS...]
# The prefix is created on first use. Inside a session (wine-session.sh) the
# program meets its persistent server, desktop and display.
. "$(dirname "$0")/wine-env.sh"
prefix=$1
shift
wine_environment "$prefix"
wine_prepare "$prefix"
exec "$wine" "$@"

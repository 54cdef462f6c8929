#!/bin/sh
# Brings up the prefix's session (services, devices) before tests run in parallel.
# Usage: wine-session.sh PREFIX
# Its output goes nowhere: the session's processes outlive this script and
# would otherwise hold the caller's pipe open, so CTest would wait for ever.
"$(dirname "$0")/wine-run.sh" "$1" wineboot --init </dev/null >/dev/null 2>&1

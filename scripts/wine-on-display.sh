#!/usr/bin/env bash
# wine-on-display.sh <wineserver> <program> [arguments...]: runs a Windows
# program under wine on a virtual X display of its own (xvfb-run).
#
# Wine keeps one desktop process per session of its server, tied to the
# display of the program that began the session; a session begun without
# this display (a test program just before) cannot show windows on it, and
# one that outlives its display cannot show any. So the run waits for the
# prefix's server to end before and after. Both waits are bounded.
set -euo pipefail
wineserver="$1"; shift
timeout 60 "$wineserver" -w || true
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" "$@" || status=$?
timeout 60 "$wineserver" -w || true
exit "$status"

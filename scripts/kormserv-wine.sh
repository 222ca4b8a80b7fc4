#!/usr/bin/env bash
# kormserv-wine.sh <kormserv.exe> [options...]: runs the Windows program
# under wine on Linux the way a service manager or a shell expects of a
# server. Wine ends a Windows process on SIGTERM or SIGHUP at once, without
# the console event that lets the program stop the server and write its
# last lines. Here SIGTERM, SIGHUP and SIGINT sent to this script become one
# SIGINT for the program, which wine turns into the console's Ctrl+C:
# "Server stopped.", nothing lost, and the program's own exit status.
# WINE names the wine command (default: wine).
set -u
if [ $# -lt 1 ]; then
  echo "usage: kormserv-wine.sh <kormserv.exe> [options...]" >&2
  exit 2
fi
exe="$1"; shift
# Watched before the program starts, so a stop that comes at once is not
# lost: it is handed on as soon as there is a program to hand it to.
child=""
stop_pending=0
forward() {
  if [ -n "$child" ]; then kill -INT "$child" 2>/dev/null || true; else stop_pending=1; fi
}
trap forward TERM HUP INT
# Standard input stays the program's: console commands in -headless.
"${WINE:-wine}" "$exe" "$@" <&0 &
child=$!
[ "$stop_pending" -eq 0 ] || forward
# A trapped signal ends `wait` early with the signal's status; wait again
# until the program has ended. It may end just after such an early return
# (the forwarded Ctrl+C is quick): bash keeps its status, so ask once more
# rather than report the signal.
while :; do
  wait "$child"
  status=$?
  kill -0 "$child" 2>/dev/null && continue
  if [ "$status" -gt 128 ]; then
    wait "$child" 2>/dev/null
    again=$?
    [ "$again" -ne 127 ] && status=$again
  fi
  break
done
exit "$status"

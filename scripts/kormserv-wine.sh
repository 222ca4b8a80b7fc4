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
# Standard input stays the program's: console commands in -headless.
"${WINE:-wine}" "$exe" "$@" <&0 &
child=$!
forward() { kill -INT "$child" 2>/dev/null || true; }
trap forward TERM HUP INT
# A trapped signal ends `wait` early; wait again until the program has ended.
while :; do
  wait "$child"
  status=$?
  kill -0 "$child" 2>/dev/null || break
done
exit "$status"

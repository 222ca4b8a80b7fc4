#!/usr/bin/env bash
# apt-wait.sh <apt-get arguments...>: apt-get, waiting up to ten minutes
# while another apt holds the package system's locks, as the daily update
# does on a machine just booted. apt-get waits for dpkg's lock by itself
# (DPkg::Lock::Timeout) but gives up at once on the package lists' lock
# (apt-get update) and on the download folder's. Other failures end at once.
set -uo pipefail
deadline=$(( $(date +%s) + 600 ))
err="$(mktemp)"
trap 'rm -f "$err"' EXIT
while :; do
  status=0
  apt-get -o DPkg::Lock::Timeout=600 "$@" 2>"$err" || status=$?
  cat "$err" >&2
  # The lock's path is in apt's message whatever the language.
  if [ "$status" -eq 0 ] || ! grep -qE '/(lists|archives)/lock|/dpkg/lock' "$err" ||
     [ "$(date +%s)" -ge "$deadline" ]; then
    exit "$status"
  fi
  echo "apt-wait: another apt holds a lock; trying again in 10 s" >&2
  sleep 10
done

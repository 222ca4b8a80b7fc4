#!/usr/bin/env bash
# units_verify_test.sh <dist/systemd folder> <kormserv> <kormserv-wine.sh>:
# the shipped units pass `systemd-analyze verify` without a single complaint
# (it reports unknown keys and bad values only as warnings), and each holds
# the settings unattended running depends on. The installed paths in
# ExecStart are replaced by the built program and the repository's launcher,
# since verify checks that the command exists.
set -euo pipefail
units="$1"; program="$2"; launcher="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "units: $*"; failures=$((failures + 1)); }

sed "s|/opt/kormserv/kormserv |$program |" "$units/kormserv.service" > "$work/kormserv.service"
sed "s|/opt/kormserv/kormserv-wine.sh |$launcher |" "$units/kormserv-wine.service" > "$work/kormserv-wine.service"
grep -q "^ExecStart=$program " "$work/kormserv.service" || fail "kormserv.service: ExecStart is not /opt/kormserv/kormserv"
grep -q "^ExecStart=$launcher " "$work/kormserv-wine.service" || fail "kormserv-wine.service: ExecStart is not the launcher"

for unit in kormserv.service kormserv-wine.service; do
  status=0
  report="$(cd "$work" && SYSTEMD_LOG_COLOR=0 systemd-analyze verify --man=no "./$unit" 2>&1)" || status=$?
  [ "$status" -eq 0 ] || fail "$unit: systemd-analyze verify failed ($status)"
  [ -z "$report" ] || fail "$unit: systemd-analyze verify says: $report"
done

# need <unit> <line>...: each line must be in the unit exactly.
need() {
  local unit="$1"; shift
  for line in "$@"; do
    grep -qxF -- "$line" "$units/$unit" || fail "$unit: no \"$line\""
  done
}
common=(Type=notify Restart=on-failure RestartSec=5s StartLimitIntervalSec=10min StartLimitBurst=5
        RestartPreventExitStatus=2)
need kormserv.service "${common[@]}" WatchdogSec=90s WorkingDirectory=/srv/kormserv
need kormserv-wine.service "${common[@]}" KillMode=mixed NotifyAccess=all WorkingDirectory=/srv/kormserv-wine
# The native program's hang exit comes before systemd's watchdog would.
grep -q -- "-hang-exit 60" "$units/kormserv.service" || fail "kormserv.service: no -hang-exit 60"

[ "$failures" -eq 0 ] || { echo "units: $failures faults"; exit 1; }
echo "units: both verify cleanly and hold their settings"

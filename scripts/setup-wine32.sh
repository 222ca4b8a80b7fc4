#!/usr/bin/env bash
# Installs what runs the 32-bit Windows program (the product) under wine:
# Debian's 32-bit wine, and where the kernel cannot run 32-bit programs, the
# user-mode emulator that runs wine's 32-bit loader instead. Called by
# setup.sh; safe to run again: every step looks before it changes anything.
#
# The emulated route: Debian 12's own qemu-user (7.2) cannot run wine, the
# release's backports suite (qemu-user 10) can. The backports suite is added
# with the mirror the machine's apt sources already use. wine's 32-bit loader
# /usr/lib/wine/wine is diverted to wine.real (dpkg keeps the diversion across
# upgrades) and replaced by a wrapper that starts the real loader under
# qemu-i386, argv[0] kept, when the kernel refuses 32-bit code; every 32-bit
# wine process, wine's own included, starts through that loader, so no binfmt
# registration is needed.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
loader=/usr/lib/wine/wine
real="$loader.real"
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"

# Another apt on the machine may hold its locks for a while: wait for it.
apt_get() { bash "$(dirname "$0")/apt-wait.sh" "$@"; }
apt_install() {  # apt_install [apt options] packages...
  apt_get install -y -qq --no-install-recommends "$@"
}

# The kernel runs 32-bit x86 code when the 32-bit dynamic loader starts.
native32() { /lib/ld-linux.so.2 --version >/dev/null 2>&1; }

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "setup: adding the i386 architecture"
  dpkg --add-architecture i386
  apt_get update -qq
fi
# Installed, not merely known to dpkg (a removed package keeps its
# configuration files and its entry).
installed() { [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]; }
if ! installed wine32:i386 || ! installed wine; then
  echo "setup: installing wine32:i386 wine"
  apt_get update -qq
  apt_install wine32:i386 wine
fi

if native32; then
  exit 0
fi

# The URIs of the machine's enabled apt sources that serve <suite>, in
# either format apt reads; commented-out entries, stanzas with "Enabled: no"
# and files apt does not read do not count.
suite_uris() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    awk -v want="$1" '
      BEGIN { RS = ""; FS = "\n" }
      {
        uri = ""; ok = 0; on = 1
        for (i = 1; i <= NF; i++) {
          f = $i
          if (f ~ /^URIs:/) { sub(/^URIs:[ \t]*/, "", f); split(f, u, /[ \t]+/); uri = u[1] }
          if (f ~ /^Suites:/) { sub(/^Suites:[ \t]*/, "", f); n = split(f, s, /[ \t]+/); for (j = 1; j <= n; j++) if (s[j] == want) ok = 1 }
          if (f ~ /^Enabled:[ \t]*no/) on = 0
        }
        if (ok && on && uri != "") print uri
      }' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    sed -E 's/\[[^]]*\]//' "$f" | awk -v want="$1" '$1 == "deb" && $3 == want { print $2 }'
  done
}

backports="$codename-backports"
# sed reads to the end, so no writer in suite_uris dies of a closed pipe.
if [ -z "$(suite_uris "$backports" | sed -n 1p)" ]; then
  uri="$(suite_uris "$codename" | sed -n 1p)"
  if [ -z "$uri" ]; then
    echo "setup: no apt source for $codename found to add $backports from" >&2
    exit 1
  fi
  echo "setup: adding $backports from the machine's mirror"
  cat >/etc/apt/sources.list.d/korm-backports.sources <<EOF
Types: deb
URIs: $uri
Suites: $backports
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt_get update -qq
fi

qemu_major() { qemu-i386 --version 2>/dev/null | sed -nE '1s/.*version ([0-9]+)\..*/\1/p'; }
if [ "$(qemu_major || true)" = "" ] || [ "$(qemu_major)" -lt 10 ]; then
  echo "setup: installing qemu-user from $backports"
  apt_get update -qq
  apt_install -t "$backports" qemu-user
fi

if [ "$(dpkg-divert --truename "$loader")" != "$real" ]; then
  echo "setup: diverting $loader to $real"
  dpkg-divert --local --rename --divert "$real" --add "$loader"
fi
wrapper="$(cat <<'EOF'
#!/bin/sh
# wine's 32-bit loader, run natively where the kernel runs 32-bit code and
# under the user-mode emulator elsewhere, argv[0] kept for wine. Written by
# the project's scripts/setup-wine32.sh; the real loader is wine.real.
if /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
  exec /usr/lib/wine/wine.real "$@"
fi
exec qemu-i386 -0 "$0" /usr/lib/wine/wine.real "$@"
EOF
)"
if [ "$(cat "$loader" 2>/dev/null)" != "$wrapper" ]; then
  echo "setup: placing the emulating wrapper at $loader"
  printf '%s\n' "$wrapper" >"$loader"
  chmod 755 "$loader"
fi

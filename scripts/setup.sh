#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when
# any is missing. Safe to run again; does nothing when all are present.
set -euo pipefail

# libsystemd-dev: the native program's systemd notifications; systemd:
# systemd-analyze, which checks the units in dist/systemd/, and
# systemd-notify, which the wine launcher speaks through.
# fonts-wine: wine's stand-ins for the dialogs' font (MS Sans Serif) and for
# the caption buttons' symbols; without them wine draws the dialogs in a
# wider font that wraps their labels, and letters on the caption buttons.
packages=(cmake make g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev
          libncurses-dev libinih-dev tmux
          g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix googletest wine64 lld llvm python3
          ccache xvfb matchbox-window-manager imagemagick x11-utils fonts-wine libsystemd-dev systemd
          clang-format-14 clang-tidy-14)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  # Another apt (the daily update on a machine just booted) may hold the
  # package system's locks: apt-wait.sh waits for it.
  $SUDO bash "$(dirname "$0")/apt-wait.sh" update -qq
  $SUDO bash "$(dirname "$0")/apt-wait.sh" install -y -qq --no-install-recommends "${missing[@]}"
fi

# The 32-bit Windows program's tests need 32-bit wine (and, where the kernel
# cannot run 32-bit programs, an emulator for it).
if [ "$(id -u)" -ne 0 ]; then
  sudo bash "$(dirname "$0")/setup-wine32.sh"
else
  bash "$(dirname "$0")/setup-wine32.sh"
fi

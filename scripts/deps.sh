#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build and the tests need, when any is missing, and the
# German locale the tests read numbers under.
set -euo pipefail
packages=(build-essential cmake qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          xvfb xauth xdotool imagemagick fonts-dejavu-core util-linux dpkg-dev file clang-format git
          locales systemd openbox x11-utils)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
if [ ${#missing[@]} -gt 0 ]; then
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The tests read numbers under a locale whose decimal separator is ",".
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

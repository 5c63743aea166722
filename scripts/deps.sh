#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build and the tests need, when any is missing; further
# packages a script needs besides (deps.sh PACKAGE...) come with them. Says so in one line, with
# apt's own output in build/logs/apt.log; says nothing when everything is there.
set -euo pipefail
here=$(dirname "$0")
source "$here/steps.sh"
packages=(build-essential cmake qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          xvfb xauth xdotool imagemagick fonts-dejavu-core util-linux dpkg-dev file clang-format git
          lintian desktop-file-utils appstream man-db gzip locales systemd openbox x11-utils
          libx11-dev libxcb1-dev tzdata weston qt6-wayland dbus-daemon at-spi2-core python3-pyatspi
          python3 fuse fusefat dosfstools qt6-translations-l10n gettext "$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
install() {
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "$@"
}
if [ ${#missing[@]} -gt 0 ]; then
    [ "$(id -u)" -eq 0 ] || sudo -v  # asks for the password here, not behind the step's line
    step apt "Installing ${#missing[@]} missing packages" install "${missing[@]}"
fi
"$here/locales.sh"

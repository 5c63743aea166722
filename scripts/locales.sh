#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Generates the locales the clock's tests read their date and time texts in, where missing.
# Needs root (or sudo) and the locales package; says why and goes on where it cannot.
set -euo pipefail
wanted=(C.UTF-8 en_US.UTF-8 de_DE.UTF-8 fa_IR.UTF-8 ja_JP.UTF-8)
have() {  # locale -a spells UTF-8 as utf8
    local normal
    normal=$(echo "$1" | sed 's/UTF-8/utf8/')
    locale -a 2>/dev/null | grep -qx -e "$1" -e "$normal"
}
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
for name in "${wanted[@]}"; do
    have "$name" && continue
    if ! command -v localedef >/dev/null; then
        echo "locales.sh: no localedef; the tests in $name are skipped" >&2
        continue
    fi
    if ! $SUDO localedef -i "${name%%.*}" -f UTF-8 "$name" 2>/dev/null; then
        echo "locales.sh: $name could not be generated; its tests are skipped" >&2
    fi
done

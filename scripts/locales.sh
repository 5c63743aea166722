#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Generates the locales the tests read their texts in, where missing. Needs root (or sudo) and
# the locales package; says why and goes on where it cannot.
set -euo pipefail
source "$(dirname "$0")/steps.sh"
wanted=(C.UTF-8 en_US.UTF-8 de_DE.UTF-8 en_IN.UTF-8 nb_NO.UTF-8 fa_IR.UTF-8 ja_JP.UTF-8 el_GR.UTF-8)
have() {  # locale -a spells UTF-8 as utf8
    local normal
    normal=$(echo "$1" | sed 's/UTF-8/utf8/')
    locale -a 2>/dev/null | grep -qx -e "$1" -e "$normal"
}
missing=()
for name in "${wanted[@]}"; do have "$name" || missing+=("$name"); done
[ ${#missing[@]} -gt 0 ] || exit 0
if ! command -v localedef >/dev/null; then
    echo "locales.sh: no localedef; the tests in ${missing[*]} are skipped" >&2
    exit 0
fi
generate() {
    local sudo=() name
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    for name in "$@"; do
        "${sudo[@]}" localedef -i "${name%%.*}" -f UTF-8 "$name" || true
    done
}
step locales "Generating the locales ${missing[*]}" generate "${missing[@]}"
for name in "${missing[@]}"; do
    have "$name" || echo "locales.sh: $name could not be generated; its tests are skipped" >&2
done

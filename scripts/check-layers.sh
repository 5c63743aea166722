#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming the include, when a file under src/ includes a header of a higher layer.
# The layers, lowest first: platform, model, settings, housekeeping, driver, ui, app; each may
# include its own headers and those of the layers below it. The help viewer stands apart, on the
# platform layer (it asks whether there is a display) and, of ui, on ui/DesktopIdentity.h alone,
# which names it to the desktop as it names tarvex. A view sees the commands and models of its
# own window, never the whole program: in src/ui only Views.cpp, which composes the
# windows, includes driver/Program.h.
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A allowed=(
    [platform]="platform"
    [model]="model"
    [settings]="settings model platform"
    [housekeeping]="housekeeping settings model platform"
    [driver]="driver housekeeping settings model platform"
    [ui]="ui driver housekeeping settings model platform"
    [app]="app ui driver housekeeping settings model platform"
    [helpviewer]="helpviewer platform"
)
status=0
for layer in "${!allowed[@]}"; do
    while IFS= read -r hit; do
        file=${hit%%:*}
        [ "$layer" = helpviewer ] && [[ $hit == *'#include "ui/DesktopIdentity.h"' ]] && continue
        included=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$hit")
        if ! grep -qw -- "$included" <<<"${allowed[$layer]}"; then
            echo "check-layers.sh: $file includes a header of $included, above $layer" >&2
            status=1
        fi
    done < <(grep -rHE '^#include "[^/"]+/' "src/$layer" || true)
done
while IFS= read -r file; do
    echo "check-layers.sh: $file includes driver/Program.h; give the view its commands" >&2
    status=1
done < <(grep -rlE '^#include "driver/Program.h"' src/ui | grep -v '^src/ui/Views.cpp$' || true)
exit $status

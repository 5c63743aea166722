#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming the include, when a file under src/ includes a header of a higher layer.
# The layers, lowest first: platform, settings, model, housekeeping, driver, ui, app; each may
# include its own headers and those of the layers below it. Every window's model lives in
# src/model: elsewhere no class notifies changes of its own (derives from Observable) or keeps
# a window's shown, enabled and minimized state (a WindowState member). The help viewer stands apart, on the
# platform layer (it asks whether there is a display) and, of ui, on ui/DesktopIdentity.h and
# ui/QtTranslations.h alone, which name it to the desktop and give Qt's texts in the user's
# language as for tarvex. A view sees the commands and models of its
# own window, never the whole program: in src/ui only Views.cpp, which composes the
# windows, includes driver/Program.h. Above the platform every file operation goes through the
# FileSystem object the program hands down: only src/platform includes platform/SystemFiles.h,
# the system's file operations it is made of.
#
# A process holds one copy of the core (everything below the windows): the windows' module takes
# the program's. Without arguments the module's build rule is checked for it; with
#   check-layers.sh --one-core MODULE CORE_LIBRARY...
# (as the test suite runs it on the built files) the module is checked to define none of the
# functions and data the core libraries define, also after the source checks.
set -euo pipefail
cd "$(dirname "$0")/.."
one_core() {
    local module=$1
    shift
    local file
    for file in "$module" "$@"; do
        [ -f "$file" ] || { echo "check-layers.sh: $file is missing" >&2; return 1; }
    done
    local duplicated
    # Strong definitions only: inline functions and templates are weak (on Windows each in a
    # COMDAT section of its own, named SECTION$SYMBOL), and each object that uses one may carry
    # its own copy. A Windows module's stubs for the functions it imports (each beside its
    # __imp_ pointer) are no copies, nor are the .refptr pointers of MinGW's objects.
    duplicated=$(comm -12 \
        <(nm --defined-only "$module" | awk '
            NF == 3 && $3 ~ /^__imp_/ { imported[substr($3, 7)] = 1 }
            NF == 3 && $2 ~ /^[TtDdBbRr]$/ && $3 !~ /^\.refptr\./ { defined[$3] = 1 }
            END { for (name in defined) if (!(name in imported)) print name }' | sort -u) \
        <(nm -f sysv --defined-only "$@" 2>/dev/null | awk -F '|' '
            { gsub(/ /, "", $3) }
            NF >= 7 && $3 ~ /^[TDBR]$/ && $7 !~ /\$/ { print $1 }' | sort -u))
    if [ -n "$duplicated" ]; then
        echo "check-layers.sh: $module holds its own copy of the core, for example:" >&2
        head -n 5 <<<"$duplicated" | c++filt | sed 's/^/    /' >&2
        return 1
    fi
    # A Windows module takes the C++ runtime from the program as well, where its core lies: with
    # a runtime DLL of its own, two runtimes would meet in every call into the core.
    local runtime
    runtime=$(objdump -p "$module" | awk '/DLL Name:/ {print $3}' |
        grep -iE '^(libstdc\+\+|libgcc_s|libwinpthread)' || true)
    if [ -n "$runtime" ]; then
        echo "check-layers.sh: $module takes its C++ runtime from $(tr '\n' ' ' <<<"$runtime")" \
            "instead of from the program" >&2
        return 1
    fi
}
if [ "${1:-}" = --one-core ]; then
    shift
    one_core "$@"
    exit
fi
declare -A allowed=(
    [platform]="platform"
    [settings]="settings platform"
    [model]="model settings platform"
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
        [ "$layer" = helpviewer ] && [[ $hit == *'#include "ui/'@(DesktopIdentity|QtTranslations)'.h"' ]] &&
            continue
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
while IFS= read -r file; do
    echo "check-layers.sh: $file includes platform/SystemFiles.h; go through a FileSystem" >&2
    status=1
done < <(grep -rlE '^#include "platform/SystemFiles.h"' src | grep -v '^src/platform/' || true)
model_class='^(class|struct) [^;]*[:,] *(public |protected |private )?(tarvex::)?Observable\b'
model_base='^ +([:,] *)?(public |protected |private )?(tarvex::)?Observable\b *[,{]?$'
window_member='^ +(tarvex::)?WindowState +[A-Za-z_]+ *(\{[^}]*\})?;'
while IFS= read -r hit; do
    echo "check-layers.sh: ${hit%%:*}: a window's model, which belongs in src/model" >&2
    status=1
done < <(grep -rHE "$model_class|$model_base|$window_member" src | grep -v '^src/model/' || true)
if ! grep -q 'TARVEX_CORE_FROM_PROGRAM ON' src/app/CMakeLists.txt; then
    echo "check-layers.sh: the windows' module must take the core from the program (TARVEX_CORE_FROM_PROGRAM)" >&2
    status=1
fi
exit $status

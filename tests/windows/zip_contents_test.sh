#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The zip is unpacked into a terminal program's folder, beside the terminal's own files: every
# name it puts there is TARVEX's own, so that it replaces no file of another program (a Qt
# terminal's Qt6Core.dll, a LICENSE.txt). tarvex.exe links no Qt and no compiler runtime library;
# everything else lies in the folder tarvex-gui, which holds every library that the windows'
# module, the help viewer and the Qt plugins import, besides the system's own and the program,
# from which the module takes the core and the C++ runtime.
#   zip_contents_test.sh ZIP OBJDUMP
set -euo pipefail
zip=$1 objdump=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
folders=("$work"/*/)
[ "${#folders[@]}" -eq 1 ] || fail "the zip holds not exactly one folder"
top=${folders[0]%/}

# What lands in the terminal's folder.
names=$(cd "$top" && ls -A)
expected=$'TARVEX-LICENSE.txt\nTARVEX-README.txt\ntarvex-gui\ntarvex.de.hlp\ntarvex.exe\ntarvex.hlp'
[ "$(LC_ALL=C sort <<<"$names")" = "$expected" ] ||
    fail "the zip puts these names into the terminal's folder: $(tr '\n' ' ' <<<"$names")"

# imports FILE: the DLLs a program or library imports, in lower case.
imports() { "$objdump" -p "$1" | awk '/DLL Name:/ { print tolower($3) }'; }
# The system's own libraries, which every Windows has.
system_dll='^(kernel32|user32|gdi32|gdi32full|advapi32|shell32|shlwapi|ole32|oleaut32|comdlg32|comctl32|imm32|winmm|ws2_32|version|dwmapi|shcore|uxtheme|netapi32|userenv|mpr|authz|setupapi|wtsapi32|d3d9|d3d11|d3d12|dxgi|dcomp|msvcrt|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$'
for dll in $(imports "$top/tarvex.exe"); do
    [[ $dll =~ $system_dll ]] || fail "tarvex.exe imports $dll, which is no library of the system"
done

gui="$top/tarvex-gui"
for file in tarvex-gui.dll tarvex-help.exe qt6core.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll; do
    found=$(cd "$gui" && find . -ipath "./$file" | head -n 1)
    [ -n "$found" ] || fail "tarvex-gui holds no $file"
done
# The windows' module takes the core and the C++ runtime from tarvex.exe, a folder above it,
# which the system finds as the program already running; it has no runtime library of its own.
module=$(cd "$gui" && find . -maxdepth 1 -iname tarvex-gui.dll)
module_imports=$(imports "$gui/$module")
grep -qxF tarvex.exe <<<"$module_imports" || fail "tarvex-gui.dll imports nothing of tarvex.exe"
! grep -E '^(libstdc\+\+|libgcc_s|libwinpthread)' <<<"$module_imports" ||
    fail "tarvex-gui.dll imports a C++ runtime library of its own"
shipped=$(cd "$gui" && ls | tr '[:upper:]' '[:lower:]')
while IFS= read -r -d '' file; do
    for dll in $(imports "$file"); do
        [[ $dll =~ $system_dll ]] || grep -qxF "$dll" <<<"$shipped" ||
            { [ "$file" -ef "$gui/$module" ] && [ "$dll" = tarvex.exe ]; } ||
            fail "${file#"$gui/"} imports $dll, which tarvex-gui does not hold"
    done
done < <(find "$gui" \( -iname '*.dll' -o -iname '*.exe' \) -print0)
echo "the zip's names are TARVEX's own; tarvex-gui holds what its libraries import, the" \
    "windows' module takes its core and runtime from tarvex.exe"

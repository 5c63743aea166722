#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the module-definition file with which tarvex.exe shows the C++ runtime it carries (the
# static libstdc++, the unwinder, winpthreads) to the windows' module, so that a process holds one
# runtime as it holds one core: the module takes both from the program.
#   runtime-exports.sh NM OUTPUT ARCHIVE...
# Every global function and datum the archives define, data marked DATA; left out are the
# members built for a DLL's winpthreads (libstdc++'s compatibility condition variable, which a
# static link never takes), as the program could not link them.
set -euo pipefail
nm=$1 output=$2
shift 2
for archive in "$@"; do
    # An archive member without symbols is no fault.
    "$nm" -A -g "$archive" 2> >(grep -v ': no symbols$' >&2)
done | awk '
    { split($1, where, ":"); member = where[1] ":" where[2] }
    $2 == "U" && $3 ~ /^__imp_pthread_/ { unusable[member] = 1 }
    NF == 3 && $2 ~ /^[TDBR]$/ { defined[member] = defined[member] $2 " " $3 "\n" }
    END { for (m in defined) if (!(m in unusable)) printf "%s", defined[m] }' |
    LC_ALL=C sort -u -k2,2 |
    awk 'BEGIN { print "EXPORTS" }
         $1 == "T" { print "    " $2; next }
         { print "    " $2 " DATA" }' >"$output.new"
mv "$output.new" "$output"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds TARVEX, makes a demo terminal directory and starts TARVEX there: in its window when a
# display is available; otherwise as a hidden run with every pass on, then shows what it did.
# One line per step; the tools' output is in build/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/steps.sh
source scripts/tarvex-ini.sh
./scripts/deps.sh
step run-configure "Configuring the release build (build/run)" \
    cmake -S . -B build/run -DCMAKE_BUILD_TYPE=Release -DTARVEX_BUILD_TESTS=OFF
step run-build "Building TARVEX" cmake --build build/run -j "$(nproc)"

demo="$root/demo/terminal"
rm -rf "$root/demo"
mkdir -p "$demo/7decode" "$demo/7plusold" "$demo/mail/receive" "$root/demo/archive"
ln -s "$root/build/run/bin/tarvex" "$demo/tarvex"
ln -s "$root/build/run/help/tarvex.hlp" "$demo/tarvex.hlp"
ln -s "$root/build/run/help/tarvex.de.hlp" "$demo/tarvex.de.hlp"

# put FILE DAYS-OLD TEXT
put() {
    printf '%b' "$3" > "$1"
    touch -d "$2 days ago" "$1"
}
for n in 01 02 03; do put "$demo/7decode/qslcard.p$n" 120 "go_7+. part $n of qslcard.7pl\r\n"; done
put "$demo/7decode/antenna.7pl" 3 "go_7+. antenna.7pl\r\n"
put "$demo/7decode/logbook.err" 95 "7PLUS error report for logbook\r\n"
put "$demo/7decode/packet.zip" 0 "PK rebuilt archive\r\n"
put "$demo/7decode/tnc-tool.exe" 2 "MZ rebuilt program\r\n"
put "$demo/7decode/packet.inf" 1 "7PLUS information file for packet.zip\r\nFrom: DL1ABC\r\nSize: 20 bytes\r\n"
put "$demo/7decode/qslcard.inf" 40 "7PLUS information file for qslcard\r\n"
for n in 01 02; do put "$demo/7plusold/beacon.p$n" 5 "decoded part $n\r\n"; done
put "$demo/7plusold/map.7pl" 1 "decoded part\r\n"

# A window run has every pass on but the conversion of information files; a hidden run has all.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    runmode=2 info2message=0
else
    runmode=0 info2message=1
fi
write_tarvex_ini "$demo" RunMode="$runmode" MovedPath="$root/demo/archive" \
    Info2Message="$info2message" KillInfo=1 KillUnDecoded=1 KillDecoded=1 MoveArchives=1

# names_in FOLDER: the names of what a folder holds, on one line.
names_in() { (cd "$1" && ls | tr '\n' ' ' | sed 's/ $//'); }

echo "Demo terminal directory: $demo"
echo "Before, with each file's age:"
for folder in 7decode 7plusold; do
    (cd "$demo/$folder" && for f in *; do
        days=$((($(date +%s) - $(stat -c %Y "$f")) / 86400))
        echo "  $folder/$f, $days day$([ "$days" = 1 ] || echo s) old"
    done)
done
if [ "$runmode" = 2 ]; then
    echo "Starting TARVEX in its window (run mode 2); close it with its Close button."
    exec "$demo/tarvex"
fi

echo "No display: a hidden run (run mode 0) with every pass switched on."
echo "What it would do, from tarvex --dry-run:"
"$demo/tarvex" --dry-run | sed 's/^/  /'
"$demo/tarvex"
echo "After:"
echo "  left in 7decode: $(names_in "$demo/7decode")"
echo "  left in 7plusold: $(names_in "$demo/7plusold")"
echo "  moved into the archive folder: $(names_in "$root/demo/archive")"
echo "  messages left in mail/receive: $(names_in "$demo/mail/receive")"
last=$(ls "$demo/mail/receive" | tail -n 1)
if [ -n "$last" ]; then
    echo "--- $last, the last of them ---"
    tr -d '\r' < "$demo/mail/receive/$last"
fi

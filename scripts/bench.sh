#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Benchmarks TARVEX at scale, side by side with what a user would otherwise run and with the
# least the work can cost, and prints a table of ratios, each with its goal and PASS or MISS.
#
#   scripts/bench.sh              build (Release, build/bench), make the folders, run, report
#   scripts/bench.sh --profile    the same, then profile the program with perf (installed if
#                                 missing) and leave the reports in build/bench/profiles
#
# Installs what it needs with apt-get when it is missing. Every benchmark makes its own folders
# (1,000, 10,000 and 100,000 parts, matching and other names, several ages) in a temporary
# folder (under TMPDIR) and removes them at the end. Commands compared with each other run turn
# about, each run on a freshly made folder, and the medians are compared. Exits 1 when a goal
# is missed. Takes a few minutes; the 100,000-file deletions take most of it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
profile=0
[ "${1:-}" = "--profile" ] && profile=1

# ---- What it needs ---------------------------------------------------------------------------
./scripts/deps.sh
needed=()
[ -x /usr/bin/time ] || needed+=(time)
[ "$profile" = 1 ] && ! command -v perf >/dev/null && needed+=(linux-perf)
if [ ${#needed[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${needed[@]}"
fi

# ---- Build -----------------------------------------------------------------------------------
build="$root/build/bench"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARVEX_BUILD_BENCH=ON -DTARVEX_BUILD_TESTS=OFF \
    >/dev/null
cmake --build "$build" -j "$(nproc)" --target tarvex bench_runner bench_make_workload floor_delete \
    minimal_qt bench_scan bench_pass bench_listing bench_memory >/dev/null
bin="$build/bench"
tarvex="$build/bin/tarvex"

# ---- The folders -----------------------------------------------------------------------------
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvex-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
results="$work/results.txt"
: >"$results"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
split_patterns=('*.7*' '*.p*' '*.err' '*.cor')
sizes=(1000 10000 100000)

# terminal DIR RUNMODE INFO2MESSAGE KILLUNDECODED: a terminal directory with the program in it.
terminal() {
    mkdir -p "$1/7decode" "$1/7plusold" "$1/mail/receive" "$work/archive"
    ln -sf "$tarvex" "$1/tarvex"
    printf '[Options]\r\nYourCall=DL1ABC\r\nRunMode=%s\r\n[Files Options]\r\nInfoPattern=*.inf\r\nArchPattern=*.a*;*.zip;*.exe\r\nSplitPattern=*.7*;*.p*;*.err;*.cor\r\nMovedPath=%s\r\n[Kill Options]\r\nInfo2Message=%s\r\nKillInfo=0\r\nKillUnDecoded=%s\r\nKillDecoded=0\r\nMoveArchives=0\r\n[Kill Times]\r\nKillInfoTime=7\r\nKillUnDecTime=90\r\nKillDecodedTime=3\r\n' \
        "$2" "$work/archive" "$3" "$4" >"$1/Tarvex.ini"
}

# Folders that are only read: a terminal per size for the scans, the listing and the memory,
# and the list of names that deleting the old parts must leave.
echo "Making the benchmark folders in $work ..."
terminal "$work/static-0" 2 0 0
for n in "${sizes[@]}"; do
    terminal "$work/static-$n" 2 0 0
    rmdir "$work/static-$n/7decode"
    "$bin/bench_make_workload" "$work/static-$n/7decode" "$n" "$work/left-$n.unsorted"
    LC_ALL=C sort "$work/left-$n.unsorted" >"$work/left-$n"
done
sync

bench_runner() { "$bin/bench_runner" "$@" | tee -a "$results"; }

# ---- 1 and 7: deleting old parts, TARVEX (run mode 0, pass 4 only) against find and the floor --
# All work in the same terminal directory, made afresh before every run. bench_pass is the same
# pass inside the program, timed without the program's start and end, for the growth per file.
for n in "${sizes[@]}"; do
    echo "Age deletion, $n parts ..."
    t="$work/delete-$n"
    terminal "$t" 0 0 1
    prepare="rm -rf '$t/7decode' && rm -f '$t'/mail/receive/* && '$bin/bench_make_workload' '$t/7decode' $n /dev/null && sync"
    check="ls -A '$t/7decode' | LC_ALL=C sort | cmp -s - '$work/left-$n'"
    iname="( -iname ${split_patterns[0]} -o -iname ${split_patterns[1]} -o -iname ${split_patterns[2]} -o -iname ${split_patterns[3]} )"
    case $n in 1000) rounds=15 ;; 10000) rounds=9 ;; *) rounds=5 ;; esac
    extra=()
    if [ "$n" = 1000 ]; then
        # The same run over an empty folder: what the program costs before the first file.
        terminal "$work/delete-0" 0 0 1
        extra=(--prepare "rm -f '$work/delete-0'/mail/receive/*" --run tarvex_delete_0 "$work/delete-0/tarvex")
    elif [ "$n" = 100000 ]; then
        # The same pass with the window shown, minimized, in run mode 3 ("Run Iconic and Exit").
        s="$work/delete-iconic"
        terminal "$s" 3 0 1
        extra=(--prepare "${prepare//$t/$s}" --check "${check//$t/$s}" --run "tarvex_iconic_delete_$n" "$s/tarvex")
    fi
    bench_runner --rounds "$rounds" --warmup 1 "${extra[@]}" \
        --prepare "$prepare" --check "$check" --run "tarvex_delete_$n" "$t/tarvex" \
        --prepare "$prepare" --check "$check" --inner --run "tarvex_pass_$n" "$bin/bench_pass $t 90" \
        --prepare "$prepare" --check "$check" \
        --run "find_delete_$n" "find $t/7decode -maxdepth 1 -type f $iname -mtime +90 -delete" \
        --prepare "$prepare" --check "$check" \
        --run "floor_delete_$n" "$bin/floor_delete $t/7decode 90 ${split_patterns[*]}"
done

# ---- 2 and 7: the scan against reading the folder and matching the names ----------------------
for n in "${sizes[@]}"; do
    echo "Scan, $n parts ..."
    case $n in 1000) rounds=51 ;; 10000) rounds=21 ;; *) rounds=11 ;; esac
    "$bin/bench_scan" "$work/static-$n/7decode" "$rounds" | tee -a "$results"
done

# ---- 3: the main window's list of 100,000 entries against plain Qt lists ----------------------
echo "Listing ..."
"$bin/bench_listing" "$work/static-100000" 9 | tee -a "$results"

# ---- 4: start-up with nothing to do against a minimal Qt Widgets program ----------------------
echo "Start-up ..."
terminal "$work/idle" 0 0 0
bench_runner --rounds 21 --warmup 3 --run tarvex_idle "$work/idle/tarvex" \
    --run minimal_qt "$bin/minimal_qt"

# ---- 5: peak resident memory with 100,000 entries listed, less that with none ------------------
echo "Memory ..."
for round in 1 2 3; do
    for n in 0 100000; do
        /usr/bin/time -f "%M" -o "$work/rss" "$bin/bench_memory" "$work/static-$n" >/dev/null
        echo "$n $(cat "$work/rss")" >>"$work/memory"
    done
done
for n in 0 100000; do
    awk -v n="$n" '$1 == n { print $2 }' "$work/memory" | sort -n | sed -n 2p |
        awk -v n="$n" '{ printf "RESULT memory_kb_%s %s 0 %s %s 3\n", n, $1, $1, $1 }'
done | tee -a "$results"

# ---- 6: ten information files into messages, CPU time per message ------------------------------
echo "Information messages (about ten seconds a run) ..."
i="$work/info"
terminal "$i" 0 1 0
for line in "7PLUS information file" "From: DL1ABC" "Subject: qslcard.7pl" "Parts: 12" \
    "Size: 45312 bytes" "  indented line" "last line"; do printf '%s\r\n' "$line"; done >"$work/info.inf"
bench_runner --rounds 3 \
    --prepare "rm -f '$i'/mail/receive/* && for k in 0 1 2 3 4 5 6 7 8 9; do cp '$work/info.inf' '$i/7decode/info'\$k.inf; done" \
    --check "test \$(ls '$i/mail/receive' | wc -l) -eq 10 && test -z \"\$(ls -A '$i/7decode')\"" \
    --run info_messages_10 "$i/tarvex"

# ---- Profiles, when asked for ------------------------------------------------------------------
if [ "$profile" = 1 ]; then
    profiles="$build/profiles"
    mkdir -p "$profiles"
    t="$work/delete-100000"
    rm -rf "$t/7decode" && rm -f "$t"/mail/receive/* && "$bin/bench_make_workload" "$t/7decode" 100000 /dev/null && sync
    # record_profile NAME COMMAND...: a call-graph profile and its report, or a word why there is none.
    record_profile() {
        local name=$1
        shift
        if perf record -g -o "$profiles/$name.data" "$@" >/dev/null 2>"$profiles/$name.log"; then
            perf report -i "$profiles/$name.data" --no-children --percent-limit 1 --stdio \
                >"$profiles/$name.txt" 2>/dev/null
            echo "Profile: $profiles/$name.txt"
        else
            echo "No profile of $name: perf could not record (see $profiles/$name.log)"
        fi
    }
    record_profile delete "$t/tarvex"
    record_profile scan "$bin/bench_scan" "$work/static-100000/7decode" 11
fi

# ---- The table -------------------------------------------------------------------------------
cp "$results" "$build/bench-results.txt"
echo
echo "Machine: $(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores," \
    "$(awk '/^MemTotal:/ { printf "%.0f", $2 / 1048576 }' /proc/meminfo) GiB, kernel $(uname -r)," \
    "temporary folder on $(df -T "$work" | awk 'NR == 2 { print $2 }')"
echo
awk -v sizes="${sizes[*]}" '
    $1 == "RESULT" { wall[$2] = $3; cpu[$2] = $4 }
    function ms(name) { return sprintf("%.1f ms", wall[name]) }
    function verdict(ratio, goal) { if (ratio <= goal + 0) return "PASS"; missed = 1; return "MISS" }
    function row(what, ours, against, ratio, goal,    result) {
        result = goal == "" ? "info" : verdict(ratio, goal)
        printf "| %s | %s | %s | %.2f | %s | %s |\n", what, ours, against, ratio,
            goal == "" ? "-" : "<= " goal, result
    }
    function perFile(name, n, empty) { return (wall[name] - wall[empty]) / n }
    END {
        print "| Benchmark | TARVEX | Against | Ratio or value | Goal | Result |"
        print "|---|---|---|---|---|---|"
        split(sizes, n, " ")
        for (k = 1; k <= 3; ++k) {
            big = n[k] == 100000
            row("1 Age deletion, " n[k] " parts, vs find", ms("tarvex_delete_" n[k]),
                "find " ms("find_delete_" n[k]), wall["tarvex_delete_" n[k]] / wall["find_delete_" n[k]],
                big ? "1.00" : "")
            row("1 Age deletion, " n[k] " parts, vs floor", ms("tarvex_delete_" n[k]),
                "floor " ms("floor_delete_" n[k]), wall["tarvex_delete_" n[k]] / wall["floor_delete_" n[k]],
                big ? "1.30" : "")
        }
        row("1 Age deletion, 100000 parts, window shown (run mode 3), vs find",
            ms("tarvex_iconic_delete_100000"), "find " ms("find_delete_100000"),
            wall["tarvex_iconic_delete_100000"] / wall["find_delete_100000"], "")
        for (k = 1; k <= 3; ++k)
            row("2 Scan, " n[k] " parts, vs reading and matching", ms("scan_" n[k]),
                "floor " ms("scan_floor_" n[k]), wall["scan_" n[k]] / wall["scan_floor_" n[k]],
                n[k] == 100000 ? "1.50" : "")
        row("3 Listing of 100000 shown, vs plain QListView", ms("listing_fill_100000"),
            "plain " ms("listing_fill_plain_100000"),
            wall["listing_fill_100000"] / wall["listing_fill_plain_100000"], "1.20")
        row("3 Listing scrolled to the end, vs plain QListView", ms("listing_scroll_100000"),
            "plain " ms("listing_scroll_plain_100000"),
            wall["listing_scroll_100000"] / wall["listing_scroll_plain_100000"], "1.20")
        row("3 Listing shown, vs QListView with uniform rows", ms("listing_fill_100000"),
            "uniform " ms("listing_fill_uniform_100000"),
            wall["listing_fill_100000"] / wall["listing_fill_uniform_100000"], "")
        row("3 Listing scrolled, vs QListView with uniform rows", ms("listing_scroll_100000"),
            "uniform " ms("listing_scroll_uniform_100000"),
            wall["listing_scroll_100000"] / wall["listing_scroll_uniform_100000"], "")
        row("4 Start-up with nothing to do, vs minimal Qt", ms("tarvex_idle"),
            "minimal " ms("minimal_qt"), wall["tarvex_idle"] / wall["minimal_qt"], "1.30")
        bytes = (wall["memory_kb_100000"] - wall["memory_kb_0"]) * 1024 / 100000
        row("5 Memory per listed entry, bytes (100000 vs none)",
            sprintf("%d KB", wall["memory_kb_100000"]), sprintf("%d KB", wall["memory_kb_0"]),
            bytes, "400")
        row("6 CPU per information message, ms (wall " sprintf("%.1f s", wall["info_messages_10"] / 1000) ")",
            sprintf("%.1f ms CPU", cpu["info_messages_10"]), "10 messages",
            cpu["info_messages_10"] / 10, "10")
        first = wall["tarvex_pass_1000"] / 1000
        last = wall["tarvex_pass_100000"] / 100000
        row("7 Growth of the deletion pass per file, 1000 to 100000",
            sprintf("%.2f us", last * 1000), sprintf("%.2f us", first * 1000), last / first, "1.50")
        first = perFile("tarvex_delete_1000", 1000, "tarvex_delete_0")
        last = perFile("tarvex_delete_100000", 100000, "tarvex_delete_0")
        row("7 Growth of the whole run per file, less the run over an empty folder",
            sprintf("%.2f us", last * 1000), sprintf("%.2f us", first * 1000), last / first, "")
        first = wall["scan_1000"] / 1000
        last = wall["scan_100000"] / 100000
        row("7 Growth of scan time per file, 1000 to 100000",
            sprintf("%.3f us", last * 1000), sprintf("%.3f us", first * 1000), last / first, "1.50")
        exit missed
    }' "$results" | tee "$build/bench-table.md"

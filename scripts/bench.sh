#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Benchmarks TARVEX at scale, side by side with what a user would otherwise run and with the
# least the work can cost, and prints a table of ratios, each with its goal and PASS or MISS.
#
#   scripts/bench.sh              build (Release, build/bench), make the folders, run, report
#   scripts/bench.sh --large      the same with the 1,000,000-file rows as well (deletion, scan,
#                                 memory, listing, growth); about 25 minutes more and 1 GB of disk
#   scripts/bench.sh --profile    then profile the program with perf (installed if missing)
#                                 and leave the reports in build/bench/profiles
#
# Installs what it needs with apt-get when it is missing (liburing for the io_uring floor). One line per step; the tools' output is
# in build/logs/, the raw figures in build/bench/bench-results.txt. Every benchmark makes its own folders
# (1,000, 10,000 and 100,000 parts, with --large also 1,000,000; matching and other names,
# several ages) in a temporary folder (under TMPDIR) and removes them at the end. Commands
# compared with each other run turn about, each run on a freshly made folder, and the medians
# are compared. Exits 1 when a goal is missed. Takes about fifteen minutes; the 100,000-file
# deletions take most of it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/steps.sh
source scripts/tarvex-ini.sh
profile=0
large=0
for option in "$@"; do
    case $option in
        --profile) profile=1 ;;
        --large) large=1 ;;
        *)
            echo "usage: scripts/bench.sh [--large] [--profile]" >&2
            exit 2
            ;;
    esac
done

# ---- What it needs ---------------------------------------------------------------------------
needed=(time liburing-dev pkg-config)
[ "$profile" = 1 ] && needed+=(linux-perf)
./scripts/deps.sh "${needed[@]}"

# ---- Build -----------------------------------------------------------------------------------
build="$root/build/bench"
step bench-configure "Configuring the benchmark build ($(shown_path "$build"))" \
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARVEX_BUILD_BENCH=ON -DTARVEX_BUILD_TESTS=OFF
step bench-build "Building TARVEX and the benchmarks" \
    cmake --build "$build" -j "$(nproc)" --target tarvex bench_runner bench_make_workload \
    floor_delete minimal_qt minimal_qtcore bench_scan bench_pass bench_listing bench_memory
bin="$build/bench"
tarvex="$build/bin/tarvex"

# ---- The folders -----------------------------------------------------------------------------
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvex-bench.XXXXXX")
at_exit 'rm -rf "$work"'
results="$work/results.txt"
: >"$results"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
split_patterns=('*.7*' '*.p*' '*.err' '*.cor')
sizes=(1000 10000 100000)
[ "$large" = 1 ] && sizes+=(1000000)
largest=${sizes[-1]}

# terminal DIR RUNMODE INFO2MESSAGE KILLUNDECODED: a terminal directory with the program in it.
terminal() {
    mkdir -p "$1/7decode" "$1/7plusold" "$1/mail/receive" "$work/archive"
    ln -sf "$tarvex" "$1/tarvex"
    write_tarvex_ini "$1" RunMode="$2" MovedPath="$work/archive" Info2Message="$3" KillUnDecoded="$4"
}

# Folders that are only read: a terminal per size for the scans, the listing and the memory,
# and the list of names that deleting the old parts must leave.
make_folders() {
    terminal "$work/static-0" 2 0 0
    for n in "${sizes[@]}"; do
        terminal "$work/static-$n" 2 0 0
        rmdir "$work/static-$n/7decode"
        "$bin/bench_make_workload" "$work/static-$n/7decode" "$n" "$work/left-$n.unsorted"
        LC_ALL=C sort "$work/left-$n.unsorted" >"$work/left-$n"
    done
    sync
}
step bench-folders "Making the benchmark folders in $work" make_folders

bench_runner() { "$bin/bench_runner" "$@" | tee -a "$results"; }

# ---- 1 and 7: deleting old parts, TARVEX (run mode 0, pass 4 only) against find and the floor --
# All work in the same terminal directory, made afresh before every run. bench_pass is the same
# pass inside the program, timed without the program's start and end, for the growth per file.
bench_delete() {
    local n=$1
    t="$work/delete-$n"
    terminal "$t" 0 0 1
    prepare="rm -rf '$t/7decode' && rm -f '$t'/mail/receive/* && '$bin/bench_make_workload' '$t/7decode' $n /dev/null && sync"
    left="ls -A '$t/7decode' | LC_ALL=C sort | cmp -s - '$work/left-$n'"
    iname="( -iname ${split_patterns[0]} -o -iname ${split_patterns[1]} -o -iname ${split_patterns[2]} -o -iname ${split_patterns[3]} )"
    # A million files take half a minute to make and ten seconds to delete: three rounds, no
    # warm-up (the first round's folder is as cold as every other's).
    warmup=1
    case $n in 1000) rounds=15 ;; 10000) rounds=9 ;; 100000) rounds=9 ;; *) rounds=3 warmup=0 ;; esac
    extra=()
    if [ "$n" = 1000 ]; then
        # The same run over an empty folder: what the program costs before the first file.
        terminal "$work/delete-0" 0 0 1
        extra=(--prepare "rm -f '$work/delete-0'/mail/receive/*" --run tarvex_delete_0 "$work/delete-0/tarvex")
    elif [ "$n" = 100000 ]; then
        # The same pass with the window shown, minimized, in run mode 3 ("Run Iconic and Exit").
        s="$work/delete-iconic"
        terminal "$s" 3 0 1
        extra=(--prepare "${prepare//$t/$s}" --check "${left//$t/$s}" --run "tarvex_iconic_delete_$n" "$s/tarvex")
    fi
    if [ "$n" = 100000 ]; then
        # What the floor's variants cost, for the performance page: each of the program's two
        # rules alone (name order, the synced report), unlinks alone on one and on four threads
        # after one thread's stats, and the kernel's calls in io_uring batches.
        local variant
        for variant in "named:--list-order" "synced:--sync" "stat_first_threads1:--stat-first" \
            "stat_first_threads4:--stat-first --threads 4" "uring64:--uring 64" "uring1024:--uring 1024"; do
            extra+=(--prepare "$prepare" --check "$left" --run "floor_${variant%%:*}_delete_$n"
                "$bin/floor_delete ${variant#*:} $t/7decode 90 ${split_patterns[*]}")
        done
    fi
    if [ "$n" -ge 100000 ]; then
        # The floor on two, three and four threads: the deletion pass shares its work so.
        for threads in 2 3 4; do
            extra+=(--prepare "$prepare" --check "$left" --run "floor_threads${threads}_delete_$n"
                "$bin/floor_delete --threads $threads $t/7decode 90 ${split_patterns[*]}")
        done
    fi
    bench_runner --rounds "$rounds" --warmup "$warmup" "${extra[@]}" \
        --prepare "$prepare" --check "$left" --run "tarvex_delete_$n" "$t/tarvex" \
        --prepare "$prepare" --check "$left" --inner --run "tarvex_pass_$n" "$bin/bench_pass $t 90" \
        --prepare "$prepare" --check "$left" \
        --run "find_delete_$n" "find $t/7decode -maxdepth 1 -type f $iname -mtime +90 -delete" \
        --prepare "$prepare" --check "$left" \
        --run "floor_delete_$n" "$bin/floor_delete $t/7decode 90 ${split_patterns[*]}" \
        --prepare "$prepare" --check "$left" \
        --run "floor_listed_delete_$n" "$bin/floor_delete --list-order --sync $t/7decode 90 ${split_patterns[*]}"
}
for n in "${sizes[@]}"; do step "bench-delete-$n" "Age deletion, $n parts" bench_delete "$n"; done

# ---- 2 and 7: the scan against reading the folder and matching the names ----------------------
bench_scan() {
    case $1 in 1000) rounds=51 ;; 10000) rounds=21 ;; 100000) rounds=11 ;; *) rounds=5 ;; esac
    "$bin/bench_scan" "$work/static-$1/7decode" "$rounds" | tee -a "$results"
}
for n in "${sizes[@]}"; do step "bench-scan-$n" "Scan, $n parts" bench_scan "$n"; done

# ---- 3: the main window's list of the largest folder against plain Qt lists --------------------
bench_listing() {
    "$bin/bench_listing" "$work/static-$largest" "$([ "$large" = 1 ] && echo 5 || echo 9)" |
        tee -a "$results"
}
step bench-listing "Listing of $largest entries" bench_listing

# ---- 4: start-up with nothing to do against minimal Qt Widgets and Qt Core programs ----------
bench_start() {
    terminal "$work/idle" 0 0 0
    bench_runner --rounds 21 --warmup 3 --run tarvex_idle "$work/idle/tarvex" \
        --run minimal_qt "$bin/minimal_qt" --run minimal_qtcore "$bin/minimal_qtcore"
}
step bench-start "Start-up with nothing to do" bench_start

# ---- 5: peak resident memory with 100,000 (and 1,000,000) entries listed, less that with none ---
bench_memory() {
    memory_sizes=(0 100000)
    [ "$large" = 1 ] && memory_sizes+=(1000000)
    for round in 1 2 3; do
        for n in "${memory_sizes[@]}"; do
            /usr/bin/time -f "%M" -o "$work/rss" "$bin/bench_memory" "$work/static-$n" >/dev/null
            echo "$n $(cat "$work/rss")" >>"$work/memory"
        done
    done
    for n in "${memory_sizes[@]}"; do
        awk -v n="$n" '$1 == n { print $2 }' "$work/memory" | sort -n | sed -n 2p |
            awk -v n="$n" -v load="$(cut -d' ' -f1 /proc/loadavg)" \
                '{ printf "RESULT memory_kb_%s %s 0 %s %s 3 %s\n", n, $1, $1, $1, load }'
    done | tee -a "$results"
}
step bench-memory "Memory" bench_memory

# ---- 6: ten information files into messages, CPU time per message ------------------------------
bench_info() {
    i="$work/info"
    terminal "$i" 0 1 0
    for line in "7PLUS information file" "From: DL1ABC" "Subject: qslcard.7pl" "Parts: 12" \
        "Size: 45312 bytes" "  indented line" "last line"; do printf '%s\r\n' "$line"; done >"$work/info.inf"
    bench_runner --rounds 3 \
        --prepare "rm -f '$i'/mail/receive/* && for k in 0 1 2 3 4 5 6 7 8 9; do cp '$work/info.inf' '$i/7decode/info'\$k.inf; done" \
        --check "test \$(ls '$i/mail/receive' | wc -l) -eq 10 && test -z \"\$(ls -A '$i/7decode')\"" \
        --run info_messages_10 "$i/tarvex"
}
step bench-info "Information messages (about ten seconds a run)" bench_info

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
awk -v sizes="${sizes[*]}" -v largest="$largest" '
    $1 == "RESULT" { wall[$2] = $3; cpu[$2] = $4; load[$2] = $8 }
    # A row shows the highest load the machine had when its results were measured.
    function seen(name) { if (load[name] > rowLoad) rowLoad = load[name]; return wall[name] }
    function ms(name) { return sprintf("%.1f ms", seen(name)) }
    function verdict(ratio, goal) { if (ratio <= goal + 0) return "PASS"; missed = 1; return "MISS" }
    function row(what, ours, against, ratio, goal,    result) {
        result = goal == "" ? "info" : verdict(ratio, goal)
        printf "| %s | %s | %s | %.2f | %s | %s | %.2f |\n", what, ours, against, ratio,
            goal == "" ? "-" : "<= " goal, result, rowLoad
        rowLoad = 0
    }
    function perFile(name, n, empty) { return (seen(name) - seen(empty)) / n }
    function memory(n,    bytes) {
        bytes = (seen("memory_kb_" n) - seen("memory_kb_0")) * 1024 / n
        row("5 Memory per listed entry, bytes (" n " vs none)",
            sprintf("%d KB", wall["memory_kb_" n]), sprintf("%d KB", wall["memory_kb_0"]), bytes, "64")
    }
    function growth(what, name, n, goal,    first, last) {
        first = seen(name "_1000") / 1000
        last = seen(name "_" n) / n
        row("7 Growth of " what " per file, 1000 to " n, sprintf("%.3f us", last * 1000),
            sprintf("%.3f us", first * 1000), last / first, goal)
    }
    END {
        print "| Benchmark | TARVEX | Against | Ratio or value | Goal | Result | Load |"
        print "|---|---|---|---|---|---|---|"
        count = split(sizes, n, " ")
        for (k = 1; k <= count; ++k) {
            big = n[k] >= 100000
            row("1 Age deletion, " n[k] " parts, vs find", ms("tarvex_delete_" n[k]),
                "find " ms("find_delete_" n[k]), wall["tarvex_delete_" n[k]] / wall["find_delete_" n[k]],
                big ? "0.65" : "")
            # The whole hidden run, start and end included, against the floor: from 1000 parts
            # up the start must not weigh.
            row("1 Age deletion, " n[k] " parts, vs the one-thread floor", ms("tarvex_delete_" n[k]),
                "floor " ms("floor_delete_" n[k]), wall["tarvex_delete_" n[k]] / wall["floor_delete_" n[k]],
                n[k] == 1000 ? "1.50" : "")
            if (!big) continue
            best = "floor_threads2_delete_" n[k]
            for (threads = 3; threads <= 4; ++threads)
                if (wall["floor_threads" threads "_delete_" n[k]] < wall[best])
                    best = "floor_threads" threads "_delete_" n[k]
            row("1 Age deletion, " n[k] " parts, vs the best 2-, 3- or 4-thread floor",
                ms("tarvex_delete_" n[k]), substr(best, 7, 8) " " ms(best),
                wall["tarvex_delete_" n[k]] / wall[best], "1.15")
        }
        # The floor held to two rules of the program: it deletes in the list order, and the fsync
        # of the deletion report commits the unlinks (see docs/PERFORMANCE.md).
        for (k = 1; k <= count; ++k)
            row("1 Age deletion, " n[k] " parts, vs the floor in list order, synced",
                ms("tarvex_delete_" n[k]), "floor " ms("floor_listed_delete_" n[k]),
                wall["tarvex_delete_" n[k]] / wall["floor_listed_delete_" n[k]], "")
        # The variants of the floor over 100,000 parts, against the plain floor.
        split("named synced stat_first_threads1 stat_first_threads4 uring64 uring1024", variants, " ")
        for (v = 1; v <= 6; ++v)
            row("1 Floor variant " variants[v] ", 100000 parts, vs the floor",
                sprintf("%s, %.0f ms CPU", ms("floor_" variants[v] "_delete_100000"),
                        cpu["floor_" variants[v] "_delete_100000"]),
                sprintf("floor %s, %.0f ms CPU", ms("floor_delete_100000"), cpu["floor_delete_100000"]),
                wall["floor_" variants[v] "_delete_100000"] / wall["floor_delete_100000"], "")
        # The pass alone, without the start of the program and its deletion report.
        for (k = 1; k <= count; ++k)
            if (n[k] >= 100000)
                row("1 Deletion pass alone (bench_pass), " n[k] " parts, vs floor",
                    ms("tarvex_pass_" n[k]), "floor " ms("floor_delete_" n[k]),
                    wall["tarvex_pass_" n[k]] / wall["floor_delete_" n[k]], "")
        row("1 Age deletion, 100000 parts, window shown (run mode 3), vs find",
            ms("tarvex_iconic_delete_100000"), "find " ms("find_delete_100000"),
            wall["tarvex_iconic_delete_100000"] / wall["find_delete_100000"], "")
        for (k = 1; k <= count; ++k)
            row("2 Scan, " n[k] " parts, vs reading and matching", ms("scan_" n[k]),
                "floor " ms("scan_floor_" n[k]), wall["scan_" n[k]] / wall["scan_floor_" n[k]],
                n[k] >= 100000 ? "1.20" : "")
        fill = "listing_fill_" largest
        scroll = "listing_scroll_" largest
        row("3 Listing of " largest " shown, vs QListView with uniform rows", ms(fill),
            "uniform " ms("listing_fill_uniform_" largest), wall[fill] / wall["listing_fill_uniform_" largest],
            "1.20")
        row("3 Listing of " largest " scrolled to the end, vs QListView with uniform rows", ms(scroll),
            "uniform " ms("listing_scroll_uniform_" largest),
            wall[scroll] / wall["listing_scroll_uniform_" largest], "1.20")
        row("3 Listing shown, vs plain QListView", ms(fill), "plain " ms("listing_fill_plain_" largest),
            wall[fill] / wall["listing_fill_plain_" largest], "")
        row("3 Listing scrolled, vs plain QListView", ms(scroll),
            "plain " ms("listing_scroll_plain_" largest), wall[scroll] / wall["listing_scroll_plain_" largest], "")
        row("4 Start-up with nothing to do, vs minimal Qt", ms("tarvex_idle"),
            "minimal " ms("minimal_qt"), wall["tarvex_idle"] / wall["minimal_qt"], "1.00")
        row("4 Hidden start with nothing to do, vs minimal Qt Core", ms("tarvex_idle"),
            "minimal " ms("minimal_qtcore"), wall["tarvex_idle"] / wall["minimal_qtcore"], "1.50")
        memory(100000)
        if (largest > 100000) memory(largest)
        row("6 CPU per information message, ms (wall " sprintf("%.1f s", seen("info_messages_10") / 1000) ")",
            sprintf("%.1f ms CPU", cpu["info_messages_10"]), "10 messages",
            cpu["info_messages_10"] / 10, "10")
        growth("the deletion pass", "tarvex_pass", 100000, "1.30")
        if (largest > 100000) growth("the deletion pass", "tarvex_pass", largest, "1.30")
        # The kernel work per file grows with the folder too: the floor shows how much.
        growth("the floor", "floor_delete", 100000, "")
        if (largest > 100000) growth("the floor", "floor_delete", largest, "")
        first = perFile("tarvex_delete_1000", 1000, "tarvex_delete_0")
        last = perFile("tarvex_delete_100000", 100000, "tarvex_delete_0")
        row("7 Growth of the whole run per file, less the run over an empty folder, 1000 to 100000",
            sprintf("%.2f us", last * 1000), sprintf("%.2f us", first * 1000), last / first, "")
        growth("scan time", "scan", 100000, "1.30")
        if (largest > 100000) growth("scan time", "scan", largest, "1.30")
        exit missed
    }' "$results" | tee "$build/bench-table.md"

# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts, so that each tells a short story: one line per step ("Building TARVEX
# ... done"), while what the step's tools print (apt, cmake, the compiler, the tests) goes to a
# log of its own in build/logs/. A step that fails prints the end of its log and the log's path.
#
# The test scripts count what their test stages pass and fail; the outermost of them ends with
# one line "N passed, N failed" over all stages, and with status 1 when anything failed.

tarvex_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TARVEX_LOGS=${TARVEX_LOGS:-"$tarvex_root/build/logs"}
export TARVEX_LOGS
mkdir -p "$TARVEX_LOGS"

# The log of step NAME.
log_of() { echo "$TARVEX_LOGS/$1.log"; }

# The path a reader types from the project's folder.
shown_path() { echo "${1#"$tarvex_root/"}"; }

# Prints the end of a step's log, and where the whole log is.
show_log_end() {
    echo "--- the last 40 lines of $(shown_path "$1"):"
    tail -n 40 "$1"
    echo "--- the whole log: $(shown_path "$1")"
}

# Runs a command with its output in the log $1 and leaves its status in logged_status. In a
# subshell under set -e that no test of a status surrounds, so that a shell function run as a
# step stops at its first failing command, as it would stand alone.
run_logged() {
    local log=$1 errexit=0
    shift
    [[ $- == *e* ]] && errexit=1
    set +e
    (
        set -e
        "$@"
    ) >"$log" 2>&1 </dev/null
    logged_status=$?
    [ "$errexit" = 0 ] || set -e
}

# Prints "TITLE ... " and runs the command with its output in build/logs/NAME.log (begin_step
# NAME TITLE COMMAND...); leaves the log's path in step_log and the status in logged_status.
begin_step() {
    step_log=$(log_of "$1")
    printf '%s ... ' "$2"
    shift 2
    run_logged "$step_log" "$@"
}

# step NAME TITLE COMMAND [ARGUMENT...]: runs the command with its output in build/logs/NAME.log
# and prints "TITLE ... done", or "TITLE ... failed" and the end of the log; returns the
# command's status.
step() {
    begin_step "$@"
    if [ "$logged_status" -eq 0 ]; then
        echo done
    else
        echo failed
        show_log_end "$step_log"
        record_results 0 1
    fi
    return "$logged_status"
}

# ---- Counting tests ------------------------------------------------------------------------

record_results() {
    if [ -n "${TARVEX_RESULTS:-}" ]; then echo "$1 $2" >>"$TARVEX_RESULTS"; fi
}

# Commands to run when the script ends, before the summary; a script adds its own with at_exit.
tarvex_exit_commands=()
tarvex_owns_results=0
at_exit() { tarvex_exit_commands+=("$1"); }
tarvex_on_exit() {
    local status=$? command passed failed
    for command in "${tarvex_exit_commands[@]}"; do eval "$command" || true; done
    if [ "$tarvex_owns_results" = 1 ]; then
        read -r passed failed < <(awk '{ p += $1; f += $2 } END { print p + 0, f + 0 }' \
            "$TARVEX_RESULTS")
        rm -f "$TARVEX_RESULTS"
        echo "$passed passed, $failed failed"
        if [ "$failed" -ne 0 ] && [ "$status" -eq 0 ]; then status=1; fi
    fi
    exit "$status"
}
trap tarvex_on_exit EXIT

# Called by a test script: what its stages pass and fail is counted. The outermost test script
# owns the count, prints it when it ends and ends with status 1 when anything failed; the test
# scripts it calls add to it.
count_tests() {
    if [ -z "${TARVEX_RESULTS:-}" ]; then
        TARVEX_RESULTS="$TARVEX_LOGS/results.$$"
        : >"$TARVEX_RESULTS"
        export TARVEX_RESULTS
        tarvex_owns_results=1
    fi
}

# check NAME TITLE COMMAND [ARGUMENT...]: one test that is a whole command (a format check, the
# fuzzer). Prints "TITLE ... passed", or "TITLE ... failed" and everything the command printed.
check() {
    begin_step "$@"
    if [ "$logged_status" -eq 0 ]; then
        echo passed
        record_results 1 0
    else
        echo failed
        cat "$step_log"
        echo "--- the log: $(shown_path "$step_log")"
        record_results 0 1
    fi
}

# run_ctest NAME TITLE BUILD_DIR [CTEST ARGUMENT...]: runs the tests of BUILD_DIR with their
# output in build/logs/NAME.log. Prints "TITLE ... N passed" (and how many were skipped, or
# failed), then the whole output of every test that failed.
run_ctest() {
    local log title=$2 dir=$3 status=0 summary total failed skipped
    log=$(log_of "$1")
    shift 3
    printf '%s ... ' "$title"
    ctest --test-dir "$dir" --output-on-failure "$@" >"$log" 2>&1 </dev/null || status=$?
    # "97% tests passed, 3 tests failed out of 120"
    summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
    if [ -z "$summary" ]; then
        echo "failed: ctest ended with status $status before it counted the tests"
        show_log_end "$log"
        record_results 0 1
        return 0
    fi
    failed=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$summary")
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
    skipped=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*\*\*\*Skipped' "$log" || true)
    printf '%s passed' "$((total - failed))"
    [ "$skipped" -eq 0 ] || printf ' (%s of them skipped)' "$skipped"
    [ "$failed" -eq 0 ] || printf ', %s failed' "$failed"
    echo
    record_results "$((total - failed))" "$failed"
    [ "$failed" -eq 0 ] && return 0
    # Each result line of a test that did not pass, and the output ctest printed after it.
    awk '
        /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
            showing = $0 ~ /\*\*\*|Not Run/ && $0 !~ /\*\*\*Skipped/
            if (showing) print ""
        }
        /^ *Start +[0-9]+: / || /^[0-9]+% tests passed/ { showing = 0 }
        showing { print }
    ' "$log"
    echo "--- the whole log: $(shown_path "$log")"
}

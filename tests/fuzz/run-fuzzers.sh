#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz harness of a fuzz build folder for SECONDS each, starting from its seeds and from
# what earlier runs found (kept in FOLDER/fuzz/corpus/). An input that crashes a harness is saved
# in FOLDER/fuzz/crashes/ and fails the run. Ends with one line per harness: executions, coverage
# (edges and features) and corpus size.
#   tests/fuzz/run-fuzzers.sh FOLDER SECONDS
# PARLIMA_FUZZ_JOBS harnesses run at the same time (default 2).
set -euo pipefail

if [[ $# -ne 2 || ! $2 =~ ^[0-9]+$ ]]; then
    echo "usage: tests/fuzz/run-fuzzers.sh FOLDER SECONDS" >&2
    exit 2
fi
fuzz=$(cd "$1" && pwd)/fuzz
seconds=$2
jobs=${PARLIMA_FUZZ_JOBS:-2}
mkdir -p "$fuzz/corpus" "$fuzz/crashes" "$fuzz/logs"

# The longest input of each harness: one byte past what its decoder accepts (a portable copy 5 MiB,
# every other JSON text and the vault's plain form at least 1 MiB; card pictures 256 KiB), so that
# the limits themselves are reached. Without it libFuzzer keeps inputs to 4,096 bytes.
max_len_of() {
    case $1 in
    portable_profile) echo 5242881 ;;
    jpeg_image_check | card_picture_reading) echo 262145 ;;
    *) echo 1048577 ;;
    esac
}

# One harness: its log in logs/NAME.log, its outcome in logs/NAME.status.
run_one() {
    local harness=$1 name=${1##*/fuzz_}
    mkdir -p "$fuzz/corpus/$name"
    local status=0
    ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -max_len="$(max_len_of "$name")" \
        -artifact_prefix="$fuzz/crashes/$name-" "$fuzz/corpus/$name" "$fuzz/seeds/$name" \
        >"$fuzz/logs/$name.log" 2>&1 || status=$?
    echo "$status" >"$fuzz/logs/$name.status"
}
export -f run_one max_len_of
export fuzz seconds

harnesses=("$fuzz"/bin/fuzz_*)
started=$SECONDS
printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {}

failed=0
printf '%-28s %12s %8s %8s %8s  %s\n' harness executions edges features corpus result
for harness in "${harnesses[@]}"; do
    name=${harness##*/fuzz_}
    log=$fuzz/logs/$name.log
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
    edges=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
    features=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    corpus=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
    result=ok
    if [[ $(cat "$fuzz/logs/$name.status") != 0 ]]; then
        result="FAILED (see $log)"
        failed=1
    fi
    printf '%-28s %12s %8s %8s %8s  %s\n' "$name" "${executions:-?}" "${edges:-?}" "${features:-?}" \
        "${corpus:-?}" "$result"
done
echo "fuzzing took $((SECONDS - started)) s with $jobs at a time"
if ((failed)); then
    for log in "$fuzz"/logs/*.log; do
        name=$(basename "$log" .log)
        [[ $(cat "$fuzz/logs/$name.status") == 0 ]] && continue
        echo "---- $name" >&2
        grep -E -A30 'ERROR|fuzz check failed|deadly signal|Test unit written' "$log" | head -60 >&2 || tail -40 "$log" >&2
    done
fi
exit $failed

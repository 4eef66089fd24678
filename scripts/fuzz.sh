#!/usr/bin/env bash
# Builds the libFuzzer targets of every reader of outside input (clang, with AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs each one, starting from its committed corpus
# (fuzz/corpus/<target>/) with the dictionary of its format's marker texts (fuzz/<target>.dict).
# Prints, per target, the inputs run, the inputs a second of each job and the coverage reached.
#
#   scripts/fuzz.sh [seconds]                 each target for that long (default 60)
#   scripts/fuzz.sh --runs N [--jobs J]       each target for N inputs, shared among J jobs
#   options: --jobs J (1 to 8, default 1), --target NAME (one target only)
#
# What a run finds is kept in build-fuzz/findings/<target>/; the corpus it grows stays in
# build-fuzz/corpus/<target>/ for the next run.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

seconds=60
runs=""
jobs=1
only=""
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        --target) only="$2"; shift 2 ;;
        *) seconds="$1"; shift ;;
    esac
done
if [ "$jobs" -lt 1 ] || [ "$jobs" -gt 8 ]; then
    echo "--jobs takes 1 to 8 (the machine is shared)" >&2
    exit 2
fi

"$here/scripts/install-deps.sh" --with-fuzz
build="$here/build-fuzz"
CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORRELWICK_FUZZ=ON >/dev/null
cmake --build "$build"

shopt -s nullglob
targets=("$build"/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
    echo "No fuzz targets."
    exit 0
fi

# The value of a libFuzzer final statistic, summed over the logs given.
stat_sum() {
    local key="$1"
    shift
    awk -v key="stat::$key:" '$1 == key { sum += $2 } END { print sum + 0 }' "$@"
}

failed=0
for target in "${targets[@]}"; do
    name="$(basename "$target")"
    name="${name#fuzz_}"
    if [ -n "$only" ] && [ "$only" != "$name" ]; then
        continue
    fi
    corpus="$build/corpus/$name"
    findings="$build/findings/$name"
    logs="$build/logs/$name"
    mkdir -p "$corpus" "$findings" "$logs"
    rm -f "$logs"/*.log
    limit=(-max_total_time="$seconds")
    [ -n "$runs" ] && limit=(-runs="$(( (runs + jobs - 1) / jobs ))")
    echo "== $name: $jobs job(s), ${runs:-${seconds}s}${runs:+ inputs}"
    pids=()
    for job in $(seq 1 "$jobs"); do
        "$target" "${limit[@]}" -seed="$job" -dict="$here/fuzz/$name.dict" -max_len=65536 -timeout=10 \
            -rss_limit_mb=2048 -reload=1 -print_final_stats=1 -artifact_prefix="$findings/" \
            "$corpus" "$here/fuzz/corpus/$name" >"$logs/$job.log" 2>&1 &
        pids+=($!)
    done
    status=0
    for pid in "${pids[@]}"; do
        wait "$pid" || status=1
    done
    if [ "$status" -ne 0 ]; then
        for log in "$logs"/*.log; do
            if grep -qE "ERROR: |Test unit written|SUMMARY: " "$log"; then
                tail -n 60 "$log"
                break
            fi
        done
        echo "$name found a fault; the input is in $findings/"
        failed=1
        continue
    fi

    inputs="$(stat_sum number_of_executed_units "$logs"/*.log)"
    rate="$(( $(stat_sum average_exec_per_sec "$logs"/*.log) / jobs ))"
    # The coverage of everything the corpus holds now, found by reading it once.
    coverage="$("$target" -runs=0 "$corpus" "$here/fuzz/corpus/$name" 2>&1 | grep -oE "cov: [0-9]+ ft: [0-9]+ corp: [0-9]+" | tail -n 1)"
    read -r _ edges _ features _ units <<<"$coverage"
    units="${units%%/*}"
    echo "$name: $inputs inputs run, $rate inputs a second per job, coverage $edges edges and $features features, corpus of $units inputs"
done
exit "$failed"

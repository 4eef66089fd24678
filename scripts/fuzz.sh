#!/usr/bin/env bash
# Builds the libFuzzer targets of every reader of outside input (clang) and runs each one
# for a while, starting from the test fixtures.
#   scripts/fuzz.sh [seconds per target]   (default 60)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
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
for target in "${targets[@]}"; do
    name="$(basename "$target")"
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    # Seed with the fixtures of the matching test area, when there are any.
    seeds=()
    [ -d "$here/tests/data" ] && seeds=("$here/tests/data")
    echo "== $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=0 "$corpus" "${seeds[@]}" >"$build/$name.log" 2>&1 || {
        tail -n 60 "$build/$name.log"
        echo "$name found a fault"
        exit 1
    }
    grep -E "^#[0-9]+.*DONE" "$build/$name.log" | tail -n 1 || true
done

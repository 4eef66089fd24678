#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
#   scripts/test.sh             normal build in build/
#   scripts/test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/;
#                               any sanitizer report fails the run
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install-deps.sh"

build="$here/build"
config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
    build="$here/build-asan"
    config=(-DCMAKE_BUILD_TYPE=Debug -DORRELWICK_SANITIZE=ON)
    export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:halt_on_error=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    # Qt and fontconfig keep a few caches alive until exit; they are not ours.
    export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
fi

cmake -S "$here" -B "$build" -G Ninja "${config[@]}" >/dev/null
cmake --build "$build"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"

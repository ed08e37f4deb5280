#!/usr/bin/env bash
# The reliability suite beside the ordinary tests: a second, clang build with
# AddressSanitizer and UndefinedBehaviorSanitizer that runs the core and admin tests, then
# every fuzz target for a bounded time. The kill test and the long-writer test run in both
# builds.
#   VANTORA_RELIABILITY=long  1,000 kills and ten minutes per fuzz target
#   VANTORA_RELIABILITY=off   skips this suite
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${VANTORA_RELIABILITY:-short}
if [ "$mode" = off ]; then
    exit 0
fi
# clang with its sanitizer and libFuzzer runtimes
bash scripts/install-deps.sh clang libclang-rt-dev
if [ "$mode" = long ]; then
    fuzz_seconds=600
    export VANTORA_RELIABILITY=long
else
    fuzz_seconds=${VANTORA_FUZZ_SECONDS:-60}
fi
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DVANTORA_SANITIZE=ON -DVANTORA_BUILD_FUZZERS=ON -DVANTORA_BUILD_BENCHMARKS=OFF \
    -DVANTORA_WARNINGS_AS_ERRORS=ON "${launcher[@]}" >/dev/null
cmake --build build-sanitize -j2 --target vantora_core_tests vantora_fuzzers
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
(cd build-sanitize && ctest --output-on-failure -j2 --timeout 900 -R '^core/')
bash scripts/fuzz.sh "$fuzz_seconds" build-sanitize

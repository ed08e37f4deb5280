#!/usr/bin/env bash
# Runs every fuzz target of a clang build (default build-sanitize/) for SECONDS each: first
# over its committed regression cases, then from its committed corpus. A crash leaves its
# input in fuzz/regressions/<target>/ (commit it with the fix) and fails the run.
#   bash scripts/fuzz.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-build-sanitize}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
for target in value_codec typed_json records intake settings csv; do
    binary="$build/fuzz/fuzz_$target"
    regressions="fuzz/regressions/$target"
    work="$build/fuzz-corpus/$target"
    mkdir -p "$work" "$regressions"
    cases=$(find "$regressions" -type f ! -name .keep)
    if [ -n "$cases" ]; then
        # shellcheck disable=SC2086
        "$binary" $cases >/dev/null 2>&1 || { echo "fuzz_$target: a regression case fails again" >&2; "$binary" $cases; }
    fi
    echo "fuzz_$target: ${seconds} s"
    "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -artifact_prefix="$regressions/" -print_final_stats=1 "$work" "fuzz/corpus/$target" 2>"$build/fuzz-$target.log" \
        || { tail -40 "$build/fuzz-$target.log" >&2; exit 1; }
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/fuzz-$target.log" | tr '\n' ' '
    echo
done

#!/usr/bin/env bash
# fuzz/run.sh SECONDS: fuzzes the BMP reader for SECONDS under AddressSanitizer and
# UndefinedBehaviorSanitizer. Exits non-zero on any crash, leak, sanitizer report, timeout or
# allocation above the image module's 256 MiB cap. `make fuzz` runs it: the build uses JOBS
# jobs, and the fuzzer reports as ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS say, which the
# Makefile sets as for every run under the sanitizers.
set -euo pipefail

seconds=${1:?"usage: fuzz/run.sh SECONDS; make fuzz runs it"}
jobs=${JOBS:?"JOBS is not set: run this as make fuzz"}
: "${ASAN_OPTIONS:?"ASAN_OPTIONS is not set: run this as make fuzz"}"
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
corpus="$root/fuzz/corpus-run"
regressions="$root/fuzz/regressions"
artifacts="$build/artifacts"

# The whole build is instrumented for coverage and built with the sanitizers, so that the
# reader itself is what the fuzzer explores; the fuzz target adds libFuzzer's own main.
cmake -S "$root" -B "$build" \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBORVANE_GUI=ON \
    -DBORVANE_SANITIZE=ON \
    -DBORVANE_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=$root/fuzz/coverage-ignore.txt"
cmake --build "$build" -j "$jobs" --target borvane_fuzz_bmp bmp_seed_corpus

mkdir -p "$corpus" "$artifacts"
inputs=("$corpus" "$build/fuzz-seeds")
if [ -d "$regressions" ]; then
    inputs+=("$regressions")
fi

# -malloc_limit_mb: one allocation above the reader's cap is a failure of its own. libFuzzer
# counts whole MiB and fails an allocation of the limit itself, so the limit is the cap plus one:
# a block of exactly 256 MiB is allowed, 257 MiB is not.
"$build/fuzz/borvane_fuzz_bmp" \
    -max_total_time="$seconds" \
    -malloc_limit_mb=257 \
    -rss_limit_mb=2048 \
    -timeout=25 \
    -max_len=4096 \
    -print_final_stats=1 \
    -artifact_prefix="$artifacts/" \
    "${inputs[@]}"

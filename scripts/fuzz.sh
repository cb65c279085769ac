#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, ASan and UBSan in build/fuzz and runs each for SECONDS seconds.
# Usage: scripts/fuzz.sh SECONDS      (./test --fuzz SECONDS)
# Fails on any crash, leak, sanitizer report, time-out (10 s), allocation past 1 GiB or process past 4 GiB; the input
# that did it is kept in
# build/fuzz/artifacts/<target>/ (copy it into fuzz/regressions/<target>/ with the fix). Each target's corpus in
# build/fuzz/corpus/<target>/ is kept between runs, so later runs start where earlier ones stopped.
set -euo pipefail
seconds="${1:?usage: scripts/fuzz.sh SECONDS}"
# One seed for every run unless SUDSY_FUZZ_SEED says another, so a run that failed on CI repeats here.
seed="${SUDSY_FUZZ_SEED:-1}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"

if ! command -v clang++ >/dev/null || ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
    echo "fuzz: skipped, clang++ with libFuzzer is not installed"
    exit 0
fi

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
started=$SECONDS
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" -DSUDSY_FUZZ=ON \
    -DSUDSY_UNITY=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target fuzz_programs
echo "fuzz: built in $((SECONDS - started)) s"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
export SDL_VIDEODRIVER=dummy
failed=()
printf '%-22s %12s %10s %s\n' target executions "per second" result
while read -r target seeds; do
    corpus="$build/corpus/$target"
    artifacts="$build/artifacts/$target/"
    mkdir -p "$corpus" "$artifacts"
    # The seed files themselves (not the folders under them) and the kept inputs start the corpus.
    find "$seeds" "$root/fuzz/regressions/$target" -maxdepth 1 -type f ! -name '.*' -exec cp -n {} "$corpus/" \; \
        2>/dev/null || true
    dict=()
    [[ -f "$root/fuzz/dictionaries/$target.dict" ]] && dict=("-dict=$root/fuzz/dictionaries/$target.dict")
    log="$build/$target.log"
    result=ok
    # The picture decoder's leaks inside SDL2_image, built without frame pointers, are matched by the library
    # function that made them (tests/lsan.supp), which takes full stacks at every allocation (at a cost in speed).
    unwind=()
    [[ $target == picture ]] && unwind=(env "ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0")
    "${unwind[@]}" "$build/fuzz/fuzz_$target" "$corpus" "${dict[@]}" -seed="$seed" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -malloc_limit_mb=1024 -artifact_prefix="$artifacts" -print_final_stats=1 >"$log" 2>&1 || result=FAILED
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    printf '%-22s %12s %10s %s\n' "$target" "${runs:-?}" "${rate:-?}" "$result"
    if [[ $result != ok ]]; then
        failed+=("$target")
        grep -E "ERROR|SUMMARY|runtime error|fuzz target:|Test unit written" "$log" | head -20
        echo "  full log: $log"
    fi
done <"$build/fuzz_targets.txt"
if ((${#failed[@]})); then
    echo "fuzz: FAILED: ${failed[*]} (inputs in $build/artifacts/)"
    exit 1
fi
echo "fuzz: every target ran $seconds s without a fault"

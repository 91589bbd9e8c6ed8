#!/usr/bin/env bash
# Builds every fuzz target (each fuzz/*.cpp) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz, and runs each for the number of
# seconds given as $1 (default 20) over a copy of its seed corpus
# fuzz/corpus/<name>/. Prints the executions and findings of every target
# and exits non-zero when any target found something or failed to run.
set -euo pipefail
seconds="${1:-20}"
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build-fuzz"
jobs="$(nproc)"

names=()
for src in "$here"/fuzz/*.cpp; do
  [ -e "$src" ] || continue
  names+=("$(basename "$src" .cpp)")
done
if [ ${#names[@]} -eq 0 ]; then
  echo "no fuzz targets"
  exit 0
fi

# The libraries are instrumented for coverage too, so that the fuzzer sees
# inside the readers it drives.
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link" -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" \
  -DHOARDIX_FUZZ=ON -DHOARDIX_TESTS=OFF -DHOARDIX_BENCH=OFF -DHOARDIX_WERROR=ON >/dev/null
targets=()
for n in "${names[@]}"; do targets+=("fuzz_$n"); done
echo "== building ${targets[*]}"
if ! cmake --build "$build" -j "$jobs" --target "${targets[@]}" >"$build/build.log" 2>&1; then
  tail -n 60 "$build/build.log"
  echo "fuzz targets failed to build"
  exit 1
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=0
summary=()
for n in "${names[@]}"; do
  work="$build/fuzz-work/$n"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  if [ -d "$here/fuzz/corpus/$n" ]; then
    cp -r "$here/fuzz/corpus/$n/." "$work/corpus/"
  fi
  log="$work/log.txt"
  status=0
  "$build/fuzz/fuzz_$n" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" >"$log" 2>&1 </dev/null || status=$?
  execs="$(awk '/stat::number_of_executed_units/ {print $2}' "$log" | tail -1)"
  findings="$(find "$work/artifacts" -type f | wc -l)"
  line="fuzz_$n: ${execs:-0} executions, $findings findings, status $status"
  echo "$line"
  summary+=("$line")
  if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
    failed=1
    echo "---- fuzz_$n log (end) ----"
    tail -n 40 "$log"
    find "$work/artifacts" -type f -printf '  finding: %p\n'
  fi
done

echo "== fuzz summary"
printf '%s\n' "${summary[@]}"
exit "$failed"

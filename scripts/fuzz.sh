#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) into build-fuzz and runs each one.
#   scripts/fuzz.sh                 every target for 20 s (what CI runs)
#   scripts/fuzz.sh --runs 10000000 every target for that many executions
#   scripts/fuzz.sh --seconds 600 record_reader   one target for ten minutes
# New inputs go to a temporary corpus seeded from fuzz/corpus/TARGET; a failing input is
# kept in build-fuzz/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
limit=(-max_total_time=20)
if [ "${1:-}" = "--runs" ]; then limit=(-runs="$2"); shift 2; fi
if [ "${1:-}" = "--seconds" ]; then limit=(-max_total_time="$2"); shift 2; fi
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(record_reader remote_config preference_forms automation)

scripts/install-missing.sh clang-14 libclang-rt-14-dev
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTI_FUZZ=ON >/dev/null
fi
cmake --build build-fuzz -j "$(nproc 2>/dev/null || echo 2)" >build-fuzz/build.log 2>&1 ||
  { tail -n 40 build-fuzz/build.log; exit 1; }

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
for target in "${targets[@]}"; do
  corpus="$(mktemp -d)"
  echo "== fuzz_$target ${limit[*]}"
  (cd build-fuzz && ./fuzz/fuzz_"$target" "${limit[@]}" -print_final_stats=1 -artifact_prefix=./ \
      "$corpus" "../fuzz/corpus/$target" 2>&1 | grep -E 'stat::number_of_executed_units|ERROR|SUMMARY|Done ') ||
    { rm -rf "$corpus"; echo "fuzz_$target failed" >&2; exit 1; }
  rm -rf "$corpus"
done

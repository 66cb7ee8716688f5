#!/usr/bin/env bash
# Builds and runs every test: the normal build (tests and benchmarks built),
# an AddressSanitizer + UndefinedBehaviorSanitizer build of the tests, a
# ThreadSanitizer build of the threaded tests (suites named *Threaded*), and
# every fuzz target for a few seconds. Ends with one line counting the tests.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/scripts/deps.sh

jobs=$(nproc)
fuzzsecs=${LB_FUZZ_SECONDS:-5}
logs=$(mktemp -d)
total_pass=0
total_fail=0

count() { # log file -> adds its ctest summary to the totals
  local line n f
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1 || true)
  [ -n "$line" ] || return 0
  f=$(echo "$line" | sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/')
  n=$(echo "$line" | sed -E 's/.* failed out of ([0-9]+).*/\1/')
  total_pass=$((total_pass + n - f))
  total_fail=$((total_fail + f))
}

stage() { # name build-dir ctest-args cmake-args...
  local name=$1 dir=$2 filter=$3
  shift 3
  echo "== $name =="
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  local rc=0
  # shellcheck disable=SC2086
  ctest --test-dir "$dir" -j "$jobs" --timeout 600 --output-on-failure $filter \
    > "$logs/$name.log" 2>&1 || rc=$?
  tail -n 30 "$logs/$name.log"
  count "$logs/$name.log"
  return $rc
}

status=0
stage normal build "" -DCMAKE_BUILD_TYPE=RelWithDebInfo || status=1
stage asan build-asan "-E Slow" -DCMAKE_BUILD_TYPE=Debug -DLB_SANITIZE=address -DLB_BENCH=OFF || status=1
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
stage tsan build-tsan "-R Threaded" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLB_SANITIZE=thread -DLB_BENCH=OFF || status=1

echo "== fuzz =="
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLB_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
if [ -d build-fuzz/fuzz ]; then
  for target in build-fuzz/fuzz/*; do
    [ -x "$target" ] || continue
    stem=$(basename "$target")
    corpus=$(mktemp -d)
    # Absolute: some targets work in a folder of their own.
    seeds=$(find "$PWD" -path "*/fuzzseeds/$stem" -type d -not -path "$PWD/build*" | head -n 1)
    if "$target" -max_total_time="$fuzzsecs" -rss_limit_mb=2048 "$corpus" ${seeds:+"$seeds"} \
        > "$logs/$stem.log" 2>&1; then
      echo "fuzz $stem: ok"
      total_pass=$((total_pass + 1))
    else
      echo "fuzz $stem: FAILED"
      tail -n 40 "$logs/$stem.log"
      total_fail=$((total_fail + 1))
      status=1
    fi
    rm -rf "$corpus"
  done
fi

echo "tests: $total_pass passed, $total_fail failed"
exit $status

#!/usr/bin/env bash
# Runs every fuzz target for SECONDS (default 60) each, as many at once as
# there are processors (LB_FUZZ_JOBS to choose), in the clang
# ASan+UBSan build that CI uses (build-asan, the same configuration, so the
# compiler cache is shared). Each target keeps what it finds between runs in
# build-fuzz/corpus/<target>/ (LB_FUZZ_CORPUS to move it), starts from its
# seed folder (fuzzseeds/<target>/) and its dictionary (fuzzseeds/<target>.dict)
# when it has them, and writes a crash file to build-fuzz/crashes/<target>/.
# Prints each target's runs, coverage and crash file; exits non-zero when
# any target failed.
#   tools/scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/../.."
secs=${1:-60}
[ $# -gt 0 ] && shift
jobs=${LB_FUZZ_JOBS:-$(nproc)}
corpusroot=${LB_FUZZ_CORPUS:-$PWD/build-fuzz/corpus}
crashroot=$PWD/build-fuzz/crashes
logs=$PWD/build-fuzz/logs

export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"

# CI's lines exactly (tools/scripts/test.sh, asan_cmake): other flags would
# configure the shared folder anew and rebuild every file of it.
cmake -S . -B build-asan -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  "-DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -O1" "-DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -O1" \
  -DLB_SANITIZE=address -DLB_FUZZ=ON -DLB_BENCH=OFF -DLB_WERROR=ON -DLB_TEST_GROUPS=ON > /dev/null
mapfile -t all < <(find . -name '*_fuzz.cpp' -not -path './build*' -printf '%f\n' | sed 's/\.cpp$//' | sort)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
cmake --build build-asan -j "$jobs" --target "${targets[@]}"
mkdir -p "$logs"

fuzzone() { # target
  local stem=$1 seeds dict rc=0
  local corpus=$corpusroot/$stem crashes=$crashroot/$stem
  mkdir -p "$corpus" "$crashes"
  seeds=$(find "$PWD" -path "*/fuzzseeds/$stem" -type d -not -path "$PWD/build*" | head -n 1)
  dict=$(find "$PWD" -path "*/fuzzseeds/$stem.dict" -type f -not -path "$PWD/build*" | head -n 1)
  "$PWD/build-asan/fuzz/$stem" -max_total_time="$secs" -rss_limit_mb=2048 \
    -artifact_prefix="$crashes/" ${dict:+-dict="$dict"} "$corpus" ${seeds:+"$seeds"} \
    > "$logs/$stem.log" 2>&1 || rc=$?
  echo "$rc" > "$logs/$stem.rc"
}

for stem in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzzone "$stem" &
done
wait

status=0
printf '%-22s %10s %8s %8s  %s\n' target runs exec/s cov result
for stem in "${targets[@]}"; do
  line=$(grep -E '^#[0-9]+' "$logs/$stem.log" | tail -n 1 || true)
  runs=$(echo "$line" | sed -nE 's/^#([0-9]+).*/\1/p')
  rate=$(echo "$line" | sed -nE 's/.*exec\/s: ([0-9]+).*/\1/p')
  cov=$(echo "$line" | sed -nE 's/.*cov: ([0-9]+).*/\1/p')
  if [ "$(cat "$logs/$stem.rc")" = 0 ]; then
    result=ok
  else
    crash=$(grep -oE "Test unit written to [^ ]+" "$logs/$stem.log" | tail -n 1 | sed 's/Test unit written to //')
    result="FAILED ${crash:-(no crash file; see $logs/$stem.log)}"
    status=1
  fi
  printf '%-22s %10s %8s %8s  %s\n' "$stem" "${runs:--}" "${rate:--}" "${cov:--}" "$result"
done
echo "corpus: $corpusroot   logs: $logs"
exit $status

#!/usr/bin/env bash
# Damaged data through the whole program: each file of the data kit
# deleted, and cut to a third of its length, one at a time, and the
# program played through the menus into a one-inning computer game and
# out again (tools/scripts/shortgame.sh), headless on the virtual clock
# and drawn (LB_SCREENSHOT), in the clang ASan+UBSan build. The game is
# played with music, effects, crowd (its ambience, organ and clips) and
# announcer on, in software; the files only the 3D card reads (its parks,
# clubs, head parts and motion bank) are played with the card on, drawn
# through the rasteriser driver.
#   tools/scripts/kitsweep.sh [FILE...]
# FILE is a path in the kit (data/topten.bin) or a pattern of them
# ('stad/*'); none: every file. LB_KITSWEEP_LIST names a file of cases
# instead, "PATH deleted" or "PATH third" a line ('#' comments), as CI
# runs them.
# A case passes when the program ends with status 0 (it played on) and
# names the damaged file in what it printed whenever it opened it to read
# (a game drawn from a file it never names is garbage nobody is told of),
# or with status 1 and the file's name in what it printed; with no
# sanitizer report, within LB_KITSWEEP_LIMIT seconds (300). A run of
# status 0 whose log does not name the file is played again under strace
# to see whether it opened it (another build than the sanitized one is
# traced in its one run, which halves a sweep). Each failing case's log and its list of
# opened files are kept in build-kitsweep/failed/. Prints one line a case
# and the counts; the exit status is 1 when any case failed.
#   LB_KITSWEEP_DRIVER 1: every game is drawn through the rasteriser
#                      driver (the 3D card on in options.bin), not only
#                      those of the card's files
#   LB_KITSWEEP_JOBS   cases at once (2)
#   LB_KITSWEEP_BUILD  the build folder (build-asan; another one, e.g. the
#                      normal build, must be configured already)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
jobs=${LB_KITSWEEP_JOBS:-2}
limit=${LB_KITSWEEP_LIMIT:-300}
build=${LB_KITSWEEP_BUILD:-build-asan}
out=${LB_KITSWEEP_OUT:-$root/build-kitsweep}

export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"

if [ "$build" = build-asan ] && [ ! -f build-asan/build.ninja ]; then
  # The sanitizer build CI makes (tools/scripts/test.sh), sharing its cache.
  cmake -S . -B build-asan -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -O1" "-DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -O1" \
    -DLB_SANITIZE=address -DLB_FUZZ=ON -DLB_BENCH=OFF -DLB_WERROR=ON -DLB_TEST_GROUPS=ON > /dev/null
fi
if ! strace -f -qq -o /dev/null true 2> /dev/null; then
  echo "kitsweep: strace cannot trace a program here; the sweep needs it to see which files the program opens" >&2
  exit 1
fi
cmake --build "$build" -j "${LB_JOBS:-$(nproc)}" --target lb99_w lb99_datakit mosaicfx glide2x zucsnd > /dev/null
bin=$root/$build/bin

rm -rf "$out/cases" "$out/kit" "$out/failed"
mkdir -p "$out/cases" "$out/failed"
# The kit is written by the normal build's data kit when there is one (a
# sanitized one takes several times as long); its install.dat then names
# this build's folder for the program and its drivers.
datakit=$bin/lb99_datakit
[ -x build/bin/lb99_datakit ] && datakit=build/bin/lb99_datakit
"$datakit" "$out/kit" > /dev/null
sed -i -E "s#^(TARGETPATH|PROGPATH): .*#\\1: $bin\r#" "$out/kit/install.dat"
bash tools/scripts/shortgame.sh 1 > "$out/game.input"

# options.bin: music, effects, crowd and announcer at about half (32-bit
# words), then the 3D card's word, 1 on.
options() { # card
  printf '\x88\x88\x00\x00\x88\x88\x00\x00\x88\x88\x00\x00\x88\x88\x00\x00'
  if [ "$1" = 1 ]; then printf '\x01\x00\x00\x00'; else printf '\x00\x00\x00\x00'; fi
}

# 1 when the case's game is drawn with the 3D card on: the files only the
# card reads, or every file with LB_KITSWEEP_DRIVER=1.
cardcase() { # path
  [ "${LB_KITSWEEP_DRIVER:-0}" = 1 ] && return 0
  case $1 in
    stad3d/* | teams3d/* | data/gm99motx.mot) return 0 ;;
    *) return 1 ;;
  esac
}

cases=()
if [ -n "${LB_KITSWEEP_LIST:-}" ]; then
  while read -r path damage _; do
    [ -n "$path" ] && [ "${path:0:1}" != "#" ] && cases+=("$path $damage")
  done < "$LB_KITSWEEP_LIST"
else
  [ $# -gt 0 ] || set -- '*'
  for pattern in "$@"; do
    while read -r path; do
      cases+=("$path deleted" "$path third")
    done < <(cd "$out/kit" && find . -type f -path "./$pattern" | sed 's#^\./##' | sort)
  done
fi
echo "kitsweep: ${#cases[@]} cases, $jobs at once, ${limit}s a case"

# Whether the program opened a file of this name (any case, any folder)
# to read it: strace's lines of the opens that did or would have read.
opened() { # name trace
  awk -F'"' -v name="$(printf '%s' "$1" | tr '[:upper:]' '[:lower:]')" '
    { path = tolower($2); sub(/.*\//, "", path) }
    path == name && $3 ~ /O_RDONLY|O_RDWR/ { found = 1 }
    END { exit !found }' "$2"
}

# A copy of the kit in a folder, with the case's damage done to it; 1 when
# the kit has no such file.
damagedkit() { # folder path damage
  cp -r "$out/kit" "$1"
  sed -i -e "s#$out/kit#$1#g" "$1/install.dat"
  if cardcase "$2"; then options 1; else options 0; fi > "$1/data/options.bin"
  [ -f "$1/$2" ] || return 1
  if [ "$3" = deleted ]; then
    rm -f "$1/$2"
  else
    truncate -s $(($(stat -c %s "$1/$2") / 3)) "$1/$2"
  fi
}

# The short game in a kit, drawn into a frames folder, its output into a
# log; words after these three run the program (strace and its options).
# Seed 6: the undamaged kit's game ends in its one inning (see
# shortgame.sh); a tie would go on into extra innings.
play() { # kit frames log [command...]
  local kit=$1 frames=$2 log=$3
  shift 3
  mkdir -p "$frames"
  (cd "$kit" && XDG_RUNTIME_DIR="$(dirname "$kit")/run" LB_PLATFORM=null LB_CLOCK=virtual LB_SEED=6 \
     LB_INPUT="$out/game.input" LB_SCREENSHOT="$frames" timeout -k 10 "$limit" "$@" "$bin/lb99_w") > "$log" 2>&1
}

# The opens strace records. A build without the leak check (a build
# other than the sanitized one) is traced in its one run; the leak check
# cannot run under strace, so the sanitized build's run is played again
# under strace only when it played on without naming the file.
opens=open,openat,openat2,creat
traceall=1
grep -qs '^LB_SANITIZE:STRING=.' "$build/CMakeCache.txt" && traceall=0

runone() { # number path damage
  local dir=$out/cases/$1 path=$2 damage=$3 rc=0 verdict name named
  mkdir -p "$dir/run" && chmod 700 "$dir/run"
  if ! damagedkit "$dir/kit" "$path" "$damage"; then
    verdict="no such file"
  else
    if [ $traceall = 1 ]; then
      play "$dir/kit" "$dir/frames" "$dir/log" strace -f -qq -e trace=$opens -o "$dir/opened" || rc=$?
    else
      play "$dir/kit" "$dir/frames" "$dir/log" || rc=$?
    fi
    name=$(basename "$path")
    named=0
    grep -qiF "$name" "$dir/log" && named=1
    if [ $rc = 0 ] && [ $named = 0 ] && [ $traceall = 0 ]; then
      # A game played on without a word of the file: played again the same
      # way under strace, to see whether it read the file. The leak check
      # cannot run under strace; the first run has made it.
      rm -rf "$dir/kit" "$dir/frames"
      damagedkit "$dir/kit" "$path" "$damage"
      ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" play "$dir/kit" "$dir/frames" "$dir/traced.log" \
        strace -f -qq -e trace=$opens -o "$dir/opened" || true
    fi
    if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$dir/log"; then
      verdict="sanitizer report"
    elif [ $rc = 124 ] || [ $rc = 137 ]; then
      verdict=hang
    elif [ $rc = 0 ] && [ $named = 0 ] && [ ! -s "$dir/opened" ]; then
      verdict="status 0, and the run under strace saw no opens"
    elif [ $rc = 0 ] && [ $named = 0 ] && opened "$name" "$dir/opened"; then
      verdict="status 0, the file read and never named"
    elif [ $rc = 0 ]; then
      verdict=ok
    elif [ $rc = 1 ] && [ $named = 1 ]; then
      verdict=ok
    elif [ $rc = 1 ]; then
      verdict="status 1 without the file's name"
    else
      verdict="status $rc"
    fi
  fi
  printf '%-40s %-8s %s\n' "$path" "$damage" "$verdict" > "$dir/verdict"
  if [ "$verdict" != ok ]; then
    local kept
    kept=$out/failed/$(echo "$path" | tr '/' '_')-$damage
    cp "$dir/log" "$kept.log" 2> /dev/null || true
    cp "$dir/opened" "$kept.opened" 2> /dev/null || true
  fi
  rm -rf "$dir/kit" "$dir/frames" "$dir/opened" "$dir/traced.log"
}

start=$SECONDS
n=0
for c in "${cases[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  n=$((n + 1))
  # shellcheck disable=SC2086 # the case is two words
  runone "$n" $c &
done
wait
failed=0
for i in $(seq "$n"); do
  line=$(cat "$out/cases/$i/verdict")
  echo "$line"
  case $line in *" ok") ;; *) failed=$((failed + 1)) ;; esac
done
echo "kitsweep: $n cases in $((SECONDS - start))s, $((n - failed)) passed, $failed failed (logs in $out/failed)"
[ "$failed" = 0 ]

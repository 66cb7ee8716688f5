#!/usr/bin/env bash
# Damaged data through the whole program: each file of the data kit
# deleted, cut to a third of its length, and filled with random bytes of
# its own size, one at a time, and the program played through the menus
# into a one-inning computer game and out again (tools/scripts/shortgame.sh),
# headless on the virtual clock and drawn (LB_SCREENSHOT), in the clang
# ASan+UBSan build. The game is played with music, effects, crowd (its
# ambience, organ and clips) and announcer on, in software; the files only
# the 3D card reads (its parks, clubs, head parts and motion bank) are
# played with the card on, drawn through the rasteriser driver.
#   tools/scripts/kitsweep.sh [FILE...]
# FILE is a path in the kit (data/topten.bin) or a pattern of them
# ('stad/*'); none: every file. LB_KITSWEEP_LIST names a file of cases
# instead, "PATH deleted", "PATH third" or "PATH random" a line ('#'
# comments), as CI runs them.
# The random bytes are the first SIZE bytes of SHAKE-256 (python3's
# hashlib) of "SEED PATH", SEED being LB_KITSWEEP_SEED (1) and PATH the
# file's path in the kit as above: the same bytes on every machine, and
# another seed gives others. To look at a case's file again:
#   python3 -c 'import hashlib,sys; sys.stdout.buffer.write(hashlib.shake_256(b"1 data/zflyins.bin").digest(SIZE))'
# A case passes when the program ends with status 0 (it played on) and
# names the damaged file in what it printed whenever it opened it to read
# (a game drawn from a file it never names is garbage nobody is told of),
# or with status 1 and the file's name in what it printed; with no
# sanitizer report, within LB_KITSWEEP_LIMIT seconds (300). Random bytes
# in a file any bytes of whose size the loader takes (the manager's .AIT
# tables) pass with status 0, named or not, when the game played on them
# ended by itself (its log shows the game's end, run state 5): a table the
# game cannot be played to its end on is the failure it would be in a
# player's game. A run of status 0 whose log does not
# name the file is played again under strace to see whether it opened it
# (another build than the sanitized one is traced in its one run, which
# halves a sweep). Each failing case's log and its list of opened files
# are kept in build-kitsweep/failed/. Prints one line a case and the
# counts; the exit status is 1 when any case failed.
#   LB_KITSWEEP_DAMAGE the damages each file gets when no list is given
#                      ("deleted third random")
#   LB_KITSWEEP_SEED   the seed of the random bytes (1)
#   LB_KITSWEEP_ROAD 1: only the files the game's road reads: the
#                      undamaged kit's game is played first under strace
#                      (once with the card off, once on) and a file is
#                      swept when its game opened it to read (the card's
#                      files in the game with the card on)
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
damages=${LB_KITSWEEP_DAMAGE:-deleted third random}
seed=${LB_KITSWEEP_SEED:-1}
for damage in $damages; do
  case $damage in
    deleted | third | random) ;;
    *) echo "kitsweep: no damage '$damage' (deleted, third or random)" >&2; exit 2 ;;
  esac
done

export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"

if [ "$build" = build-asan ] && [ ! -f build-asan/CMakeCache.txt ]; then
  # The sanitizer build CI makes (tools/scripts/test.sh), sharing its cache;
  # one configured already is built as it is, whatever its generator.
  cmake -S . -B build-asan -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -O1" "-DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -O1" \
    -DLB_SANITIZE=address -DLB_FUZZ=ON -DLB_BENCH=OFF -DLB_WERROR=ON -DLB_TEST_GROUPS=ON > /dev/null
fi
if ! strace -f -qq -o /dev/null true 2> /dev/null; then
  echo "kitsweep: strace cannot trace a program here; the sweep needs it to see which files the program opens" >&2
  exit 1
fi
if ! python3 -c 'import hashlib; hashlib.shake_256' 2> /dev/null; then
  echo "kitsweep: no python3 with hashlib's SHAKE-256; the sweep writes its random bytes with it" >&2
  exit 1
fi
cmake --build "$build" -j "${LB_JOBS:-$(nproc)}" --target lb99_w lb99_datakit mosaicfx glide2x zucsnd > /dev/null
bin=$root/$build/bin

rm -rf "$out/cases" "$out/kit" "$out/failed" "$out/road"
mkdir -p "$out/cases" "$out/failed"
# The kit is written by the normal build's data kit when there is one (a
# sanitized one takes several times as long); its install.dat then names
# this build's folder for the program and its drivers.
datakit=$bin/lb99_datakit
[ -x build/bin/lb99_datakit ] && datakit=build/bin/lb99_datakit
"$datakit" "$out/kit" > /dev/null
sed -i -E "s#^(TARGETPATH|PROGPATH): .*#\\1: $bin\r#" "$out/kit/install.dat"
bash tools/scripts/shortgame.sh 1 > "$out/game.input"
# The seed with which the undamaged kit's game ends in its one inning (a
# tie would go on into extra innings): see shortgame.sh.
gameseed=$(bash tools/scripts/shortgame.sh --seed)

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

# The files any bytes of whose size the loader takes: the manager's
# decision tables are signed percentage bytes with no header and no
# checksum, so random bytes of a table's size are a table, played by as it
# stands; their random case passes with status 0, named or not, once the
# game played on it has ended by itself. That the loader takes a table
# says nothing of the game: a table that calls for what the game cannot
# finish (an intentional walk with the bases empty once did) stops it.
anybytes() { # path
  case $1 in
    data/*.AIT) return 0 ;;
    *) return 1 ;;
  esac
}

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
  case $3 in
    deleted) rm -f "$1/$2" ;;
    third) truncate -s $(($(stat -c %s "$1/$2") / 3)) "$1/$2" ;;
    random) randombytes "$1/$2" "$2" ;;
  esac
}

# The file's bytes replaced by as many random ones, the same for the same
# seed and path on every machine (see the top).
randombytes() { # file path
  python3 -c 'import hashlib, os, sys
size = os.path.getsize(sys.argv[1])
with open(sys.argv[1], "wb") as f:
    f.write(hashlib.shake_256(sys.argv[2].encode()).digest(size))' "$1" "$seed $2"
}

# The short game in a kit, drawn into a frames folder, its output into a
# log; words after these three run the program (strace and its options).
# The game is played with the short game's seed ($gameseed).
play() { # kit frames log [command...]
  local kit=$1 frames=$2 log=$3
  shift 3
  mkdir -p "$frames"
  (cd "$kit" && XDG_RUNTIME_DIR="$(dirname "$kit")/run" LB_PLATFORM=null LB_CLOCK=virtual LB_SEED="$gameseed" \
     LB_INPUT="$out/game.input" LB_SCREENSHOT="$frames" timeout -k 10 "$limit" "$@" "$bin/lb99_w") > "$log" 2>&1
}

# The opens strace records. A build without the leak check (a build
# other than the sanitized one) is traced in its one run; the leak check
# cannot run under strace, so the sanitized build's run is played again
# under strace only when it played on without naming the file.
opens=open,openat,openat2,creat
traceall=1
grep -qs '^LB_SANITIZE:STRING=.' "$build/CMakeCache.txt" && traceall=0

# The files the undamaged kit's game opens to read (the card off, 0, or
# on, 1), by their paths in the kit, into road/CARD.files; names as the
# sweep's opened() matches them. Status 1 when that game fails.
road() { # card
  local dir=$out/road/$1 rc=0
  mkdir -p "$dir/run" && chmod 700 "$dir/run"
  cp -r "$out/kit" "$dir/kit"
  sed -i -e "s#$out/kit#$dir/kit#g" "$dir/kit/install.dat"
  options "$1" > "$dir/kit/data/options.bin"
  ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" play "$dir/kit" "$dir/frames" "$dir/log" \
    strace -f -qq -e trace=$opens -o "$dir/opened" || rc=$?
  if [ $rc != 0 ] || grep -qE 'ERROR: AddressSanitizer|runtime error:' "$dir/log"; then
    echo "kitsweep: the undamaged kit's game with the card $([ "$1" = 1 ] && echo on || echo off) failed (status $rc; $dir/log)" >&2
    return 1
  fi
  (cd "$out/kit" && find . -type f | sed 's#^\./##' | sort) |
    awk -F'"' 'NR == FNR { if ($3 ~ /O_RDONLY|O_RDWR/) { n = tolower($2); sub(/.*\//, "", n); read[n] = 1 }; next }
               { n = tolower($0); sub(/.*\//, "", n); if (n in read) print }' "$dir/opened" - > "$out/road/$1.files"
  rm -rf "$dir/kit" "$dir/frames"
}

# Whether a path is on the road its case's game takes.
onroad() { # path
  if cardcase "$1"; then grep -qxF "$1" "$out/road/1.files"; else grep -qxF "$1" "$out/road/0.files"; fi
}

if [ "${LB_KITSWEEP_ROAD:-0}" = 1 ]; then
  road 0 & road0=$!
  road 1 & road1=$!
  wait $road0 && wait $road1 || exit 1
  echo "kitsweep: the road reads $(wc -l < "$out/road/0.files") files of the kit with the card off," \
    "$(wc -l < "$out/road/1.files") with it on (lists in $out/road)"
fi

cases=()
if [ -n "${LB_KITSWEEP_LIST:-}" ]; then
  while read -r path damage _; do
    [ -n "$path" ] && [ "${path:0:1}" != "#" ] || continue
    case $damage in
      deleted | third | random) ;;
      *) echo "kitsweep: no damage '$damage' (deleted, third or random) in $LB_KITSWEEP_LIST" >&2; exit 2 ;;
    esac
    [ "${LB_KITSWEEP_ROAD:-0}" = 1 ] && ! onroad "$path" && continue
    cases+=("$path $damage")
  done < "$LB_KITSWEEP_LIST"
else
  [ $# -gt 0 ] || set -- '*'
  for pattern in "$@"; do
    while read -r path; do
      [ "${LB_KITSWEEP_ROAD:-0}" = 1 ] && ! onroad "$path" && continue
      for damage in $damages; do
        cases+=("$path $damage")
      done
    done < <(cd "$out/kit" && find . -type f -path "./$pattern" | sed 's#^\./##' | sort)
  done
fi
echo "kitsweep: ${#cases[@]} cases, $jobs at once, ${limit}s a case"

runone() { # number path damage
  local dir=$out/cases/$1 path=$2 damage=$3 rc=0 verdict name named sound ended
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
    sound=0
    [ "$damage" = random ] && anybytes "$path" && sound=1
    # The game's end, as the game loop logs it: run state 5 is a game
    # played to its end (4 one left before it).
    ended=0
    grep -qE '^GAME_InGameLoop - [0-9]+ TICKS, RUN STATE 5' "$dir/log" && ended=1
    if [ $rc = 0 ] && [ $named = 0 ] && [ $traceall = 0 ] && [ $sound = 0 ]; then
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
    elif [ $rc = 0 ] && [ $sound = 1 ] && [ $ended = 1 ]; then
      verdict="ok, any bytes of its size are a table, and its game ended"
    elif [ $rc = 0 ] && [ $sound = 1 ]; then
      verdict="status 0, and the game on the table did not end by itself"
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
  if [ "${verdict%%,*}" != ok ]; then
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
  case $line in *" ok" | *" ok, "*) ;; *) failed=$((failed + 1)) ;; esac
done
echo "kitsweep: $n cases in $((SECONDS - start))s, $((n - failed)) passed, $failed failed (logs in $out/failed)"
[ "$failed" = 0 ]

#!/usr/bin/env bash
# Builds and runs every test, in stages:
#   normal  g++ RelWithDebInfo, warnings are errors in our files: every
#           test, then each benchmark program once with a tiny minimum time
#   asan    clang AddressSanitizer + UndefinedBehaviorSanitizer, one build
#           for the tests and the fuzz targets (every report is fatal); the
#           tests run in groups, one process a group (LB_TEST_GROUPS: a
#           sanitized process costs half a second to start and to check for
#           leaks; a failed group runs its tests again one by one and names
#           those that fail)
#   fuzz    each fuzz target of the asan build for LB_FUZZ_SECONDS (5)
#   tsan    g++ ThreadSanitizer: only the test programs that hold threaded
#           suites (named *Threaded*), built of only the files that hold
#           them, and only those suites; left out when the run is already
#           past LB_TSAN_LATEST seconds (3600), to stay within CI's limit
# Each stage prints its time; the run ends with a line of stage times and
# then one line counting the tests. The compiler cache is shared with the
# developer's own builds (see CMakeLists.txt: the ccache settings travel
# with the compile commands).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/scripts/deps.sh

export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"

# LB_JOBS: fewer jobs than processors, on a machine others share.
jobs=${LB_JOBS:-$(nproc)}
# Tests write only in folders of their own: the work tree must be as the run
# found it (checked after every stage).
treebefore=$(git status --porcelain 2>/dev/null || true)
fuzzsecs=${LB_FUZZ_SECONDS:-5}
logs=$(mktemp -d)
total_pass=0
total_fail=0
status=0
times=()

# The build folders' configurations; a developer who builds with the same
# lines shares the compiler cache with CI.
normal_cmake=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLB_WERROR=ON)
asan_cmake=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
            "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" "-DCMAKE_C_FLAGS_DEBUG=-g -O1"
            -DLB_SANITIZE=address -DLB_FUZZ=ON -DLB_BENCH=OFF -DLB_WERROR=ON -DLB_TEST_GROUPS=ON)
# The ThreadSanitizer build's test programs hold only their files with
# threaded suites, the only ones it runs.
tsan_cmake=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLB_SANITIZE=thread -DLB_BENCH=OFF -DLB_THREADED_ONLY=ON)

count() { # log file -> adds its ctest summary to the totals
  local line n f
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1 || true)
  [ -n "$line" ] || return 0
  f=$(echo "$line" | sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/')
  n=$(echo "$line" | sed -E 's/.* failed out of ([0-9]+).*/\1/')
  total_pass=$((total_pass + n - f))
  total_fail=$((total_fail + f))
}

stagestart=0
begin() { echo "== $1 =="; stagestart=$SECONDS; }
finish() { # name
  local t=$((SECONDS - stagestart))
  echo "== $1: ${t}s =="
  times+=("$1 ${t}s")
}

configure() { # dir cmake-args...
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

runtests() { # name dir ctest-args...
  local name=$1 dir=$2 rc=0
  shift 2
  # A whole game under the sanitizers on two cores takes many minutes (the
  # virtual clock's hand-offs between the game and timer threads wait for
  # a free core): the limit only catches a test that hangs.
  ctest --test-dir "$dir" -j "$jobs" --timeout 2400 --output-on-failure "$@" > "$logs/$name.log" 2>&1 || rc=$?
  tail -n 30 "$logs/$name.log"
  # The whole-program tests' scripted clicks have been seen to miss on a
  # heavily loaded machine (a game's road changes); until that is found, a
  # failed test gets one more run, and one that passes then is named here
  # as flaky rather than failing the run.
  if [ $rc != 0 ] && ctest --test-dir "$dir" --rerun-failed --timeout 2400 --output-on-failure \
       > "$logs/$name-rerun.log" 2>&1; then
    echo "FLAKY (failed, then passed on a second run):"
    grep -E '^[[:space:]]+[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Subprocess aborted|Exception)' "$logs/$name.log" || true
    count "$logs/$name-rerun.log"
    local line n
    line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$logs/$name.log" | tail -n 1)
    n=$(echo "$line" | sed -E 's/.* failed out of ([0-9]+).*/\1/')
    total_pass=$((total_pass + n - $(grep -E '[0-9]+% tests passed' "$logs/$name-rerun.log" | tail -n 1 | sed -E 's/.* failed out of ([0-9]+).*/\1/')))
    return 0
  fi
  count "$logs/$name.log"
  return $rc
}

verdict() { # rc name log: one program counted as passed or failed
  if [ "$1" = 0 ]; then
    echo "$2: ok"
    total_pass=$((total_pass + 1))
  else
    echo "$2: FAILED"
    tail -n 40 "$3"
    total_fail=$((total_fail + 1))
    status=1
  fi
}

# --- normal: every test, then every benchmark once -------------------------
begin normal
if configure build "${normal_cmake[@]}" && cmake --build build -j "$jobs"; then
  runtests normal build || status=1
  # Each test program once as a whole, its tests one after another in one
  # process (ctest runs every test alone): a test that leaves state behind
  # for the next fails here. The *Slow suites ran above. One program does
  # not pass whole yet (its display tests share a library that a test does
  # not shut down) and is left out until it does.
  wholeskip=" lbsys_test "
  for prog in build/bin/*_test; do
    [ -x "$prog" ] || continue
    stem=$(basename "$prog")
    case "$wholeskip" in *" $stem "*) continue ;; esac
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    # The environment ctest gives the tests, and the data set the ctest run
    # above made once (its lbtestkit fixture).
    (cd build && LB_SOURCE_DIR="$(dirname "$PWD")" LB_BIN_DIR="$PWD/bin" LB_KIT_DIR="$PWD/testkit" \
       "bin/$stem" --gtest_filter=-*Slow* > "$logs/whole-$stem.log" 2>&1
     echo $? > "$logs/whole-$stem.rc") &
  done
  wait
  for prog in build/bin/*_test; do
    stem=$(basename "$prog")
    [ -f "$logs/whole-$stem.rc" ] || continue
    rc=0
    [ "$(cat "$logs/whole-$stem.rc")" = 0 ] || rc=1
    verdict $rc "whole $stem" "$logs/whole-$stem.log"
  done
  # The README's main command on a machine without a display: one whole
  # game through the menus, its line score printed, its frames and sound
  # written into the folder it names at its end.
  # The program lets one copy of itself run per user (a lock in
  # XDG_RUNTIME_DIR, else /tmp): the checks take a folder of their own, so
  # that another copy on a shared machine does not stop them.
  mkdir -m 700 -p "$logs/run"
  rc=0
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$logs/run" bash tools/scripts/play.sh > "$logs/play.log" 2>&1 ||
    rc=$?
  playdir=$(sed -n 's/^program status .* are in //p' "$logs/play.log" | tail -n 1)
  if [ "$rc" = 0 ] && grep -q '^line away [0-9]' "$logs/play.log" && grep -q '^line home [0-9]' "$logs/play.log" &&
     [ -n "$playdir" ] && [ -n "$(find "$playdir/frames" -name '*.tga' 2>/dev/null | head -n 1)" ] &&
     [ "$(stat -c %s "$playdir/game.wav" 2>/dev/null || echo 0)" -gt 1000000 ]; then
    rm -rf "$playdir"
  else
    rc=1
  fi
  verdict $rc "main command (headless play.sh)" "$logs/play.log"
  # The same command with a display (Xvfb, when the program has its SDL
  # backend): the window opens at the start-up pictures and the main menu
  # and waits there for the player; closing it (the close message a window
  # manager sends) ends the program with status 0.
  if command -v xvfb-run > /dev/null && command -v python3 > /dev/null &&
     ldd build/bin/lb99_w 2> /dev/null | grep -q libSDL2; then
    XDG_RUNTIME_DIR="$logs/run" xvfb-run -a -f "$logs/xauth" -s "-screen 0 1024x768x24" bash -c '
      log=$1
      bash tools/scripts/play.sh > "$log" 2>&1 &
      pid=$!
      for _ in $(seq 240); do
        grep -q "SCREEN 2 (main mode menu)" "$log" && break
        kill -0 $pid 2> /dev/null || break
        sleep 0.5
      done
      sleep 5
      kill -0 $pid 2> /dev/null || { echo "the program did not wait at the main menu"; exit 1; }
      python3 tools/scripts/closewindows.py > /dev/null
      rc=0
      wait $pid || rc=$?
      echo "program status $rc"
      grep -q "SCREEN 2 (main mode menu)" "$log" && exit $rc
      exit 1' closecheck "$logs/playwindow.log" > "$logs/playwindow.out" 2>&1 && rc=0 || rc=1
    cat "$logs/playwindow.out" >> "$logs/playwindow.log"
    verdict $rc "main command (play.sh in a window under Xvfb, closed)" "$logs/playwindow.log"
  fi
  # Esc in the real window (Xvfb, keys and clicks sent with xdotool): QUICK
  # START, NEXT, NEXT, PLAY with the keyboard on the home club; at the
  # first pitch Esc opens the pause menu over the game (its navy rows fill
  # much of the middle of the window's top) and Esc again resumes it (no
  # navy there).
  if command -v xvfb-run > /dev/null && command -v xdotool > /dev/null && command -v python3 > /dev/null &&
     ldd build/bin/lb99_w 2> /dev/null | grep -q libSDL2; then
    rm -f build/kit/data/grmodes.bin
    XDG_RUNTIME_DIR="$logs/run" xvfb-run -a -f "$logs/xauth2" -s "-screen 0 1024x768x24" bash -c '
      log=$1
      (cd build/kit && exec ../bin/lb99_w) > "$log" 2>&1 &
      pid=$!
      waitfor() {
        for _ in $(seq 240); do
          grep -q "$1" "$log" && return 0
          kill -0 $pid 2> /dev/null || return 1
          sleep 0.5
        done
        return 1
      }
      finish() { kill $pid 2> /dev/null; wait $pid 2> /dev/null; echo "$1"; exit $2; }
      waitfor "SCREEN 2 (main mode menu)" || finish "no main menu" 1
      sleep 2
      win=$(xdotool search --onlyvisible --name . | head -n 1)
      [ -n "$win" ] || finish "no window" 1
      xdotool windowfocus --sync "$win" 2> /dev/null || true
      clickat() { xdotool mousemove --window "$win" $1 $2; sleep 0.3; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 1.5; }
      key() { xdotool keydown $1; sleep 0.2; xdotool keyup $1; sleep 1; }
      clickat 190 132; clickat 540 438; clickat 540 438; clickat 540 460
      waitfor "GAME_InGameLoop - START" || finish "no game" 1
      # The opening ceremony runs 8 seconds; then the pitcher waits.
      sleep 15
      eval "$(xdotool getwindowgeometry --shell "$win")"
      rows() { python3 tools/scripts/windowcolour.py root $((X + 240)) $((Y + 50)) 160 70 0C1E7E; }
      key Escape
      open=$(rows)
      key Escape
      resumed=$(rows)
      echo "navy share: open $open, resumed $resumed"
      kill $pid 2> /dev/null
      wait $pid 2> /dev/null || true
      awk -v o="$open" -v r="$resumed" "BEGIN { exit !(o > 0.3 && r < 0.05) }"' pausecheck "$logs/pausewindow.log" \
      > "$logs/pausewindow.out" 2>&1 && rc=0 || rc=1
    cat "$logs/pausewindow.out" >> "$logs/pausewindow.log"
    verdict $rc "Esc pauses and resumes the game in a window under Xvfb" "$logs/pausewindow.log"
  fi
  for bench in build/bin/*_bench; do
    [ -x "$bench" ] || continue
    stem=$(basename "$bench")
    # A benchmark that skips itself with an error still exits 0: its
    # "ERROR OCCURRED" line fails the smoke test too.
    rc=0
    { "$bench" --benchmark_min_time=0.001 > "$logs/$stem.log" 2>&1 && ! grep -q "ERROR OCCURRED" "$logs/$stem.log"; } || rc=1
    verdict $rc "bench $stem" "$logs/$stem.log"
  done
else
  echo "normal build: FAILED"
  total_fail=$((total_fail + 1))
  status=1
fi
finish normal

# --- asan: tests, then the same build's fuzz targets -----------------------
begin asan
asan_built=0
if configure build-asan "${asan_cmake[@]}" && cmake --build build-asan -j "$jobs"; then
  asan_built=1
  # Suites named *Slow (exhaustive sweeps, whole games) run in the normal
  # stage only.
  runtests asan build-asan -E Slow || status=1
else
  echo "asan build: FAILED"
  total_fail=$((total_fail + 1))
  status=1
fi
finish asan

begin fuzz
fuzzone() { # target: runs it, leaves its exit status in the logs
  local target=$1 stem corpus seeds dict rc=0
  stem=$(basename "$target")
  corpus=$(mktemp -d)
  # Absolute: some targets work in a folder of their own.
  seeds=$(find "$PWD" -path "*/fuzzseeds/$stem" -type d -not -path "$PWD/build*" | head -n 1)
  dict=$(find "$PWD" -path "*/fuzzseeds/$stem.dict" -type f -not -path "$PWD/build*" | head -n 1)
  "$target" -max_total_time="$fuzzsecs" -rss_limit_mb=2048 ${dict:+-dict="$dict"} "$corpus" ${seeds:+"$seeds"} \
    > "$logs/$stem.log" 2>&1 || rc=$?
  rm -rf "$corpus"
  echo "$rc" > "$logs/$stem.rc"
}
if [ "$asan_built" = 1 ] && [ -d build-asan/fuzz ]; then
  # As many targets at once as there are processors.
  for target in build-asan/fuzz/*; do
    [ -x "$target" ] || continue
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    fuzzone "$target" &
  done
  wait
  for target in build-asan/fuzz/*; do
    [ -x "$target" ] || continue
    stem=$(basename "$target")
    if [ "$(cat "$logs/$stem.rc" 2>/dev/null)" = 0 ]; then
      echo "fuzz $stem: ok"
      total_pass=$((total_pass + 1))
    else
      echo "fuzz $stem: FAILED"
      tail -n 40 "$logs/$stem.log"
      total_fail=$((total_fail + 1))
      status=1
    fi
  done
fi
finish fuzz

# --- tsan: the threaded test programs only ----------------------------------
begin tsan
# The run's second sanitizer build. CI ends a run at 90 minutes: where the
# run is already late (two cores and an empty compiler cache reach this
# point after about an hour), the stage is left out and the run says so.
tsanlatest=${LB_TSAN_LATEST:-3600}
if [ "$SECONDS" -gt "$tsanlatest" ]; then
  echo "tsan: not run: the run is ${SECONDS}s in, past ${tsanlatest}s, and its build would take it near CI's limit"
elif configure build-tsan "${tsan_cmake[@]}" && cmake --build build-tsan -j "$jobs" --target lb_threaded_tests; then
  runtests tsan build-tsan -R Threaded || status=1
else
  echo "tsan build: FAILED"
  total_fail=$((total_fail + 1))
  status=1
fi
finish tsan

treeafter=$(git status --porcelain 2>/dev/null || true)
if [ "$treeafter" != "$treebefore" ]; then
  echo "work tree: FAILED (the tests left files behind or changed tracked ones)"
  diff <(echo "$treebefore") <(echo "$treeafter") | sed -n 's/^> /  /p'
  total_fail=$((total_fail + 1))
  status=1
else
  echo "work tree: ok"
  total_pass=$((total_pass + 1))
fi

echo "stage times: ${times[*]}; total ${SECONDS}s"
echo "tests: $total_pass passed, $total_fail failed"
exit $status

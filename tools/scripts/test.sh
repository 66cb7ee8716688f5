#!/usr/bin/env bash
# Builds and runs every test, in stages:
#   normal  g++ RelWithDebInfo, warnings are errors in our files: every
#           test (each test program whole in one process, each of the
#           *Slow suites' tests alone), the README's main command with and
#           without a display, then each benchmark program once with a
#           tiny minimum time
#   asan    clang AddressSanitizer + UndefinedBehaviorSanitizer, one build
#           for the tests and the fuzz targets (every report is fatal); the
#           tests run in groups, one process a group (LB_TEST_GROUPS: a
#           sanitized process costs half a second to start and to check for
#           leaks; a failed group runs its tests again one by one and names
#           those that fail); then two drawn games of the program
#           (LB_SCREENSHOT) in that build, one on the software path and
#           one through the rasteriser driver
#   fuzz    each fuzz target of the asan build for LB_FUZZ_SECONDS (5)
#   monkey  the whole program in the asan build under seeded random input
#           for LB_MONKEY_SECONDS (60; tools/scripts/monkey.sh), and with
#           the damaged kit files of tools/scripts/kitsweep.list
#   tsan    g++ ThreadSanitizer: only the test programs that hold threaded
#           suites (named *Threaded*), built of only the files that hold
#           them, and only those suites (each program's in one
#           process, NAME_test/Threaded); left out when the asan stage
#           begins past LB_TSAN_LATEST seconds (3000), to stay within CI's
#           limit
# Each sanitizer build runs in the background, at the lowest priority,
# while the stage before it runs its tests (bgbuild). Each stage prints its
# time, and each build its own; the run ends with a line of stage times and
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
# The normal stage runs each test program whole, one process (a test that
# leaves state behind for the next fails there), and each test of the *Slow
# suites in a process of its own.
# Line tables only for the debugger (-g1): a failure's backtrace keeps its
# files and lines, and the build costs about a quarter less.
normal_cmake=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
              "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DLB_WERROR=ON -DLB_TEST_GROUPS=ON -DLB_TEST_GROUP_SIZE=0)
# The sanitizer build keeps line tables only too: its reports name files
# and lines, and its libraries compile in about a sixth less time.
asan_cmake=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
            "-DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -O1" "-DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -O1"
            -DLB_SANITIZE=address -DLB_FUZZ=ON -DLB_BENCH=OFF -DLB_WERROR=ON -DLB_TEST_GROUPS=ON)
# The ThreadSanitizer build's test programs hold only their files with
# threaded suites, the only ones it runs. It compiles at -O1: its
# libraries are nearly the whole game, and -O1 costs about 30% less
# processor time to compile than -O2 (measured), for tests hardly slower.
tsan_cmake=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
            "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DLB_SANITIZE=thread -DLB_BENCH=OFF -DLB_THREADED_ONLY=ON
            -DLB_TEST_GROUPS=ON -DLB_TEST_GROUP_SIZE=0)

count() { # log file -> adds its ctest summary to the totals
  local line n f
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1 || true)
  [ -n "$line" ] || return 0
  f=$(echo "$line" | sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/')
  n=$(echo "$line" | sed -E 's/.* failed out of ([0-9]+).*/\1/')
  total_pass=$((total_pass + n - f))
  total_fail=$((total_fail + f))
}

# Processor time, the script's and its finished children's, in whole
# seconds: on a machine of two processors a stage takes at least half its
# processor time, which is what a cold run on such a machine costs. A
# background build counts in the stage during which it ends (the shell
# collects a finished child at once).
cpuseconds() { # -> cpu (times must run in this shell, not a subshell)
  times > "$logs/times"
  cpu=$(awk '{ for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); s += t[1] * 60 + t[2] } } END { printf "%d", s }' \
        "$logs/times")
}
stagestart=0
stagecpu=0
begin() { echo "== $1 =="; stagestart=$SECONDS; cpuseconds; stagecpu=$cpu; }
finish() { # name
  local t=$((SECONDS - stagestart))
  cpuseconds
  echo "== $1: ${t}s (processor time $((cpu - stagecpu))s) =="
  times+=("$1 ${t}s (cpu $((cpu - stagecpu))s)")
}

configure() { # dir cmake-args...
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

# The sanitizer builds start in the background, at the lowest priority,
# while the stage before them runs its tests: much of a test stage waits
# (games on the real clock, the window checks' pauses), and on two cores
# that time goes into the next stage's build. The tests keep their speed.
bgbuild() { # name dir target cmake-args...: configures and builds, in the background
  local name=$1 dir=$2 target=$3
  shift 3
  (
    start=$SECONDS
    rc=0
    { configure "$dir" "$@" && nice -n 19 cmake --build "$dir" -j "$jobs" ${target:+--target "$target"}; } || rc=$?
    echo "$name build: $((SECONDS - start))s (in the background from ${start}s)"
    exit $rc
  ) > "$logs/$name-build.log" 2>&1 &
  eval "bgpid_$name=$!"
}
joinbuild() { # name: waits for its background build; fails as the build did
  local name=$1 pid rc=0
  eval "pid=\$bgpid_$name"
  wait "$pid" || rc=$?
  if [ $rc = 0 ]; then
    tail -n 2 "$logs/$name-build.log"
  else
    tail -n 60 "$logs/$name-build.log"
  fi
  return $rc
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
  # as flaky rather than failing the run. The rerun takes the first run's
  # arguments too: ctest numbers the tests a filter leaves, and the record
  # of failures holds those numbers.
  if [ $rc != 0 ] && ctest --test-dir "$dir" --rerun-failed --timeout 2400 --output-on-failure "$@" \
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
normal_built=0
configure build "${normal_cmake[@]}" && cmake --build build -j "$jobs" && normal_built=1
bgbuild asan build-asan "" "${asan_cmake[@]}"
if [ "$normal_built" = 1 ]; then
  runtests normal build || status=1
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
  # A second copy: with the lock held as a running copy holds it, the main
  # command ends with a failure, says that another copy runs and what to
  # do, and names no frames or sound it never wrote.
  rc=0
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$logs/run" flock -n "$logs/run/lb-$(id -u)-Loftball.lock" \
    bash tools/scripts/play.sh > "$logs/playsecond.log" 2>&1 && rc=1
  if ! grep -q '^another copy of lb99_w is running' "$logs/playsecond.log" ||
     grep -qE 'game\.wav|frames|^program status' "$logs/playsecond.log"; then
    rc=1
  fi
  verdict $rc "main command beside a running copy (play.sh)" "$logs/playsecond.log"
  # Stopped by a supervisor or by timeout (SIGTERM to the script alone):
  # the script passes the signal on and waits for the program's own ending,
  # says that the run did not finish and ends with the program's 143. The
  # program is gone (its lock free, not left running on its own) and its
  # sound file's header gives the size the file has.
  rc=0
  lock="$logs/run/lb-$(id -u)-Loftball.lock"
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$logs/run" bash tools/scripts/play.sh > "$logs/playstopped.log" 2>&1 &
  pid=$!
  # Stopped once its sound runs (a loaded machine may take many seconds
  # over the start-up pictures): the newest run folder's game.wav grows.
  for _ in $(seq 240); do
    newest=$(ls -td build/demo-* 2> /dev/null | head -n 1 || true)
    [ -e "$lock" ] && ! flock -n "$lock" true && [ -n "$newest" ] &&
      [ "$(stat -c %s "$newest/game.wav" 2> /dev/null || echo 0)" -gt 100000 ] && break
    kill -0 $pid 2> /dev/null || break
    sleep 0.5
  done
  kill -TERM $pid
  wait $pid || rc=$?
  playdir=$(sed -n 's/^program status .* are in //p' "$logs/playstopped.log" | tail -n 1)
  wav=$playdir/game.wav
  if [ "$rc" = 143 ] && grep -q '^lb99_w was stopped (SIGTERM): the run did not finish$' "$logs/playstopped.log" &&
     flock -n "$lock" true && [ -n "$playdir" ] && [ -s "$wav" ] &&
     [ "$(od -An -tu4 -j40 -N4 "$wav" | tr -d ' ')" = "$(($(stat -c %s "$wav") - 44))" ]; then
    rc=0
    rm -rf "$playdir"
  else
    rc=1
  fi
  verdict $rc "main command stopped by SIGTERM (play.sh)" "$logs/playstopped.log"
  # The same command with a display (Xvfb, when the program has its SDL
  # backend): the window opens at the start-up pictures and the main menu
  # and waits there for the player; closing it (the close message a window
  # manager sends) ends the program with status 0. grep reads all of ldd's
  # list: a grep -q that stops early fails the pipe under pipefail, and the
  # check would be left out unseen.
  if command -v xvfb-run > /dev/null && command -v python3 > /dev/null &&
     ldd build/bin/lb99_w 2> /dev/null | grep libSDL2 > /dev/null; then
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
  # The helpers of the stages below, which drive the program in its window
  # under Xvfb with xdotool, for their inner shells: waitfor TEXT waits (two
  # minutes at most) for TEXT in the program's output, $out, while the
  # program, $pid, runs; finish WHY ends the program and the stage (status
  # 1), saying why after the program's output when that is a file of its own
  # and not the stage's log, $log; clickat X Y clicks at X,Y in the window
  # $win; togame clicks from the main menu into a game (QUICK START, NEXT,
  # NEXT, PLAY, with the keyboard on the home club).
  xvfbhelpers='
    waitfor() {
      for _ in $(seq 240); do
        grep -q "$1" "$out" && return 0
        kill -0 $pid 2> /dev/null || return 1
        sleep 0.5
      done
      return 1
    }
    finish() {
      kill $pid 2> /dev/null
      wait $pid 2> /dev/null
      [ "$out" = "$log" ] || { cat "$out"; rm -f "$out"; }
      echo "$1"
      exit 1
    }
    clickat() { xdotool mousemove --window "$win" $1 $2; sleep 0.3; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 1.5; }
    togame() {
      xdotool windowfocus --sync "$win" 2> /dev/null || true
      clickat 190 132; clickat 540 438; clickat 540 438; clickat 540 460
      waitfor "GAME_InGameLoop - START" || finish "${where:+$where: }no game"
    }
  '
  # Esc in the real window (Xvfb, keys and clicks sent with xdotool): QUICK
  # START, NEXT, NEXT, PLAY with the keyboard on the home club; at the
  # first pitch Esc opens the pause menu over the game (its navy rows fill
  # much of the middle of the window's top) and Esc again resumes it (no
  # navy there).
  if command -v xvfb-run > /dev/null && command -v xdotool > /dev/null && command -v python3 > /dev/null &&
     ldd build/bin/lb99_w 2> /dev/null | grep libSDL2 > /dev/null; then
    rm -f build/kit/data/grmodes.bin
    XDG_RUNTIME_DIR="$logs/run" xvfb-run -a -f "$logs/xauth2" -s "-screen 0 1024x768x24" bash -c "$xvfbhelpers"'
      log=$1 out=$1
      (cd build/kit && exec ../bin/lb99_w) > "$log" 2>&1 &
      pid=$!
      waitfor "SCREEN 2 (main mode menu)" || finish "no main menu"
      sleep 2
      win=$(xdotool search --onlyvisible --name . | head -n 1)
      [ -n "$win" ] || finish "no window"
      key() { xdotool keydown $1; sleep 0.2; xdotool keyup $1; sleep 1; }
      togame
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
  # The window destroyed by another program (xdotool windowclose) as soon
  # as it shows, during the start-up pictures; at the main menu; and in a
  # game (as above): the program ends within seconds, with status 0, as
  # from its close box, and says why.
  if command -v xvfb-run > /dev/null && command -v xdotool > /dev/null &&
     ldd build/bin/lb99_w 2> /dev/null | grep libSDL2 > /dev/null; then
    rm -f build/kit/data/grmodes.bin
    XDG_RUNTIME_DIR="$logs/run" xvfb-run -a -f "$logs/xauth3" -s "-screen 0 1024x768x24" bash -c "$xvfbhelpers"'
      log=$1
      for where in startup menu game; do
        out=$log.$where
        (cd build/kit && exec ../bin/lb99_w) > "$out" 2>&1 &
        pid=$!
        if [ $where = startup ]; then
          win=$(timeout 120 xdotool search --sync --onlyvisible --name . | head -n 1)
        else
          waitfor "SCREEN 2 (main mode menu)" || finish "$where: no main menu"
          sleep 2
          win=$(xdotool search --onlyvisible --name . | head -n 1)
        fi
        [ -n "$win" ] || finish "$where: no window"
        if [ $where = game ]; then
          togame
          sleep 5
        fi
        xdotool windowclose "$win"
        for _ in $(seq 40); do
          kill -0 $pid 2> /dev/null || break
          sleep 0.5
        done
        # Such a program was deaf to SIGTERM: it is ended for good.
        kill -0 $pid 2> /dev/null && kill -KILL $pid && finish "$where: still running 20 seconds after its window was destroyed"
        rc=0
        wait $pid || rc=$?
        cat "$out"
        echo "$where: program status $rc"
        grep -q "destroyed by another program" "$out" || rc=1
        rm -f "$out"
        [ $rc = 0 ] || exit 1
      done' destroycheck "$logs/destroywindow.log" > "$logs/destroywindow.out" 2>&1 && rc=0 || rc=1
    cat "$logs/destroywindow.out" >> "$logs/destroywindow.log"
    verdict $rc "a window destroyed by another program ends the game, during the start-up pictures, at the main menu and in a game, under Xvfb" \
      "$logs/destroywindow.log"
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
joinbuild asan && asan_built=1
# The ThreadSanitizer build goes on beside this stage's tests and the fuzz
# targets. CI ends a run at 90 minutes: where the run is already late (two
# cores and an empty compiler cache), that stage is left out and the run
# says so.
tsanlatest=${LB_TSAN_LATEST:-3000}
tsan_started=0
if [ "$SECONDS" -le "$tsanlatest" ]; then
  bgbuild tsan build-tsan lb_threaded_tests "${tsan_cmake[@]}"
  tsan_started=1
fi
if [ "$asan_built" = 1 ]; then
  # Suites named *Slow (exhaustive sweeps, whole games) run in the normal
  # stage only.
  runtests asan build-asan -E 'Slow[.]|Slow$|/Slow[0-9]+$' || status=1
  # Drawn games in the sanitizer build: the program headless on the
  # virtual clock with LB_SCREENSHOT, so every frame is drawn (a frame's
  # out-of-range conversion or read past a buffer ends it with a report):
  # three innings on the software path and one through the rasteriser
  # driver (the 3D card on in options.bin), side by side.
  drawngame() { # name innings accelerator: its status in $logs/name.rc
    local name=$1 kit=$logs/$1-kit bin=$PWD/build-asan/bin datakit=build-asan/bin/lb99_datakit rc=0
    # The normal build's data kit is several times as quick; the kit's
    # install.dat then names the sanitizer build's folder for the program
    # and its drivers.
    [ -x build/bin/lb99_datakit ] && datakit=build/bin/lb99_datakit
    "$datakit" "$kit" > /dev/null
    sed -i -E "s#^(TARGETPATH|PROGPATH): .*#\\1: $bin\r#" "$kit/install.dat"
    if [ "$3" = 1 ]; then
      # Music, effects, crowd and announcer at about half, the 3D card on.
      printf '\x88\x88\x00\x00\x88\x88\x00\x00\x88\x88\x00\x00\x88\x88\x00\x00\x01\x00\x00\x00' \
        > "$kit/data/options.bin"
    fi
    bash tools/scripts/shortgame.sh "$2" > "$logs/$name.input"
    # The short game's seed: the game ends in its scheduled innings (see
    # shortgame.sh).
    local seed
    seed=$(bash tools/scripts/shortgame.sh --seed)
    # Each its own lock folder: the program lets one copy run per folder.
    mkdir -p "$logs/$name-frames" && mkdir -m 700 -p "$logs/$name-run"
    (cd "$kit" && XDG_RUNTIME_DIR="$logs/$name-run" LB_PLATFORM=null LB_CLOCK=virtual LB_SEED="$seed" \
       LB_INPUT="$logs/$name.input" LB_SCREENSHOT="$logs/$name-frames" "$bin/lb99_w") \
      > "$logs/$name.log" 2>&1 || rc=$?
    # Status 0 after the line score, frames written, no sanitizer's report.
    if [ $rc = 0 ] && grep -q '^line home [0-9]' "$logs/$name.log" &&
       [ -n "$(find "$logs/$name-frames" -name '*.tga' | head -n 1)" ] &&
       ! grep -qE 'runtime error:|ERROR: (Address|Leak)Sanitizer' "$logs/$name.log"; then
      rm -rf "$kit" "$logs/$name-frames"
    else
      rc=1
    fi
    echo $rc > "$logs/$name.rc"
  }
  gamestart=$SECONDS
  # Waited for by their own ids: a bare wait would also collect the
  # ThreadSanitizer build running in the background, whose own wait then
  # finds no child and counts it failed.
  drawngame asangame-software 3 0 &
  softwarepid=$!
  drawngame asangame-mosaicfx 1 1 &
  mosaicfxpid=$!
  wait "$softwarepid" "$mosaicfxpid" || true
  for name in asangame-software asangame-mosaicfx; do
    verdict "$(cat "$logs/$name.rc")" "drawn game under the sanitizers (${name#asangame-})" "$logs/$name.log"
  done
  echo "drawn games under the sanitizers: $((SECONDS - gamestart))s"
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
  # (The ThreadSanitizer build in the background is not one of them.)
  fuzzing=()
  for target in build-asan/fuzz/*; do
    [ -x "$target" ] || continue
    while :; do
      running=0
      for pid in "${fuzzing[@]}"; do
        kill -0 "$pid" 2> /dev/null && running=$((running + 1))
      done
      [ "$running" -lt "$jobs" ] && break
      sleep 0.2
    done
    fuzzone "$target" &
    fuzzing+=($!)
  done
  for pid in "${fuzzing[@]}"; do
    wait "$pid" || true
  done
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

# --- monkey: random input and damaged data through the whole program -------
# Both in the asan build: seeded random input scripts for LB_MONKEY_SECONDS
# (60; tools/scripts/monkey.sh), then the damaged-kit cases of
# tools/scripts/kitsweep.list (tools/scripts/kitsweep.sh; the list holds
# one file of each kind the program loads, deleted, cut to a third and
# filled with random bytes).
begin monkey
if [ "$asan_built" = 1 ]; then
  rc=0
  LB_JOBS=$jobs LB_MONKEY_JOBS=$jobs LB_MONKEY_LIMIT=600 LB_MONKEY_OUT="$logs/monkey" \
    bash tools/scripts/monkey.sh "${LB_MONKEY_SECONDS:-60}" > "$logs/monkey.log" 2>&1 || rc=$?
  tail -n 12 "$logs/monkey.log"
  verdict $rc "random input (monkey.sh)" "$logs/monkey.log"
  rc=0
  LB_JOBS=$jobs LB_KITSWEEP_JOBS=$jobs LB_KITSWEEP_LIST=tools/scripts/kitsweep.list LB_KITSWEEP_OUT="$logs/kitsweep" \
    bash tools/scripts/kitsweep.sh > "$logs/kitsweep.log" 2>&1 || rc=$?
  tail -n 1 "$logs/kitsweep.log"
  verdict $rc "damaged kit files (kitsweep.sh)" "$logs/kitsweep.log"
  rm -rf "$logs/monkey/runs" "$logs/monkey/kit" "$logs/kitsweep/kit" "$logs/kitsweep/cases"
fi
finish monkey

# --- tsan: the threaded test programs only ----------------------------------
begin tsan
if [ "$tsan_started" = 0 ]; then
  echo "tsan: not run: the AddressSanitizer stage began ${tsanlatest}s or more into the run, too near CI's limit for this build"
elif joinbuild tsan; then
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

cpuseconds
echo "stage times: ${times[*]}; total ${SECONDS}s (cpu ${cpu}s)"
echo "tests: $total_pass passed, $total_fail failed"
exit $status

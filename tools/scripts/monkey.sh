#!/usr/bin/env bash
# Random input as a test, like fuzzing: seeded random input scripts played
# through the whole program (lb99_w) in the clang ASan+UBSan build,
# headless on the virtual clock, for SECONDS (default 60) in all.
#   tools/scripts/monkey.sh [SECONDS]
# Half the runs start at the main menu; the other half go through QUICK
# START into a one-inning game with the keyboard on the home club and play
# it. Each run's seed also chooses, one bit each, whether the 3D card is on
# in options.bin (the game drawn through the rasteriser driver, or not
# drawn with the driver started) and whether its games are drawn
# (LB_SCREENSHOT) or headless, so that every eight seeds in a row play
# each kind of run with each of the four: seed % 2 the kind, seed / 2 % 2
# the card, seed / 4 % 2 headless. A script holds
# pointer clicks (most of them on the centre of an element of one of the
# front end's layouts, half of those weighted by how many layouts hold an
# element there, the rest anywhere, a few with the right button), the game's keys (the stick, A, B, C, D, the mode keys,
# Esc, Tab, Delete, F1 to F6), keys held for up to a second and a half,
# and waits. Once the script is over the program ends by itself after a
# minute on the virtual clock ("no more input"), or the script quits it.
# Each run has a wall-clock limit (LB_MONKEY_LIMIT seconds, 300): a run
# still going then is named a hang.
# A run fails when the program crashes (a signal), the sanitizers report,
# it hangs, or it ends with a status other than 0 or 1, or with 1 and no
# "no more input" line (a fatal error). Each failing run's script, seed
# and log are kept in build-monkey/findings/ (LB_MONKEY_OUT to move the
# folder); a script there is played again with LB_INPUT, LB_SEED set to
# its seed (and the card and LB_SCREENSHOT as its seed file says). At the
# end: runs, the screens reached, crashes, sanitizer
# reports, hangs and other failures; the exit status is 1 when any run
# failed. A script that found a fault goes into tools/scripts/monkeyfound/
# as seed-N.input; every run plays those first.
#   LB_MONKEY_JOBS   runs at once (2)
#   LB_MONKEY_SEED   the first run's seed (from the clock); each run adds 1
#   LB_MONKEY_BUILD  the build folder (build-asan; another one, e.g. the
#                    normal build, must be configured already)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
secs=${1:-60}
jobs=${LB_MONKEY_JOBS:-2}
limit=${LB_MONKEY_LIMIT:-300}
seed=${LB_MONKEY_SEED:-$(($(date +%s) % 1000000))}
out=${LB_MONKEY_OUT:-$root/build-monkey}
build=${LB_MONKEY_BUILD:-build-asan}

export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"

# The sanitizer build CI makes (tools/scripts/test.sh: the same lines, so
# the compiler cache is shared); one configured already is built as it is,
# whatever its generator.
if [ "$build" = build-asan ] && [ ! -f build-asan/CMakeCache.txt ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -O1" "-DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -O1" \
    -DLB_SANITIZE=address -DLB_FUZZ=ON -DLB_BENCH=OFF -DLB_WERROR=ON -DLB_TEST_GROUPS=ON > /dev/null
fi
# The layouts are read with lbharness: the normal build's when there is one.
harness=build/bin/lbharness
wanted=(lb99_w lb99_datakit mosaicfx glide2x zucsnd)
[ -x "$harness" ] || { harness=$build/bin/lbharness; wanted+=(lbharness); }
cmake --build "$build" -j "${LB_JOBS:-$(nproc)}" --target "${wanted[@]}" > /dev/null
bin=$root/$build/bin

rm -rf "$out/runs" "$out/kit"
mkdir -p "$out/runs" "$out/findings"
# The kit is written by the normal build's data kit when there is one (a
# sanitized one takes several times as long); its install.dat then names
# this build's folder for the program and its drivers.
datakit=$bin/lb99_datakit
[ -x build/bin/lb99_datakit ] && datakit=build/bin/lb99_datakit
"$datakit" "$out/kit" > /dev/null
sed -i -E "s#^(TARGETPATH|PROGPATH): .*#\\1: $bin\r#" "$out/kit/install.dat"

# The centre of every button (and picture list) in every layout of the
# front end, "x y layouts" a line: how many layouts hold an element there
# (the question box's buttons, the footer's NEXT, BACK and DONE are in
# most of them).
targets=$out/targets
(
  cd "$out/kit"
  for big in frontend/*.big frontend/*.BIG; do
    [ -f "$big" ] || continue
    "$root/$harness" archive list "$big" 2> /dev/null | { grep -oiE '[^ ]+\.fel' || true; } | sort -u | while read -r fel; do
      "$root/$harness" fel parse "$big" "$fel" 2> /dev/null || true
    done
  done
) | sed -nE 's/^ *(Button|ShapeList) [^ ]+ .*box=([0-9]+),([0-9]+),([0-9]+)x([0-9]+).*/\2 \3 \4 \5/p' |
  awk '$3 > 0 && $4 > 0 && $3 < 640 && $4 < 480 { print int($1 + $3 / 2), int($2 + $4 / 2) }' |
  sort | uniq -c | awk '{ print $2, $3, $1 }' > "$targets"
echo "monkey: $(wc -l < "$targets") element centres from the layouts; seeds from $seed; ${secs}s, $jobs at once, ${limit}s a run"

# The script of one run, from its seed: kind 0 starts at the main menu,
# kind 1 in a game (the short game's road to PLAY comes first).
makescript() { # seed kind
  if [ "$2" = 1 ]; then
    bash tools/scripts/shortgame.sh --to-game --human 1
  else
    echo "tick 100"
  fi
  awk -v seed="$1" -v kind="$2" '
    BEGIN { srand(seed) }
    { x[n] = $1; y[n] = $2; w[n] = $3; all += $3; n++ }
    function pick(k) { return int(rand() * k) }
    # An element centre: half the time any of them, half the time weighted
    # by how many layouts hold it, so that the buttons that lead from one
    # screen to the next come up on whichever screen the run is on.
    function target(   r, t) {
      if (rand() < 0.5)
        return pick(n)
      r = rand() * all
      for (t = 0; t < n - 1 && r >= w[t]; t++)
        r -= w[t]
      return t
    }
    function click(px, py, b) { printf "move %d %d\nwait %d\nbuttons %d\nwait %d\nbuttons 0\n", px, py, 2 + pick(20), b, 2 + pick(8) }
    function key(s, hold) { printf "down %s\nwait %d\nup %s\n", s, hold, s }
    END {
      # The game keys: the stick (extended arrows), A, S, D, W, Enter,
      # Tab, the mode keys 1 to 4, Esc, Delete, F1 to F6, Y, N, Space.
      split("0x48 ext|0x50 ext|0x4B ext|0x4D ext|30|31|32|17|28|15|2|3|4|5|1|0x53 ext|0x3B|0x3C|0x3D|0x3E|0x3F|0x40|21|49|57", keys, "|")
      nk = 25
      # The front end answers the pointer alone (keys only in a text being
      # typed): a run from the menu clicks more, and for longer.
      events = (kind == 1 ? 150 : 200) + pick(kind == 1 ? 60 : 100)
      for (i = 0; i < events; i++) {
        r = rand()
        if (r < (kind == 1 ? 0.2 : 0.7)) {
          if (n > 0 && rand() < 0.85) {
            t = target()
            click(x[t] + pick(7) - 3, y[t] + pick(7) - 3, rand() < 0.9 ? 1 : 2)
          } else
            click(pick(640), pick(480), rand() < 0.8 ? 1 : 2)
        } else if (r < 0.85) {
          k = keys[1 + pick(nk)]
          # Esc and Enter now and then on their own: menus open and close.
          if (rand() < 0.15)
            k = rand() < 0.5 ? "1" : "28"
          key(k, rand() < 0.3 ? 20 + pick(130) : 3 + pick(15))
        } else
          printf "wait %d\n", 10 + pick(300)
        printf "wait %d\n", 5 + pick(60)
      }
    }' "$targets"
}

# How a seed's run plays: where it starts, the card, drawn or headless.
runhow() { # seed
  local s=$1
  printf '%s, the 3D card %s, %s' "$([ $((s % 2)) = 1 ] && echo "in a game" || echo "from the menu")" \
    "$([ $((s / 2 % 2)) = 1 ] && echo on || echo off)" \
    "$([ $((s / 4 % 2)) = 0 ] && echo "drawn (LB_SCREENSHOT)" || echo headless)"
}

# One run: its seed, kind and verdict in $dir/verdict; the screens it
# reached in $dir/screens.
runone() { # seed [script]: the script kept from a finding, else a new one
  local s=$1 kind=$(($1 % 2)) dir=$out/runs/$1 rc=0 verdict
  mkdir -p "$dir/run" && chmod 700 "$dir/run"
  if [ -n "${2:-}" ]; then
    cp "$2" "$dir/script.input"
  else
    makescript "$s" "$kind" > "$dir/script.input"
  fi
  cp -r "$out/kit" "$dir/kit"
  sed -i -e "s#$out/kit#$dir/kit#g" "$dir/kit/install.dat"
  # The card and the drawing, from the seed (runhow). A drawn game's frames,
  # kept every 600 ticks, are thrown away: the pause menu and the overlays
  # that the keys open are drawn too. A headless one draws nothing, with
  # the card's driver started all the same when the card is on.
  local shots=
  if [ $((s / 2 % 2)) = 1 ]; then
    # Music, effects, crowd and announcer at about half, the 3D card on.
    printf '\x88\x88\x00\x00\x88\x88\x00\x00\x88\x88\x00\x00\x88\x88\x00\x00\x01\x00\x00\x00' \
      > "$dir/kit/data/options.bin"
  fi
  if [ $((s / 4 % 2)) = 0 ]; then
    shots=$dir/frames
    mkdir -p "$shots"
  fi
  (cd "$dir/kit" && XDG_RUNTIME_DIR="$dir/run" LB_PLATFORM=null LB_CLOCK=virtual LB_SEED=$s \
     LB_INPUT="$dir/script.input" env ${shots:+LB_SCREENSHOT="$shots"} timeout -k 10 "$limit" "$bin/lb99_w") \
    > "$dir/log" 2>&1 || rc=$?
  grep -oE 'FE_RunScreens - SCREEN [0-9]+ \([^)]*\)' "$dir/log" | sed 's/FE_RunScreens - SCREEN //' | sort -u \
    > "$dir/screens" || true
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$dir/log"; then
    verdict=sanitizer
  elif [ $rc = 124 ] || [ $rc = 137 ]; then
    verdict=hang
  elif [ $rc -gt 128 ]; then
    verdict=crash
  elif [ $rc = 0 ] || { [ $rc = 1 ] && grep -q '^no more input (screen' "$dir/log"; }; then
    verdict=ok
  else
    verdict=failed
  fi
  echo "$s $kind $rc $verdict" > "$dir/verdict"
  if [ "$verdict" != ok ]; then
    local keep=$out/findings/seed-$s-$verdict
    rm -rf "$keep"
    mkdir -p "$keep"
    cp "$dir/script.input" "$dir/log" "$keep/"
    echo "LB_SEED=$s LB_INPUT=$keep/script.input (status $rc; $(runhow "$s"))" > "$keep/seed"
  fi
  rm -rf "$dir/kit" "$dir/frames"
}

start=$SECONDS
# First the scripts that once found a fault (tools/scripts/monkeyfound/
# seed-N.input, each played as its seed's run was): they stay in as
# regression tests once the fault is mended.
for found in tools/scripts/monkeyfound/seed-*.input; do
  [ -f "$found" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  n=$(basename "$found" .input)
  runone "${n#seed-}" "$root/$found" &
done
next=$seed
while [ $((SECONDS - start)) -lt "$secs" ]; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  [ $((SECONDS - start)) -lt "$secs" ] || break
  runone "$next" &
  next=$((next + 1))
done
wait

runs=0 failed=0
declare -A count=([sanitizer]=0 [crash]=0 [hang]=0 [failed]=0)
for v in "$out"/runs/*/verdict; do
  [ -f "$v" ] || continue
  read -r s kind rc verdict < "$v"
  runs=$((runs + 1))
  if [ "$verdict" != ok ]; then
    failed=$((failed + 1))
    count[$verdict]=$((count[$verdict] + 1))
    echo "  seed $s ($(runhow "$s")): $verdict, status $rc," \
      "last screen $(grep -oE 'SCREEN [0-9]+ \([^)]*\)' "$out/runs/$s/log" | tail -n 1) -> $out/findings/seed-$s-$verdict"
  fi
done
screens=$(cat "$out"/runs/*/screens 2> /dev/null | sort -n -u)
echo "monkey: $runs runs in $((SECONDS - start))s; $(echo "$screens" | grep -c .) screens reached:" \
  "$(echo "$screens" | sed -E 's/ .*//' | sort -n | paste -sd ' ')"
echo "monkey: crashes ${count[crash]}, sanitizer reports ${count[sanitizer]}, hangs ${count[hang]}," \
  "other failures ${count[failed]}"
[ "$failed" = 0 ]

#!/usr/bin/env bash
# The main command: builds the game, writes the data kit's data set (over
# the last one, keeping the player's files) and runs the program on it.
#
# With a display (DISPLAY or WAYLAND_DISPLAY): the program opens its window
# at the start-up pictures and the main menu, and the player takes it from
# there (closing the window ends it).
#
# Without one (or with LB_PLATFORM=null): one computer-against-computer
# exhibition game, headless and at full speed on the virtual clock, through
# the front end's own screens, which the input script
# tools/scripts/quickstart.input clicks through (QUICK START, nobody at the
# controls, PLAY; after the game QUIT). The program prints the line score
# and the box score; the game's frames (LB_SCREENSHOT) and its sound
# (LB_AUDIO_OUT, a WAV file) go into a new folder under build/, named at the
# end. LB_CLOCK, LB_SEED, LB_PLATFORM and LB_INPUT given by the caller win.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
bash tools/scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The program brings the shared libraries it loads by name: the sound
# driver, and the rasteriser driver with the card library for the 3D card.
cmake --build build --target lb99_w lb99_datakit
# The data set is written over the last one, never removed: the player's
# saves (save/, replay/), records (user/) and the files the program keeps in
# its data folder (created players, top ten, settings, display modes,
# language) stay, and the kit leaves the ones the player has.
build/bin/lb99_datakit build/kit >/dev/null

display=0
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  display=1
fi
if [ "$display" = 1 ] && [ "${LB_PLATFORM:-}" != null ]; then
  echo "running build/bin/lb99_w in build/kit, in its window"
  cd build/kit && exec ../bin/lb99_w
fi

out=$root/build/demo-$(date +%Y%m%d-%H%M%S)
mkdir -p "$out/frames"
echo "running build/bin/lb99_w in build/kit headless: one computer game through the menus"
# The program runs in a session of its own, and a stop signal (Ctrl+C, a
# closed terminal, SIGTERM from a supervisor or timeout) reaches it once,
# passed on from here; this script waits for its end (its own ending
# finishes the sound file and frees the instance lock) and reports it.
# Without this, SIGTERM would end the script alone and leave the program
# running on, and a signal sent to the whole process group would reach the
# program twice, which ends it at once.
(
  cd build/kit
  export LB_PLATFORM=${LB_PLATFORM:-null}
  export LB_CLOCK=${LB_CLOCK:-virtual}
  export LB_INPUT=${LB_INPUT:-$root/tools/scripts/quickstart.input}
  export LB_SCREENSHOT=$out/frames
  export LB_AUDIO_OUT=$out/game.wav
  exec setsid ../bin/lb99_w
) > "$out/program.log" 2>&1 &
program=$!
passed=
passon() {
  passed=$1
  kill -s "$1" "$program" 2>/dev/null || true
}
trap 'passon INT' INT
trap 'passon TERM' TERM
trap 'passon HUP' HUP
# A signal passed on cuts the wait short: wait again while the program is
# there, for its own status.
while :; do
  passed=
  status=0
  wait "$program" || status=$?
  [ -n "$passed" ] && kill -0 "$program" 2>/dev/null || break
done
trap - INT TERM HUP
# A second copy of the game steps aside for the one already running and
# writes nothing: say so, and leave no empty folder behind.
if [ "$status" != 0 ] && grep -q '^singleinstance - ANOTHER COPY OF ' "$out/program.log"; then
  grep '^singleinstance - ' "$out/program.log"
  echo "another copy of lb99_w is running (its lock is in ${XDG_RUNTIME_DIR:-/tmp}): close its window or wait" \
    "for its game to end, then run this again"
  rm -rf "$out"
  exit "$status"
fi
# The game's result: the line score and the box score, as the program
# printed them.
grep -E '^(box |  |line |result )' "$out/program.log" || true
# A run stopped by a signal ends with 128 and its number, through the
# program's own ending: said as such, since a game may have been cut off.
case $status in
  129) echo "lb99_w was stopped (SIGHUP, its terminal closed): the run did not finish" ;;
  130) echo "lb99_w was interrupted (Ctrl+C, SIGINT): the run did not finish" ;;
  143) echo "lb99_w was stopped (SIGTERM): the run did not finish" ;;
esac
# Only what the program wrote is named.
frames=$(find "$out/frames" -name '*.tga' | wc -l)
wrote=("its log")
[ "$frames" -gt 0 ] && wrote+=("$frames frames (TGA)")
[ -s "$out/game.wav" ] && wrote+=("the sound (game.wav)")
case ${#wrote[@]} in
  1) echo "program status $status; its log is in $out" ;;
  2) echo "program status $status; ${wrote[0]} and ${wrote[1]} are in $out" ;;
  *) echo "program status $status; ${wrote[0]}, ${wrote[1]} and ${wrote[2]} are in $out" ;;
esac
exit $status

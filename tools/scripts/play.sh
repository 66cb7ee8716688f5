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
status=0
(
  cd build/kit
  export LB_PLATFORM=${LB_PLATFORM:-null}
  export LB_CLOCK=${LB_CLOCK:-virtual}
  export LB_INPUT=${LB_INPUT:-$root/tools/scripts/quickstart.input}
  export LB_SCREENSHOT=$out/frames
  export LB_AUDIO_OUT=$out/game.wav
  exec ../bin/lb99_w
) > "$out/program.log" 2>&1 || status=$?
# The game's result: the line score and the box score, as the program
# printed them.
grep -E '^(box |  |line |result )' "$out/program.log" || true
frames=$(find "$out/frames" -name '*.tga' | wc -l)
echo "program status $status; its log, $frames frames (TGA) and the sound (game.wav) are in $out"
# A second copy of the game steps aside for the one already running.
if [ "$status" != 0 ] && [ "$(tail -n 1 "$out/program.log")" = "GAME_Main - STEP 2 single instance" ]; then
  echo "another copy of lb99_w is running (the lock in ${XDG_RUNTIME_DIR:-/tmp}); close it and run this again"
fi
exit $status

#!/usr/bin/env bash
# Prints an input script (LB_INPUT) for a short computer game through the
# menus, headless on the virtual clock: QUICK START on the main mode menu,
# NEXT on the clubs and on the user mode; on the controllers OPTIONS, the
# innings lowered to INNINGS (9, 7, 5, 3 or 1: each left click on the
# innings cycler lowers them one step), DONE, the keyboard moved to the
# middle so that nobody plays, PLAY; after the game the player of the
# game's NEXT, then QUIT, YES and Enter on the exit picture.
#   tools/scripts/shortgame.sh [--to-game] [--human] [INNINGS] > game.input
#   tools/scripts/shortgame.sh --seed
# With --to-game only the part up to PLAY is printed (a script that goes on
# in the game adds its own lines); with --human the keyboard stays on the
# home club, so that the script plays that side.
# A game tied after its innings goes on until one side leads after a whole
# inning, and runs are few: most seeds play the one-inning game into extra
# innings. --seed prints the seed (LB_SEED) with which the data kit's
# one-inning and three-inning computer games end in their scheduled
# innings; the scripts that play a short game to check something else
# (kitsweep.sh, the drawn games of test.sh) take it from here, and
# FrontEndProgramSlow.TheShortGamesEndInTheirScheduledInnings
# (game/fe/feprogram_test.cpp) plays both games with it. When a change to
# play moves those games, this prints each seed's innings for the one- and
# the three-inning game (pick one that shows "1 3"; some damages of the
# sweep change the game itself, a motion deleted or a manager's table of
# random bytes, so of those seeds take one whose sweep of kitsweep.list
# keeps those games short too: its cases' logs in build-kitsweep/cases/
# show each game's innings on its "result" line):
#   bin=$PWD/build/bin && "$bin/lb99_datakit" /tmp/kit > /dev/null && mkdir -p -m 700 /tmp/kitrun &&
#   for n in 1 3; do bash tools/scripts/shortgame.sh $n > /tmp/short$n.input; done &&
#   for s in $(seq 1 40); do echo "$s: $(for n in 1 3; do (cd /tmp/kit && XDG_RUNTIME_DIR=/tmp/kitrun \
#     LB_PLATFORM=null LB_CLOCK=virtual LB_SEED=$s LB_INPUT=/tmp/short$n.input "$bin/lb99_w") 2>&1 |
#     sed -n 's/^result .* innings \([0-9]*\).*/\1/p'; done | paste -sd ' ')"; done
shortgameseed=106
set -euo pipefail
togame=0 human=0
while [ $# -gt 0 ]; do
  case $1 in
    --seed) echo "$shortgameseed"; exit 0 ;;
    --to-game) togame=1 ;;
    --human) human=1 ;;
    *) break ;;
  esac
  shift
done
innings=${1:-1}
case $innings in
  1 | 3 | 5 | 7 | 9) ;;
  *) echo "usage: shortgame.sh [--to-game] [--human] [1|3|5|7|9]" >&2; exit 2 ;;
esac

click() { # x y [wait before]
  printf 'wait %s\nmove %s %s\nwait 20\nbuttons 1\nwait 5\nbuttons 0\n' "${3:-100}" "$1" "$2"
}

echo "# A computer game of $innings innings through the menus (tools/scripts/shortgame.sh)."
echo "tick 0"
echo "# The main mode menu: QUICK START; the clubs: NEXT; the user mode: NEXT."
click 190 132
click 540 438
click 540 438
echo "# The controllers: OPTIONS, the innings down, DONE."
click 390 424
for _ in $(seq $(((9 - innings) / 2))); do
  click 36 130
done
click 540 438
if [ "$human" = 1 ]; then
  echo "# The keyboard stays on the home club: PLAY."
else
  echo "# The keyboard to the middle, PLAY."
  click 326 130
fi
click 540 460 50
[ "$togame" = 1 ] && exit 0
echo "# After the game: the player of the game's NEXT; QUIT, YES; Enter."
click 540 438 200
click 400 438
click 244 274
printf 'wait 100\npress 28\n'

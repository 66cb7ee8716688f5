#!/usr/bin/env bash
# Builds the game, writes the data kit's data set and runs the program on it.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target lb99_w lb99_datakit
rm -rf build/kit
build/bin/lb99_datakit build/kit
echo "running build/bin/lb99_w in build/kit: it prints its start-up steps and then runs"
echo "what the README's 'What the program does so far' describes (LB_CLOCK=virtual: at full speed)"
# The menus wait for a player: without one of your own, the quick start
# script plays (the computer plays both clubs, then the program quits).
export LB_INPUT=${LB_INPUT:-$PWD/tools/scripts/quickstart.input}
cd build/kit && exec ../bin/lb99_w

#!/bin/bash
# Ten copies of the harness saving season slots 1-10 into one folder at
# once, round after round, with an eleventh killed (kill -9) in the middle
# of its save each round: once with the folder lock working, once
# with every flock failing as on a network file system without a lock
# service (strace's error injection, ENOLCK). After each round every save
# said done must show its name in the list, none said failed may, and a
# save made after the kill must not be refused for a lock nobody holds.
#
#   bash tools/scripts/savecopies.sh [BUILD] [ROUNDS]   (build, 5)
#
# Prints a line per round and a total; exits 1 on any broken promise.
set -u
build=$(realpath "${1:-build}")
rounds=${2:-5}
copies=10
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/lb99_datakit" "$work/kit" >/dev/null || exit 1
cd "$work/kit" || exit 1
harness="$build/bin/lbharness"

# run MODE OUT ARGS...: the harness, its flock failing in mode "nolocks";
# in the background its process (or strace's, the harness its child) is $!.
run() {
  local mode=$1 out=$2
  shift 2
  if [ "$mode" = nolocks ]; then
    exec strace -f -qq -o /dev/null -e trace=flock -e inject=flock:error=ENOLCK "$harness" "$@" >"$out" 2>&1
  else
    exec "$harness" "$@" >"$out" 2>&1
  fi
}

broken=0
for mode in locks nolocks; do
  rm -rf save
  for round in $(seq 1 "$rounds"); do
    pids=()
    for slot in $(seq 0 $copies); do
      (run "$mode" "$work/out.$slot" save write --kind 1 --slot "$slot" --name "Round $round copy $slot") &
      pids+=($!)
    done
    # The eleventh is killed in the middle of its save, holding the folder:
    # once its new slot file shows beside the saves. The harness itself,
    # never strace (a tracee whose tracer dies mid-call may have its flock
    # run after all).
    victim=${pids[$copies]}
    [ "$mode" = nolocks ] && victim=$(sleep 0.2; pgrep -P "${pids[$copies]}" | head -n 1)
    pending="save/SEAS$(printf '%02d' $((copies + 1))).SAV.new"
    until [ -e "$pending" ] || ! kill -0 "$victim" 2>/dev/null; do
      :
    done
    [ -n "$victim" ] && kill -9 "$victim" 2>/dev/null
    # What stood beside the saves as it was killed: its lock file (without
    # flock) and its new files.
    left=$(cd save 2>/dev/null && ls | grep -E '^FOLDER\.LCK$|\.new$' | tr '\n' ' ')
    for pid in "${pids[@]}"; do
      wait "$pid" 2>/dev/null
    done
    (run "$mode" "$work/after" save write --kind 1 --slot 39 --name "After round $round")
    (run "$mode" "$work/list" save list --kind 1)
    done=0 failed=0 wrong=0
    for slot in $(seq 0 $((copies - 1))); do
      shown=0
      grep -q "^slot $(printf '%02d' "$slot"): Round $round copy $slot " "$work/list" && shown=1
      if grep -q '^result: 1$' "$work/out.$slot"; then
        done=$((done + 1))
        [ $shown = 1 ] || { wrong=$((wrong + 1)); echo "  slot $slot: said done, its name not shown"; }
      else
        failed=$((failed + 1))
        [ $shown = 0 ] || { wrong=$((wrong + 1)); echo "  slot $slot: said failed, its name shown"; }
        grep -h "NOT SAVED" "$work/out.$slot" | sed 's/^/  /' | head -n 1
      fi
    done
    killed=$(grep -h '^result:' "$work/out.$copies" || echo "killed")
    after=$(grep -h '^result:' "$work/after")
    [ "$after" = "result: 1" ] || { wrong=$((wrong + 1)); cat "$work/after"; }
    grep -q "^slot 39: After round $round " "$work/list" || wrong=$((wrong + 1))
    echo "$mode round $round: $done done, $failed failed, $wrong broken; copy killed: $killed, left ${left:-nothing}; save after: $after"
    broken=$((broken + wrong))
  done
done
echo "broken: $broken"
[ "$broken" = 0 ]

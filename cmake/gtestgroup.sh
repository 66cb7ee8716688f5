#!/usr/bin/env bash
# gtestgroup.sh PROGRAM GROUPS INDEX FILTER
#
# Runs one group of a GoogleTest program's tests in one process: of the
# tests FILTER selects, in the program's order, every GROUPS-th from the
# INDEX-th (counting from 0). Under the sanitizers a process costs a good
# part of a second to start and to check for leaks at its exit, which a
# group pays once.
#
# When the group fails, each of its tests runs again alone, so that a test
# that ends its process (a sanitizer's report) hides none of the others and
# a leak found at the group's exit is traced to its test; the tests that
# fail alone are named. The group's status is a failure either way.
set -u
program=$1
groups=$2
index=$3
filter=$4

listing=$("$program" --gtest_list_tests "--gtest_filter=$filter") || {
  echo "$program: cannot list its tests"
  exit 1
}
# Suites start in the first column, their tests after two spaces; typed and
# value-parameterised tests carry a comment after '#'.
tests=()
n=0
suite=""
while IFS= read -r line; do
  case "$line" in
    "  "*)
      name=${line#  }
      name=${name%%#*}
      name=${name%"${name##*[! ]}"}
      if [ $((n % groups)) = "$index" ]; then
        tests+=("$suite$name")
      fi
      n=$((n + 1))
      ;;
    *)
      suite=${line%%#*}
      suite=${suite%"${suite##*[! ]}"}
      ;;
  esac
done <<< "$listing"
if [ ${#tests[@]} = 0 ]; then
  echo "no tests in this group"
  exit 0
fi

joined=$(IFS=:; echo "${tests[*]}")
"$program" "--gtest_filter=$joined" && exit 0
rc=$?

echo
echo "== the group failed (status $rc): each of its ${#tests[@]} tests again, alone =="
failed=()
for t in "${tests[@]}"; do
  out=$("$program" "--gtest_filter=$t" 2>&1) && continue
  failed+=("$t")
  echo "$out"
done
if [ ${#failed[@]} = 0 ]; then
  echo "== every test passes alone: the group fails only with its tests together =="
else
  echo "== failed alone: ${failed[*]} =="
fi
exit 1

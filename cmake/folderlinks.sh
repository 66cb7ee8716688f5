#!/usr/bin/env bash
# bash cmake/folderlinks.sh FILE
#
# Holds what each folder's library links against the folders its CMake
# target may use, as folderuses.cmake holds its #include lines: a function
# or record of another folder reached through a header that folder does not
# own (a declaration copied into a header of the caller's, or a header of a
# third folder that pulls it in) is a use all the same. FILE holds one line
# a folder, "folder|library|used;used;...", written by the top CMakeLists.
#
# Each symbol that a folder's library leaves undefined and another folder's
# library defines (strongly: inline functions and templates, defined weakly
# in every user, are no one's) is a use of that folder. A use the target
# may not make is named with the symbol, and the check fails.
set -euo pipefail
export LC_ALL=C
uses=$1
defs=$(mktemp)
trap 'rm -f "$defs"' EXIT

# symbol -> folder, from every library's strong definitions.
while IFS='|' read -r folder lib allowed; do
  [ -n "$lib" ] || continue
  nm -g --defined-only "$lib" 2>/dev/null |
    awk -v f="$folder" 'NF == 3 && $2 ~ /^[TDBRC]$/ { print $3, f }'
done < "$uses" | sort -u -k1,1 > "$defs"

found=0
while IFS='|' read -r folder lib allowed; do
  [ -n "$lib" ] || continue
  bad=$(nm -g --undefined-only "$lib" 2>/dev/null | awk '{ print $NF }' | sort -u |
        join - "$defs" |
        awk -v self="$folder" -v allowed=";$allowed;" \
            '$2 != self && index(allowed, ";" $2 ";") == 0 { print $2, $1 }')
  if [ -n "$bad" ]; then
    found=1
    while read -r owner sym; do
      echo "$folder links $(echo "$sym" | c++filt) of $owner, but $folder may not use $owner"
    done <<< "$bad"
  fi
done < "$uses"
if [ "$found" = 1 ]; then
  echo "folderuses: a symbol above crosses to a folder its CMake target does not link" >&2
  exit 1
fi

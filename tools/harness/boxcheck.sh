#!/bin/sh
# Plays COUNT computer games with `lbharness game --box` on the data set of
# the current folder and checks that each box score adds up to its game.
# For each side:
#   runs      its batters' runs are the result line's R
#   hits      its batters' hits, and the other side's pitchers' hits, are H
#   walks     its batters' walks are the other side's pitchers' walks
#   putouts   its fielders' putouts are its pitchers' outs (IP x 3); more
#             putouts than outs and fewer are counted apart
#   walkoff   a game the home side won in its own last half ended on the
#             winning run: the visitors' pitchers have fewer than three
#             outs in that half
#   outs      every half-inning ends on its third out: the home side's
#             pitchers have three outs an inning, the visitors' no more
# Game i (from FIRST on) is played by clubs (7i + 11) mod 30 at home and
# (13i + 5) mod 30 away (the next club when they meet themselves), seed
# 104729 i + 17, at gameplay preset i mod 5 (4: the league's settings).
# Each mismatch is printed with the command that shows it, then the counts.
# JOBS games run at once. The status is 1 when any game did not end or any
# box score did not add up. With --game one game is checked, given by the
# arguments that follow `lbharness game` (without --box).
# With --simgame the games are `lbharness simgame` (the season's simulated
# game), same clubs and seeds, and each box is checked for:
#   runs      its batters' runs are the line score's R
#   hits      its batters' hits, and the other side's pitchers' hits, are H
#   walks     its batters' walks are the other side's pitchers' walks
#   decisions the winners' pitchers hold one W and no L, the losers' one L
#             and no W
# Usage: boxcheck.sh PATH/TO/lbharness [COUNT [FIRST [JOBS]]]
#        boxcheck.sh --game PATH/TO/lbharness --home H --away A --seed S [--preset P]
#        boxcheck.sh --simgame PATH/TO/lbharness [COUNT [FIRST [JOBS]]]
#        boxcheck.sh --simgame --game PATH/TO/lbharness --home H --away A --seed S
simgame=
if [ "$1" = --simgame ]; then
    simgame=--simgame
    shift
fi
harness=${1:?usage: boxcheck.sh [--simgame] PATH/TO/lbharness [COUNT [FIRST [JOBS]]]}
count=${2:-500}
first=${3:-1}
jobs=${4:-1}

# The sums both kinds of box are checked for, side s (0 home, 1 away) of
# what the box's reader gathered: its batters' runs, hits and walks, the
# other side's pitchers' hits and walks, and the line's R and H. Each
# mismatch is printed with the command cmd; the side's name is returned.
sums='
    function sums(s,    name) {
        name = s ? "away" : "home"
        if (runs[s] != R[s])
            print "runs: " name " R " R[s] ", batters " runs[s] ": " cmd
        if (hits[s] != H[s] || phits[1 - s] != H[s])
            print "hits: " name " H " H[s] ", batters " hits[s] ", pitchers " phits[1 - s] ": " cmd
        if (walks[s] != pwalks[1 - s])
            print "walks: " name " batters " walks[s] ", pitchers " pwalks[1 - s] ": " cmd
        return name
    }'

# One game, given by its arguments: what the awk below finds wrong with it,
# each line ending in the command that shows it.
checkgame() {
    args="$*"
    # shellcheck disable=SC2086
    "$harness" $args --box | awk -v cmd="lbharness $args --box" "$sums"'
        /^box / {
            club = ($2 == "home") ? 0 : 1
            sect = $3
            for (c = 4; c <= NF; c++) col[sect, $c] = c - NF
            next
        }
        /^  / && sect == "batting:" {
            runs[club] += $(NF + col[sect, "R"]); hits[club] += $(NF + col[sect, "H"])
            walks[club] += $(NF + col[sect, "BB"]); next
        }
        /^  / && sect == "pitching:" {
            n = split($(NF + col[sect, "IP"]), ip, ".")
            outs[club] += 3 * ip[1] + (n > 1 ? ip[2] : 0)
            phits[club] += $(NF + col[sect, "H"]); pwalks[club] += $(NF + col[sect, "BB"]); next
        }
        /^  / && sect == "fielding:" { putouts[club] += $(NF + col[sect, "PO"]); next }
        { sect = "" }
        /^line home / { bottom = ($NF != "x") }
        /^result / { R[1] = $3; H[1] = $4; R[0] = $7; H[0] = $8; innings = $11; ended = 1 }
        END {
            if (!ended) { print "unfinished: " cmd; exit }
            for (s = 0; s <= 1; s++) {
                name = sums(s)
                if (putouts[s] > outs[s])
                    print "putouts over: " name " PO " putouts[s] ", outs " outs[s] ": " cmd
                if (putouts[s] < outs[s])
                    print "putouts short: " name " PO " putouts[s] ", outs " outs[s] ": " cmd
            }
            if (R[0] > R[1] && bottom && outs[1] >= 3 * innings)
                print "walkoff: home won in its half, the visitors pitched " outs[1] " outs in " innings " innings: " cmd
            if (outs[0] != 3 * innings || outs[1] > 3 * innings)
                print "outs: home pitchers " outs[0] ", visitors pitchers " outs[1] " outs in " innings " innings: " cmd
        }'
}

# One simulated game, given by its arguments: what the awk below finds
# wrong with its box. The rows' names fill 24 columns after two spaces;
# the numbers follow.
checksimgame() {
    args="$*"
    # shellcheck disable=SC2086
    "$harness" $args | awk -v cmd="lbharness $args" "$sums"'
        /^simgame: / { away = $2; home = $4; sub(",", "", home); next }
        / batting:$/ { club = ($1 == home) ? 0 : 1; sect = "batting"; next }
        / pitching:$/ { club = ($1 == home) ? 0 : 1; sect = "pitching"; next }
        /^  player / { next }
        /^  / && sect == "batting" {
            n = split(substr($0, 27), f, " ")
            runs[club] += f[2]; hits[club] += f[3]; walks[club] += f[5]; next
        }
        /^  / && sect == "pitching" {
            n = split(substr($0, 27), f, " ")
            phits[club] += f[2]; pwalks[club] += f[4]
            if (n > 5) { w[club] += gsub("W", "", f[6]); l[club] += gsub("L", "", f[6]) }
            next
        }
        { sect = "" }
        $1 == away && NF > 3 && !sect { R[1] = $(NF - 2); H[1] = $(NF - 1) }
        $1 == home && NF > 3 && !sect { R[0] = $(NF - 2); H[0] = $(NF - 1) }
        END {
            if (away == "" || !(0 in R) || !(1 in R)) { print "unfinished: " cmd; exit }
            for (s = 0; s <= 1; s++)
                sums(s)
            won = R[0] > R[1] ? 0 : 1
            if (R[0] != R[1] && (w[won] != 1 || l[won] != 0 || l[1 - won] != 1 || w[1 - won] != 0))
                print "decisions: winners W " w[won] + 0 " L " l[won] + 0 ", losers W " w[1 - won] + 0 " L " l[1 - won] + 0 ": " cmd
        }'
}

# Game i of the sequence.
numbered() {
    i=$1
    home=$(((7 * i + 11) % 30))
    away=$(((13 * i + 5) % 30))
    [ "$home" = "$away" ] && away=$(((away + 1) % 30))
    preset=$((i % 5))
    seed=$(((104729 * i + 17) % 4294967296)) # a seed is a 32-bit word
    if [ -n "$simgame" ]; then
        checksimgame simgame --home "$home" --away "$away" --seed "$seed"
    elif [ "$preset" -lt 4 ]; then
        checkgame game --home "$home" --away "$away" --seed "$seed" --preset "$preset"
    else
        checkgame game --home "$home" --away "$away" --seed "$seed"
    fi
}

case "$1" in
--one) harness=$2; simgame=$4; numbered "$3"; exit 0 ;;
--game)
    harness=$2
    shift 2
    if [ -n "$simgame" ]; then checksimgame simgame "$@"; else checkgame game "$@"; fi
    exit 0
    ;;
esac

seq "$first" $((first + count - 1)) | xargs -P "$jobs" -I @ sh "$0" --one "$harness" @ $simgame | awk -v count="$count" '
    { print; kind = substr($0, 1, index($0, ":") - 1); found[kind]++; bad++ }
    END {
        printf "games %d unfinished %d\n", count, found["unfinished"]
        printf "mismatches: runs %d hits %d walks %d putouts over %d putouts short %d walkoff %d outs %d decisions %d\n",
            found["runs"], found["hits"], found["walks"], found["putouts over"], found["putouts short"],
            found["walkoff"], found["outs"], found["decisions"]
        exit bad > 0
    }'

#!/bin/sh
# Plays the fifty seeded pairs of clubs with `lbharness game` on the data
# set of the current folder and prints each result line, then the totals
# per team-game: runs, hits, home runs, strikeouts and walks (from the box
# scores' batting lines: the BB, K and HR columns), how many games went
# past nine innings and the errors charged (the fielding lines' E column),
# and how many games' box scores have a side whose putouts (PO) differ from
# the outs its pitchers recorded (IP); before them, what became of the games' pitches
# (from their game logs: balls, strikes called or swinging, fouls, balls
# put in play, in percent of all pitches, and pitches per team-game); last
# the hits of all the games by kind and the runs scored per hit.
# With a PRESET (0 to 3) the games are played at that gameplay preset.
# The status is 1 when a game did not end (the command gave up on it and
# names its state on the game's line) or none did.
# Usage: games.sh PATH/TO/lbharness [COUNT [PRESET]]
harness=${1:?usage: games.sh PATH/TO/lbharness [COUNT [PRESET]]}
count=${2:-50}
preset=${3:+--preset $3}
i=1
while [ "$i" -le "$count" ]; do
    home=$((i % 30))
    away=$(((i * 7 + 3) % 30))
    [ "$home" = "$away" ] && away=$(((away + 1) % 30))
    out=$("$harness" game --home "$home" --away "$away" --seed "$i" --box --pitches $preset)
    echo "$out" | tail -1 | sed "s/^/seed $i $away at $home: /"
    echo "$out" | awk '
        /^box / {
            bat = ($3 == "batting:"); fld = ($3 == "fielding:"); pit = ($3 == "pitching:"); club = $2
            if (bat) for (c = 4; c <= NF; c++) at[$c] = c - NF
            if (fld) for (c = 4; c <= NF; c++) fat[$c] = c - NF
            if (pit) for (c = 4; c <= NF; c++) pat[$c] = c - NF
            next
        }
        bat && /^  / { bb += $(NF + at["BB"]); k += $(NF + at["K"]); hr += $(NF + at["HR"]); next }
        fld && /^  / { e += $(NF + fat["E"]); po[club] += $(NF + fat["PO"]); next }
        pit && /^  / { ip = $(NF + pat["IP"]); n = split(ip, w, "."); outs[club] += 3 * w[1] + (n > 1 ? w[2] : 0); next }
        { bat = 0; fld = 0; pit = 0 }
        /^pitches / { calls = $0 }
        /^hits single / { kinds = $0 }
        END {
            short = (po["away"] != outs["away"] || po["home"] != outs["home"])
            print "  bb", bb + 0, "k", k + 0, "hr", hr + 0, "e", e + 0, "putouts", short
            if (short) print "  putouts away " po["away"] + 0 " of " outs["away"] + 0 " outs, home " po["home"] + 0 " of " outs["home"] + 0
            if (calls != "") print "  " calls
            if (kinds != "") print "  " kinds
        }'
    i=$((i + 1))
done | awk '
    /^seed/ {
        print
        if ($6 == "result") { games++; runs += $8 + $12; hits += $9 + $13; if ($16 > 9) extra++ } else stuck++
    }
    /^  bb/ { bb += $2; k += $4; hr += $6; e += $8; short += $10 }
    /^  putouts/ { print }
    /^  pitches/ { pitches += $2; ball += $4; strike += $6; foul += $8; inplay += $10; hbp += $12 }
    /^  hits single/ { single += $3; double += $5; triple += $7; homer += $9 }
    END {
        if (games == 0) { print "no game ended"; exit 1 }
        tg = 2 * games
        if (pitches > 0)
            printf "game pitches %d per team-game %.1f: ball %.0f strike %.0f foul %.0f inplay %.0f hbp %.1f\n",
                pitches, pitches / tg, 100 * ball / pitches, 100 * strike / pitches, 100 * foul / pitches,
                100 * inplay / pitches, 100 * hbp / pitches
        printf "games %d stuck %d extra innings %d per team-game: runs %.2f hits %.2f home runs %.2f strikeouts %.2f walks %.2f errors %.2f\n",
            games, stuck + 0, extra + 0, runs / tg, hits / tg, hr / tg, k / tg, bb / tg, e / tg
        printf "games whose putouts differ from the outs: %d\n", short + 0
        if (single + double + triple + homer > 0)
            printf "hits %d: singles %d doubles %d triples %d home runs %d; runs %d, %.2f a hit\n",
                single + double + triple + homer, single, double, triple, homer, runs,
                runs / (single + double + triple + homer)
        # A game the command gave up on is a failed run, whatever the rest
        # of the figures say.
        if (stuck) exit 1
    }'

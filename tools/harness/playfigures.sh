#!/bin/sh
# How the computer-against-computer game plays, against the 1998 major
# leagues: the fifty seeded games of games.sh (per team-game and extra
# innings), 3,000 pitches of `lbharness pitch` (the pitch mix) and 2,000 balls
# in play of `lbharness inplay` with the bases empty, a runner on first and
# runners on first and third (the share that fall for hits, home runs
# aside, and the errors charged, in percent of all three runs' plays), and
# the errors charged a team-game in the fifty games. Run it in the data kit's folder:
#   cd build/kit && sh ../../tools/harness/playfigures.sh ../bin/lbharness [LABEL]
# It prints markdown: with a LABEL one row of the figures table, without
# one the whole table with the reference row.
harness=${1:?usage: playfigures.sh PATH/TO/lbharness [LABEL]}
label=${2:-}
here=$(dirname "$0")

games=$(sh "$here/games.sh" "$harness" 50 | grep "^games [0-9]")
pitches=$("$harness" pitch --seed 1 --count 3000 | tail -1)
inplay() { "$harness" inplay --seed 1 --count 2000 "$@" | tail -1; }
none=$(inplay)
first=$(inplay --runners 1)
corners=$(inplay --runners 1,3)

row=$(printf '%s\n' "$games" "$pitches" "$none" "$first" "$corners" | awk '
    function val(line, key,    n, i, f) {
        n = split(line, f, /[ =]/)
        for (i = 1; i < n; i++) if (f[i] == key) return f[i + 1]
        return 0
    }
    function babip(line) { return val(line, "hits") / (val(line, "plays") - val(line, "homeruns")) }
    NR == 1 { games = $0 }
    NR == 2 { pitch = $0 }
    NR == 3 { none = $0 }
    NR == 4 { first = $0 }
    NR == 5 { corners = $0 }
    END {
        split(games, g, " ")
        # games N stuck S extra innings E per team-game: runs R hits H home runs HR strikeouts K walks W
        n = val(pitch, "pitches")
        plays = val(none, "plays") + val(first, "plays") + val(corners, "plays")
        errors = val(none, "errors") + val(first, "errors") + val(corners, "errors")
        printf "| %.2f | %.1f | %.2f | %.1f | %.1f | %d/%d | %.0f | %.0f | %.0f | %.0f | %.0f | .%03d | .%03d | .%03d | %.1f | %.2f |\n",
            g[11], g[13], g[16], g[18], g[20], g[7], g[2],
            100 * val(pitch, "ball") / n, 100 * val(pitch, "called") / n, 100 * val(pitch, "swinging") / n,
            100 * val(pitch, "foul") / n, 100 * val(pitch, "inplay") / n,
            1000 * babip(none), 1000 * babip(first), 1000 * babip(corners), 100 * errors / plays, g[22]
    }')

if [ -n "$label" ]; then
    echo "| $label $row"
    exit 0
fi
echo "| | runs | hits | HR | K | BB | extra inn. | ball % | called % | swinging % | foul % | in play % | BIP bases empty | BIP on 1st | BIP on 1st and 3rd | errors % | errors a team-game |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
echo "| 1998 major leagues | 4.79 | 9.0 | 1.04 | 6.6 | 3.4 | 1/11 | 37 | 17 | 9 | 17 | 19 | .300 | .300 | .300 | | 0.65 |"
echo "| this build $row"

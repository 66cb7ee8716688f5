#!/bin/sh
# Plays COUNT games with a person at the keyboard (`lbharness game --human`)
# on the data set of the current folder and checks each box score with
# boxcheck.sh --game (beside this script). The person's keys are a seeded
# random script of play: swings (S, A) and bunts (D), aimed with the
# cursor keys or not; pitches chosen (S, D, A or W tapped) and thrown (S
# held, aimed or not); pickoffs (A with the stick); steals, fielder
# switches and runners sent back (Tab or W with the stick); the stick
# alone (a fielder run, a runner sent on); all runners on or back (1, 2);
# the strategy menus (3 or 4 held with the stick, then S); and still
# spells. Never Esc.
# With HUMANSWEEP_PAD set, a pad beside the keyboard plays the same club
# (slot 1, `--human SIDE` giving both controllers SIDE): game i's pad has
# 2, 4, 8 or 10 buttons (i mod 4), and a third of the actions are the
# pad's (its action buttons, one or two, with the stick or not; the stick
# alone; a pitch chosen and thrown; with 8 or more buttons a strategy menu
# on a mode button), a third the keyboard's with the pad's stick held
# through them. Never the pad's pause button (its tenth).
# Game i (from FIRST on) is boxcheck.sh's game i (its clubs and seed) at
# gameplay preset 1 + i mod 3 with the keyboard on side i mod 2 (0 home),
# its script written to humansweep/i.input in the current folder. Each
# game has LIMIT seconds (HUMANSWEEP_LIMIT, 120); a game past it is
# printed as "timeout:" with its command. Each mismatch is printed with
# the command that shows it, then the counts. JOBS games run at once. The
# status is 1 when any game did not end or any box did not add up.
# Usage: humansweep.sh PATH/TO/lbharness [COUNT [FIRST [JOBS]]]
#        humansweep.sh --script I      (game i's script, on standard output)
harness=${1:?usage: humansweep.sh PATH/TO/lbharness [COUNT [FIRST [JOBS]]]}
count=${2:-100}
first=${3:-1}
jobs=${4:-1}
here=$(cd "$(dirname "$0")" && pwd)
limit=${HUMANSWEEP_LIMIT:-120}

# Game i's script: one action after another, each a hold of one to three
# keys, until the script has run 8,000 s (longer than any game), with the
# pad 19,000 s, just short of the game command's watchdog (a person who
# pitches with a small pad gives up walks by the dozen: 12 of 15 such games
# outlasted 8,000 s).
script() {
    awk -v seed="$1" -v pad="${HUMANSWEEP_PAD:+1}" '
        function r(n) { return int(rand() * n) }
        function stick() { return arrows[r(4)] }
        function hold(keys, len,   n, k, i) {
            n = split(keys, k, ",")
            printf "tick %d\n", t
            for (i = 1; i <= n; i++) print "down " k[i]
            t += len
            printf "tick %d\n", t
            for (i = 1; i <= n; i++) print "up " k[i]
        }
        # The pad: its stick pushed one way (or centred) with buttons held.
        function joy(where, held) { printf "joy 0 %s %d\n", where, held }
        function padstick() { return r(4) ? sticks[r(4)] : "32768 32768" }
        function padbutton() { return 2 ^ r(buttons < 4 ? buttons : 4) }
        function padtwo(   k, m) { k = padbutton(); m = padbutton(); return m == k ? k : k + m }
        function padhold(where, held, len) {
            printf "tick %d\n", t; joy(where, held)
            t += len
            printf "tick %d\n", t; joy("32768 32768", 0)
        }
        BEGIN {
            srand(seed)
            arrows[0] = "72 ext"; arrows[1] = "80 ext"; arrows[2] = "75 ext"; arrows[3] = "77 ext"
            menu[0] = "0x1f"; menu[1] = "0x20"; menu[2] = "0x1e"; menu[3] = "0x11"
            sticks[0] = "32768 0"; sticks[1] = "32768 65535"; sticks[2] = "0 32768"; sticks[3] = "65535 32768"
            print "# humansweep.sh game " seed
            if (pad) {
                split("2 4 8 10", kinds, " ")
                buttons = kinds[seed % 4 + 1]
                printf "joystick 0 %d Pad\n", buttons
            }
            t = 100
            while (t < (pad ? 1900000 : 800000)) {
                who = pad ? r(3) : 0
                a = r(100)
                if (who == 1) {                                                    # the pad alone
                    if (a < 40) padhold(r(2) ? "32768 32768" : padstick(), padbutton(), 3 + r(150))
                    else if (a < 55) padhold(padstick(), padtwo(), 4 + r(10))
                    else if (a < 75) padhold(padstick(), 0, 10 + r(200))
                    else if (a < 90 || buttons < 8) {
                        padhold("32768 32768", padbutton(), 15); t += 60 + r(60)
                        padhold(r(2) ? "32768 32768" : padstick(), padbutton(), 40 + r(100))
                    } else {
                        k = 2 ^ (4 + r(4)); s = padstick()
                        padhold(s, k, 30); padhold(s, k + 1, 10)
                    }
                    t += 5 + r(120)
                    continue
                }
                if (who == 2) {                                                    # the pad stick held through the keys
                    printf "tick %d\n", t; joy(sticks[r(4)], 0)
                }
                if (a < 22) hold(r(3) ? "0x1f" : "0x1f," stick(), 3 + r(150))      # contact swing, pitch, throw
                else if (a < 34) hold(r(2) ? "0x1e" : "0x1e," stick(), 5 + r(120)) # full swing, pickoff, dive, hard throw
                else if (a < 44) hold(r(2) ? "0x20" : "0x20," stick(), 10 + r(150)) # bunt, out of the zone, run down
                else if (a < 54) hold((r(2) ? "0x0f," : "0x11,") stick(), 4 + r(10)) # steal, switch, send back
                else if (a < 66) hold(stick(), 10 + r(200))                        # run a fielder, send a runner on
                else if (a < 84) {                                                 # choose a pitch and throw it
                    hold(menu[r(4)], 15); t += 60 + r(60)
                    hold(r(2) ? "0x1f" : "0x1f," stick(), 40 + r(100))
                } else if (a < 88) hold(r(2) ? "0x02" : "0x03", 10)                # all on, all back
                else if (a < 90) {                                                 # a strategy menu
                    k = r(2) ? "0x04" : "0x05"; hold(k "," stick(), 30); hold(k ",0x1f", 10)
                } else t += 50 + r(300)                                            # stand and watch
                if (who == 2) {
                    printf "tick %d\n", t; joy("32768 32768", 0)
                }
                t += 5 + r(120)
            }
        }'
}

# Game i, played and checked: what is wrong with it, each line ending in
# the command that shows it.
numbered() {
    i=$1
    home=$(((7 * i + 11) % 30))
    away=$(((13 * i + 5) % 30))
    [ "$home" = "$away" ] && away=$(((away + 1) % 30))
    seed=$(((104729 * i + 17) % 4294967296)) # a seed is a 32-bit word
    preset=$((1 + i % 3))
    side=$((i % 2))
    script "$i" > "humansweep/$i.input"
    args="--home $home --away $away --seed $seed --human $side --input humansweep/$i.input --preset $preset"
    # shellcheck disable=SC2086
    HUMANSWEEP_HARNESS=$harness sh "$here/boxcheck.sh" --game "$here/humansweep.sh" $args 2>&1
}

case "$1" in
--one) harness=$2; numbered "$3"; exit 0 ;;
--script) script "$2"; exit 0 ;;
game) # as lbharness, for boxcheck.sh: the game within its time limit
    timeout "$limit" "$HUMANSWEEP_HARNESS" "$@"
    status=$?
    [ "$status" = 124 ] && echo "timeout: past $limit s: lbharness $*" >&2
    exit "$status" ;;
esac

mkdir -p humansweep
seq "$first" $((first + count - 1)) | xargs -P "$jobs" -n 1 sh "$0" --one "$harness" | awk -v count="$count" '
    { print; kind = substr($0, 1, index($0, ":") - 1); found[kind]++; bad++ }
    END {
        printf "games %d timeout %d unfinished %d\n", count, found["timeout"], found["unfinished"]
        printf "mismatches: runs %d hits %d walks %d putouts over %d putouts short %d walkoff %d outs %d\n",
            found["runs"], found["hits"], found["walks"], found["putouts over"], found["putouts short"],
            found["walkoff"], found["outs"]
        exit bad > 0
    }'

// The play calls: one builder per announcer event of the field, each a
// fixed run of choice points with random gates, names and counted phrases
// spliced in.
#include "game/audio/pbpbuild.h"
#include "game/audio/pbpsay.h"

namespace {

int count3(int a, int b, int c)
{
    // Each value is compared with 0 first, so any nonzero flag counts once whatever its size.
    return (a != 0) + (b != 0) + (c != 0);
}

} // namespace

int PBP_HitsInAtBats(int first, int hits, int atbats)
{
    // The table is a triangle: for each number of hits it runs from that many at-bats up to 14. No
    // hits takes 14 entries, one hit the next 14, two hits 13, and so on, 119 in all. 0 for 1 is
    // entry 0, as 0 for 0 is refused. 2 for 4 gives 119 - 91 + 2 = 30, so with first at 817 the
    // phrase is 847. Callers must check for -1 before speaking.
    if (atbats < 1 || atbats > 14 || hits < 0 || hits > atbats)
        return -1;
    return first + 119 - (15 - hits) * (16 - hits) / 2 + (atbats - hits);
}

int PBP_ScoreEntry(int low, int high)
{
    // Low must be at least 1, so a side without runs has no entry, and neither has a tie. The 45
    // entries are grouped by the lower score: 3 to 5 gives 45 - 28 + 2 - 1 = 18, and 9 to 10 gives
    // the last, 44.
    if (low < 1 || high > 10 || low >= high)
        return -1;
    // The table counts from 0: the lead 1 to 2 is its first entry.
    return 45 - (10 - low) * (11 - low) / 2 + (high - low) - 1;
}

int PBP_BuildAnnounceBatter(int batter, int club, int leadoff)
{
    // The facts of the day are tried in a fixed order, each behind its own draw. A failed draw
    // falls through to the next fact, and finally to the general group. Whatever is chosen, the
    // batter's name comes last.
    int atbats = PBP_BatterStat(1), hits = PBP_BatterStat(21), runs = PBP_BatterStat(12);
    int steals = PBP_BatterStat(13), homeruns = PBP_BatterStat(5), rbi = PBP_BatterStat(11);
    PBP_Filler();
    if (leadoff) {
        int list = PBP_Pick(PBPG_CLUBLIST);
        // The picked variant selects one of several consecutive groups, and the club's index
        // selects the phrase inside it.
        PBP_SayAt(PBPG_BATTERCLUB0 + list, PBP_ClubNameIndex(club));
    } else if (atbats >= 1 && atbats <= 14 && PBP_HitsInAtBats(219, hits, atbats) >= 0 &&
               PBP_Weighted({11, 1}) == 0) {
        say(PBP_HitsInAtBats(219, hits, atbats));
    } else if (runs >= 1 && runs <= 3 && PBP_Weighted({11, 2}) == 0) {
        // One to three runs have two wordings three ids apart: two runs give 341 or 344.
        say(339 + runs + 3 * PBP_Draw(2));
    } else if (steals >= 6) {
        // A base stealer of that day needs no introduction.
    } else if (steals >= 3 && PBP_Weighted({11, 4}) == 0) {
        say(343 + steals);
    } else if (homeruns >= 1 && PBP_Weighted({11, 2}) == 0) {
        // One to three home runs give 349 to 351 or 352 to 354, and anything above shares 355.
        // Runs batted in below work alike: 359 to 368 for one to ten, then 369 up to 14, then 370.
        say(homeruns <= 3 ? 348 + homeruns + 3 * PBP_Draw(2) : 355);
    } else if (rbi >= 1 && PBP_Weighted({11, 1}) == 0) {
        say(rbi <= 10 ? 358 + rbi : rbi <= 14 ? 369 : 370);
    } else {
        PBP_Say(PBPG_BATTER_GENERAL);
    }
    PBP_SayName(batter, 1);
    return 0;
}

int PBP_BuildPickoffAttemptComment(int base, int throws)
{
    // Throws fold into three steps: up to one, two, and three or more. The base groups are laid
    // out as three bases by three steps, so a third throw to second base lands at offset 3 + 2 =
    // 5.
    int c = throws <= 1 ? 0 : throws == 2 ? 1 : 2;
    if (base < 1 || base > 3 || PBP_Draw(4) == 0)
        PBP_Say(PBPG_PICKOFF_GENERAL1 + c);
    else
        PBP_Say(PBPG_PICKOFF_BASE11 + 3 * (base - 1) + c);
    return 0;
}

int PBP_BuildPickoffSuccessfulComment(int count)
{
    PBP_Say(count >= 3 ? PBPG_PICKOFF_DONE3 : PBPG_PICKOFF_DONE);
    return 0;
}

int PBP_BuildInARundownComment(void)
{
    PBP_Say(PBPG_RUNDOWN);
    return 0;
}

int PBP_BuildLongball(int derby)
{
    PBP_Say(derby ? PBPG_LONGBALL_DERBY : PBPG_LONGBALL);
    return 0;
}

int PBP_BuildHomerun(int basesloaded, int club, int homeside)
{
    // Loaded bases outrank the side. Only the last branch names the club.
    if (basesloaded)
        PBP_Say(PBPG_HOMERUN_LOADED);
    else if (homeside)
        PBP_Say(PBPG_HOMERUN_HOME);
    else
        PBP_SayClub(PBP_Draw(2) == 0 ? 3097 : 3130, club);
    return 0;
}

int PBP_BuildNoHomeRun(int kind)
{
    switch (kind) {
    case 0: PBP_Say(PBPG_NOHOMERUN0); break;
    case 1: say(1295); break;
    case 2: say(1292); break;
    case 3: PBP_Say(PBPG_NOHOMERUN3); break;
    default: break;
    }
    return 0;
}

int PBP_BuildCatchPlayByPlay(int kind, int code, int fielder)
{
    if (kind != 0) {
        say(1303);
        PBP_SayNameBank(fielder, 2);
        return 0;
    }
    // Starting at 0 matters for codes outside -2 to 1: they speak variant 0 and still pass the
    // test below, so the fielder's name follows. Variants from 5 up stand without a name.
    int v = 0;
    switch (code) {
    case 1: v = PBP_Say(PBPG_CATCH1); break;
    case 0: v = PBP_Say(PBPG_CATCH0); break;
    case -1: v = PBP_Say(PBPG_CATCHM1); break;
    case -2: v = PBP_Say(PBPG_CATCHM2); break;
    default: PBP_SayAt(PBPG_CATCH, 0); break;
    }
    if (v < 5)
        PBP_SayNameForm(fielder, code == 0 ? 2 : 1, 0);
    return 0;
}

int PBP_BuildDropPlayByPlay(int kind, int fielder)
{
    // For a nonzero kind, 6 is both the variant spoken and a value too high for the name test, so
    // no fielder is named.
    int v = 6;
    if (kind == 0)
        v = PBP_Say(PBPG_DROP);
    else
        PBP_SayAt(PBPG_DROP, v);
    if (v < 5)
        PBP_SayNameBank(fielder, 2);
    return 0;
}

int PBP_BuildTagPlayByPlay(int kind, int, int player, int count)
{
    // Kind 2 speaks variant 12 and, with v left there, adds no name. Kind 1 with a count of 0
    // passes the first test by and ends in the last group with the remaining kinds.
    int v = 12;
    if (kind == 1 && count != 0)
        v = PBP_Say(count == 1 ? PBPG_TAG1ONE : PBPG_TAG1MORE);
    else if (kind == 0)
        v = PBP_Say(PBPG_TAG0);
    else if (kind == 2)
        PBP_SayAt(PBPG_TAG, v);
    else
        v = PBP_Say(PBPG_TAGOTHER);
    if (v < 2)
        PBP_SayNameForm(player, 2, 0);
    return 0;
}

int PBP_BuildThrowPlayByPlay(int target)
{
    // Targets 0 to 4 are offsets into consecutive groups. Any other target gets the first variant
    // of the general group.
    if (target >= 0 && target <= 4)
        PBP_Say(PBPG_THROW0 + target);
    else
        PBP_SayAt(PBPG_THROW, 0);
    return 0;
}

int PBP_BuildFoulBall(int kind)
{
    if (kind == 0)
        PBP_Say(PBPG_FOUL0);
    else if (kind == 1)
        PBP_Say(PBPG_FOUL1);
    else if (kind == 2)
        say(7257);
    return 0;
}

int PBP_BuildSafeAtBase(int base)
{
    if (base >= 0 && base <= 3)
        PBP_Say(PBPG_SAFE0 + base);
    return 0;
}

namespace {

// A home run by count: the club's n-th of the game, or a plain call, and
// the club.
void homeruncount(int club)
{
    // The total is raised by one to include the home run being called. From the second on, one
    // draw in three speaks the number: the second is 1770, the twelfth 1780, and later ones share
    // 1783 and 1784.
    int h = PBP_ClubHomeRuns(club) + 1;
    if (h >= 2 && PBP_Draw(3) == 0)
        say(h <= 12 ? 1768 + h : 1783 + PBP_Draw(2));
    else
        PBP_Say(PBPG_HR_CALL);
    PBP_SayClub(3299, club);
}

} // namespace

int PBP_BuildPlayHitComment(int callflag, int batter, int, int club, int kind, int runs, int)
{
    // A hit of no kind counts as a single.
    if (kind == 0)
        kind = 1;
    // The order of the branches carries meaning: a single without runs first, then any hit of one
    // to three bases that scores, so the double and triple branches see only hits without runs.
    if (kind == 1 && runs == 0) {
        if (PBP_Draw(2) == 0) {
            if (PBP_Say(PBPG_HIT_CALL) < 5)
                PBP_SayNameBank(batter, 3);
        } else {
            // This hit is added to the club's total, then the total is capped, as the counted
            // phrases end at 13. The third hit gives 1823 and the thirteenth or later 1833.
            int n = PBP_ClubHits(club) + 1;
            if (n > 13)
                n = 13;
            if (n >= 3 && PBP_Draw(3) == 0) {
                say(1820 + n);
                PBP_SayClub(3299, club);
            } else if (PBP_Say(PBPG_HIT_SIX) < 3) {
                PBP_SayNameBank(batter, 3);
            }
        }
    } else if (kind >= 1 && kind <= 3 && runs > 0) {
        int d = PBP_Draw(4);
        // Each kind has four phrases in a row, from 1803 for a single to 1814 for a triple. Only
        // the first of each four is completed by the batter's name.
        say(1803 + 4 * (kind - 1) + d);
        if (d == 0)
            PBP_SayNameBank(batter, 2);
    } else if (kind == 2) {
        if (!callflag)
            say(1748);
        else if (PBP_Say(PBPG_HIT_DOUBLE) < 3)
            PBP_SayNameBank(batter, 2);
    } else if (kind == 3) {
        if (PBP_Say(PBPG_HIT_TRIPLE) < 3)
            PBP_SayNameBank(batter, 2);
    } else if (kind >= 4) {
        if (callflag) {
            say(1768);
            PBP_SayClub(3299, club);
        } else if (runs == 4) {
            if (PBP_Draw(2) == 0) {
                say(1769);
                PBP_SayClub(3299, club);
            } else {
                say(1810);
            }
        } else if ((runs == 2 || runs == 3) && PBP_Draw(4) != 0) {
            PBP_Say(runs == 2 ? PBPG_HR_TWO : PBPG_HR_THREE);
        } else {
            homeruncount(club);
        }
    }
    return 0;
}

int PBP_BuildAnnounceBunt(int flag, int kind, int batter)
{
    if (kind == 1) {
        say(1819);
    } else if (kind == 2) {
        say(1820);
    } else if (kind != 0) {
        // Here the kind itself is the variant number within the group.
        PBP_SayAt(PBPG_BUNT, kind);
    } else if (PBP_Say(flag ? PBPG_BUNT_FLAG : PBPG_BUNT_NOFLAG) < 2) {
        PBP_SayNameBank(batter, 3);
    }
    return 0;
}

int PBP_BuildPlayBuntComment(int kind)
{
    if (kind == 1)
        PBP_Filler();
    else if (kind == 2)
        PBP_Say(PBPG_BUNTPLAY2);
    else
        say(1492);
    return 0;
}

int PBP_BuildPlayOutsAndRunners(int outs, int first, int second, int third)
{
    if (outs >= 3) {
        say(1896);
        return 0;
    }
    if (outs < 0)
        return 0;
    // With a runner on third and fewer than two outs, one draw in four replaces the whole call by
    // 1900 or 1901. Bases loaded is left out, so that its own phrase is used.
    if (third && !(first && second) && outs < 2 && PBP_Draw(4) == 0) {
        say(1900 + PBP_Draw(2));
        return 0;
    }
    // Each number of outs has seven phrases: empty, one runner, two runners in general, loaded,
    // then the three exact pairs. First and third with one out can give 1875 + 7 + 5 = 1887. The
    // highest sum is 1895, just below the three-out phrase.
    int n = count3(first, second, third), code = n == 0 ? 0 : n == 1 ? 1 : 3;
    if (n == 2)
        code = PBP_Draw(2) == 0 ? 2 : first && second ? 4 : first && third ? 5 : 6;
    say(1875 + 7 * outs + code);
    return 0;
}

int PBP_BuildPlayDoublePlay(int flag)
{
    if (flag)
        say(1907);
    else
        PBP_Say(PBPG_DOUBLEPLAY_SHORT);
    return 0;
}

int PBP_BuildPlayTriplePlay(void)
{
    PBP_Say(PBPG_TRIPLEPLAY1);
    PBP_Say(PBPG_TRIPLEPLAY2);
    return 0;
}

int PBP_BuildPlayErrorComment(int kind, int fielder, int flag)
{
    if (kind > 1)
        say(1912 + PBP_Draw(2));
    else if (PBP_Say(flag ? PBPG_ERROR_FLAG : PBPG_ERROR_NOFLAG) < 3)
        PBP_SayNameForm(fielder, 1, 0);
    return 0;
}

int PBP_BuildPlayLastOutComment(int first, int second, int third, int battingside, int flag, int gameover)
{
    // The tests run from the fullest bases down. Those on a single base hold only because two and
    // three runners were dealt with before, so the order must stay.
    int n = count3(first, second, third);
    if (gameover)
        PBP_Say(PBPG_LASTOUT_GAMEOVER);
    else if (n == 3)
        PBP_Say(PBPG_LASTOUT_ALL);
    else if (second && third)
        say(1934);
    else if (n == 2)
        PBP_Say(PBPG_LASTOUT_TWO);
    else if (third)
        PBP_Say(PBPG_LASTOUT_THIRD);
    else if (second)
        PBP_Say(PBPG_LASTOUT_SECOND);
    else if (first)
        say(1924);
    else if (battingside && PBP_Draw(2) == 0)
        say(1939);
    else
        PBP_Say(flag ? PBPG_LASTOUT_NONEFLAG : PBPG_LASTOUT_NONE);
    return 0;
}

int PBP_BuildSubstitutionPreamble(int code, int, int club, int batting)
{
    // Codes from 50 up mean the same as the code 50 lower. PBP_BuildSubstitution also reads the
    // difference as a mark, which chooses 2226 over 2225.
    int c = code >= 50 ? code - 50 : code;
    if (c == 0 || c == 6) {
        if (PBP_Draw(2) == 0) {
            PBP_SayClub(2186, club);
        } else {
            PBP_Say(PBPG_SUBPRE_CLUB);
            PBP_Filler();
        }
    } else if (c == 13) {
        PBP_Say(PBPG_SUBPRE_13);
    } else if (c == 10) {
        PBP_Say(PBPG_SUBPRE_10);
    } else if (PBP_Draw(2) == 0) {
        say(2216 + PBP_ClubSide(club));
    } else {
        // Batting gives 2218 or 2220, the other side 2219 or 2221. The step of two keeps the draw
        // from crossing over.
        say((batting ? 2218 : 2219) + 2 * PBP_Draw(2));
    }
    return 0;
}

int PBP_BuildSubstitution(int code, int player)
{
    bool mark = code >= 50;
    int c = mark ? code - 50 : code;
    // Code 13 shares the phrases of code 11. Anything still outside 0 to 12 is silent.
    int entry = c == 13 ? 11 : c;
    if (entry < 0 || entry > 12)
        return 0;
    if ((c == 0 || c == 6) && PBP_Draw(4) == 0) {
        say(mark ? 2226 : 2225);
        PBP_SayNameBank1(player);
    } else if (PBP_PlayerNamePhrase(player) == 0 || PBP_Draw(5) == 0) {
        // The wordings without a name lie 13 ids after those that need one: entry 4 is 2228 with
        // the name and 2241 without. A name phrase of 0 forces the second form, so that no
        // sentence is left open.
        say(2224 + entry + 13);
    } else {
        say(2224 + entry);
        PBP_SayNameBank1(player);
    }
    return 0;
}

int PBP_BuildInjuryComment(int kind)
{
    if (PBP_Draw(3) != 0) {
        if (kind >= 0 && kind <= 9)
            say(2257 + kind);
    } else {
        say(2255 + PBP_Draw(2));
    }
    return 0;
}

int PBP_BuildPlayCollisionComment(int kind)
{
    // The general remark comes first for every kind, and the special ones only add to it.
    PBP_Say(PBPG_COLLISION_ANY);
    if (kind == 1 && PBP_Draw(2) == 0)
        PBP_Say(PBPG_COLLISION_1);
    else if (kind == 2)
        PBP_Say(PBPG_COLLISION_2);
    return 0;
}

int PBP_BuildRandomScoreComment(int a, int b)
{
    // With weights of 1 and 10 the score comes up about once in eleven calls.
    if (PBP_Weighted({1, 10}) != 0)
        return 0;
    int high = a > b ? a : b, low = a > b ? b : a;
    PBP_Filler();
    if (high == low) {
        // Ties run from 3163 to 3174, with 11 and above sharing the last. Leads start right after:
        // 5 to 3 is entry 18, phrase 3193.
        say(3163 + (low < 11 ? low : 11));
        PBP_Filler();
    } else if (PBP_ScoreEntry(low, high) >= 0) {
        say(3175 + PBP_ScoreEntry(low, high));
        PBP_Filler();
    }
    return 0;
}

int PBP_BuildActiveStealComment(int base)
{
    // Base -1 gets the general group without a draw. For the others it is used on two draws in
    // three, and a base with no phrases of its own then gets a filler.
    if (base == -1 || PBP_Draw(3) != 0) {
        PBP_Say(PBPG_STEAL_GENERAL);
        return 0;
    }
    switch (base) {
    case 0: say(7146 + PBP_Draw(2)); break;
    case 2: say(7142 + PBP_Draw(2)); break;
    case 3: say(7144 + PBP_Draw(2)); break;
    default: PBP_Filler(); break;
    }
    return 0;
}

int PBP_BuildHomeRunDerbyComment(int batter, int feet)
{
    // The draw and the distance form one test, so a hit of 400 feet or less goes on to the
    // exclamations instead.
    if (PBP_Draw(4) == 0 && feet > 400) {
        // Distance bands; nothing is recorded past 619 feet.
        static const int16_t bands[][2] = {{608, 7232}, {559, 7231}, {549, 7230}, {539, 7229}, {523, 7228},
                                           {509, 7227}, {484, 7226}, {459, 7225}, {409, 7224}};
        // The bands are searched from the longest down and the first lower limit reached wins, so
        // the table must stay in descending order: 530 feet gives 7228. From 401 to 408 feet no
        // band matches and none is spoken.
        if (feet <= 619)
            for (const int16_t *b : bands)
                if (feet >= b[0]) {
                    say(b[1]);
                    break;
                }
    } else if (PBP_Draw(3) == 0) {
        PBP_Say(PBPG_DERBY_EXCLAIM);
        PBP_SayNameBank(batter, 2);
    } else {
        PBP_Say(PBPG_DERBY_REACT);
    }
    if (feet >= 590)
        PBP_Say(PBPG_HOMER_LONG);
    return 0;
}

int PBP_BuildAnnounceDerbyBatter(int batter, int flag, int other)
{
    PBP_Say(flag ? PBPG_DERBYBATTER_FLAG : PBPG_DERBYBATTER);
    PBP_SayName(batter, 1);
    if (other != 0) {
        PBP_Filler();
        PBP_Say(PBPG_DERBYBATTER_NEXT);
        PBP_SayNameBank1(other);
    }
    return 0;
}

int PBP_BuildDerbyStats(int batter, int homeruns, int count, int lasthomeruns, int lastcount)
{
    // The result tells the caller whether a tally was spoken: 1 only when one was. An unchanged
    // tally gives a filler, and half of the remaining calls end in silence.
    if (count == 0 || (homeruns == lasthomeruns && count == lastcount)) {
        PBP_Filler();
        return 0;
    }
    if (PBP_Draw(2) == 0)
        return 0;
    PBP_Filler();
    // This holds for at least ten home runs with at most one failure: 12 out of 13 passes, 12 out
    // of 14 does not.
    if (homeruns >= 10 && count < homeruns + 2) {
        say(1093);
    } else if (homeruns > 25 && PBP_Draw(4) == 0) {
        say(1093);
    } else if (count < 3 && (homeruns == 1 || homeruns == 2) && PBP_Draw(2) != 0) {
        if (homeruns == 1) {
            say(1076);
            PBP_SayNameBank(batter, 3);
        } else if (PBP_Draw(2) == 0) {
            say(1077);
            PBP_SayNameBank(batter, 3);
        } else {
            say(1080);
        }
    } else {
        // The tally uses the same phrases as hits in at-bats, so it ends at 14. A larger count
        // returns 0, although the filler has already been sent.
        int id = PBP_HitsInAtBats(817, homeruns, count);
        if (id < 0)
            return 0;
        say(id);
    }
    return 1;
}

int PBP_BuildDerbyHitNothingSpecial(int kind, int windy, int sky, int crowd, int extra)
{
    if (PBP_Draw(3) != 0)
        return 0;
    // Kinds 0 to 2 have one fixed phrase each. Other kinds go through a chain of rare choices,
    // where a failed draw passes to the next and the last may end in silence.
    if (kind >= 0 && kind <= 2) {
        static const int16_t calls[3] = {7239, 7238, 7240};
        say(calls[kind]);
    } else if (PBP_Draw(10) == 0) {
        if (PBP_Draw(2) == 0)
            PBP_BuildStadiumCrowdComment(-1, crowd);
        else
            PBP_BuildWeatherComment(windy, sky);
    } else if (PBP_Draw(10) == 0) {
        PBP_Say(PBPG_DERBY_SIX);
    } else if (extra && PBP_Draw(2) == 0) {
        PBP_Say(PBPG_DERBY_SIXEXTRA);
    }
    return 0;
}

int PBP_BuildDerbyIntroPlay(int kind)
{
    say(7151);
    PBP_Say(kind == 1 ? PBPG_DERBYINTRO1 : kind == 2 ? PBPG_DERBYINTRO2 : PBPG_DERBYINTRO);
    PBP_Filler();
    PBP_Say(PBPG_DERBYINTRO_AFTER);
    PBP_Filler();
    return 0;
}

int PBP_BuildRunnerScores(int runs)
{
    PBP_Say(runs >= 2 && PBP_Draw(2) == 0 ? PBPG_SCORES_MANY : PBPG_SCORES);
    return 0;
}

int PBP_BuildPrePitchSacBunt(void)
{
    PBP_Say(PBPG_PRE_SACBUNT);
    return 0;
}

int PBP_BuildPrePitchSqueezeBunt(void)
{
    PBP_Say(PBPG_PRE_SQUEEZE);
    return 0;
}

int PBP_BuildPrePitchIntentionalWalk(int kind)
{
    PBP_Say(kind ? PBPG_PRE_WALK : PBPG_PRE_WALK0);
    return 0;
}

int PBP_BuildPrePitchTakePitch(void)
{
    PBP_Say(PBPG_PRE_TAKE);
    return 0;
}

int PBP_BuildPrePitchMoveRunner(int inning, int innings, int battingruns, int fieldingruns)
{
    if (inning <= 1)
        return 0;
    // Doubling the inning avoids a fraction: in a game of nine this holds from the fifth on (10 >
    // 9), in a game of seven from the fourth.
    if (2 * inning > innings && battingruns < fieldingruns) {
        int v = PBP_Pick(PBPG_PRE_MOVEBEHIND);
        // "Get something going" makes no sense to a side that has scored.
        if (PBP_Phrase(PBPG_PRE_MOVEBEHIND, v) == 8000 && battingruns == 0)
            v = PBP_Pick(PBPG_PRE_MOVEBEHIND);
        PBP_SayAt(PBPG_PRE_MOVEBEHIND, v);
    } else {
        PBP_Say(PBPG_PRE_MOVE);
    }
    return 0;
}

int PBP_BuildPrePitchSacFly(int flag)
{
    int v = PBP_Pick(PBPG_PRE_SACFLY);
    // Phrase 7922 is redrawn once when the flag is 0. The second pick stands whatever it is, so
    // this only makes the phrase rarer.
    if (PBP_Phrase(PBPG_PRE_SACFLY, v) == 7922 && flag == 0)
        v = PBP_Pick(PBPG_PRE_SACFLY);
    PBP_SayAt(PBPG_PRE_SACFLY, v);
    return 0;
}

int PBP_BuildPrePitchBunt4Hit(void)
{
    PBP_Say(PBPG_PRE_BUNT4HIT);
    return 0;
}

int PBP_BuildPrePitchHitNRun(void)
{
    PBP_Say(PBPG_PRE_HITNRUN);
    return 0;
}

int PBP_BuildPostPlaySacBunt(int a, int b, int c, int d, int e)
{
    // The conditions rank a first, then b as a switch for all the rest, then d. The value of c
    // matters only after those, and half the time even a known c gets the general group.
    if (a) {
        PBP_Say(PBPG_POSTSAC_A);
    } else if (!b) {
    } else if (d) {
        PBP_Say(e ? PBPG_POSTSAC_DE : PBPG_POSTSAC_D);
    } else if (c == 0 || PBP_Draw(2) == 0) {
        PBP_Say(PBPG_POSTSAC);
    } else if (c == 1) {
        PBP_Say(PBPG_POSTSAC_C1);
    } else if (c == 4) {
        PBP_Say(PBPG_POSTSAC_C4);
    } else if (c == 2) {
        PBP_Say(PBPG_POSTSAC_C2);
    } else if (c == 3) {
        say(7796);
    }
    return 0;
}

int PBP_BuildPostPlayHitNRun(int kind, int flag)
{
    if (kind != 0)
        return 0;
    int v = PBP_Pick(PBPG_POST_HITNRUN);
    // The two tests run in sequence, so a redraw from 4 that yields 12 is still checked against
    // the flag. Each redraw happens once, and its result may again be 4.
    if (v == 4)
        v = PBP_Pick(PBPG_POST_HITNRUN);
    if (v == 12 && flag)
        v = PBP_Pick(PBPG_POST_HITNRUN);
    PBP_SayAt(PBPG_POST_HITNRUN, v);
    if (PBP_Draw(3) == 0)
        say(7548);
    return 0;
}

int PBP_BuildPostPlayBunt4Hit(void)
{
    PBP_Say(PBPG_POST_BUNT4HIT);
    return 0;
}

int PBP_BuildPostPlaySacFlyScore(int kind)
{
    PBP_Say(kind ? PBPG_POST_SACFLYSCORE : PBPG_POST_SACFLYSCORE0);
    return 0;
}

int PBP_BuildPostPlaySacFlyNoScore(int kind)
{
    if (kind == 0)
        return 0;
    int v = PBP_Pick(PBPG_POST_SACFLYNOSCORE);
    if (v == 1 && kind == 1)
        v = PBP_Pick(PBPG_POST_SACFLYNOSCORE);
    PBP_SayAt(PBPG_POST_SACFLYNOSCORE, v);
    if (PBP_Draw(3) == 0)
        say(7548);
    return 0;
}

int PBP_BuildSuggestRelief(void)
{
    PBP_Filler();
    PBP_Say(PBP_Draw(3) == 0 ? PBPG_RELIEF_SHORT : PBPG_RELIEF);
    PBP_Filler();
    return 0;
}

int PBP_BuildPlaySingleOffensive(int kind, int direction)
{
    if (PBP_Weighted({2, 3}) == 0)
        PBP_Say(PBPG_SINGLE_ANY);
    else if (kind >= 1 && kind <= 3)
        PBP_Say(PBPG_SINGLE1 + kind - 1);
    if (direction >= 1 && direction <= 4) {
        PBP_Filler();
        // Direction 1 is spoken only half the time, while 2 to 4 always are. The filler goes out
        // in both cases.
        if (direction != 1 || PBP_Draw(2) == 0)
            PBP_Say(PBPG_SINGLE_DIR1 + direction - 1);
    }
    return 0;
}

int PBP_BuildPlayDoubleComment(int a, int b, int c)
{
    // With b set, a only decides whether the first group has a chance. With neither set, all that
    // can follow is the one draw in three for 7548.
    if (b)
        PBP_Say(a && PBP_Weighted({2, 1}) == 0 ? PBPG_DOUBLE_B1 : PBPG_DOUBLE_B2);
    else if (a)
        PBP_Say(c && PBP_Draw(3) == 0 ? PBPG_DOUBLE_C : PBPG_DOUBLE_A);
    if (PBP_Draw(3) == 0)
        say(7548);
    return 0;
}

int PBP_BuildPlayTripleComment(int a, int b)
{
    // With a set and b not, nothing is said.
    if (!a)
        PBP_Say(PBPG_TRIPLE_A0);
    else if (b)
        PBP_Say(PBPG_TRIPLE_AB);
    return 0;
}

int PBP_BuildPlayHomerComment(int kind, int flag, int feet, int visitors)
{
    if (flag)
        PBP_Say(PBPG_HOMER_FLAG);
    else if (kind == -1)
        PBP_Say(PBPG_HOMER_M1);
    else if (kind == 0)
        PBP_Say(visitors ? PBPG_HOMER_VIS : PBPG_HOMER_HOME);
    else if (kind == 1)
        PBP_Say(visitors && feet > 400 ? PBPG_HOMER_LONG : PBPG_HOMER_LONG2);
    return 0;
}

int PBP_BuildRunnerCountCall(int result, int runner, int steals, int caught)
{
    // Even results speak the runner's steals, odd ones the times he was caught. Both counts are
    // clamped to their phrases: seven steals use the last, 1839, and five times caught use 1843.
    if (result % 2 == 0) {
        say(1835 + (steals < 0 ? 0 : steals > 4 ? 4 : steals));
        PBP_SayNameBank(runner, 2);
    } else {
        static const int16_t calls[4] = {1839, 1840, 1841, 1843};
        say(calls[caught < 0 ? 0 : caught > 3 ? 3 : caught]);
        PBP_SayNameBank(runner, 3);
    }
    return 0;
}

int PBP_BuildStealColor(int result, int runner, int steals, int caught, int inning, int sidesteals, int notbehind,
                        int stealflag)
{
    // The count with the runner's name always goes first, and the switch adds the colour after it.
    // Results 0 and 2 both take the steal count there, 1 and 3 the caught count.
    PBP_BuildRunnerCountCall(result, runner, steals, caught);
    switch (result) {
    case 0:
        // The remark on a running side needs all of these at once: the third inning or later, more
        // than three steals, the side not behind, and a draw of one in two.
        PBP_Say(inning >= 3 && sidesteals > 3 && notbehind && PBP_Draw(2) == 0 ? PBPG_STEAL_RUNNING
                                                                                 : PBPG_STEAL_SAFE);
        break;
    case 1:
        if (PBP_Momentum() > 0 && stealflag == 0)
            PBP_Say(PBPG_STEAL_CAUGHT);
        else
            PBP_Filler();
        break;
    case 3: PBP_Say(PBPG_STEAL_RUNDOWN); break;
    case 2: PBP_Filler(); break;
    default: break;
    }
    return 0;
}

int PBP_BuildGoodHittingComment(int kind)
{
    PBP_Say(kind == 0 ? PBPG_GOODHIT0 : PBPG_GOODHIT1);
    if (PBP_Draw(3) == 0)
        say(7548);
    return 0;
}

int PBP_BuildGoodPlayExecutionComment(int kind)
{
    PBP_Say(kind ? PBPG_GOODPLAY : PBPG_GOODPLAY0);
    return 0;
}

int PBP_BuildDoublePlay(void)
{
    PBP_Say(PBPG_DOUBLEPLAY);
    return 0;
}

int PBP_BuildDoublePlayDetail(int a, int b, int c, int d, int e)
{
    // The first condition that holds wins, so e hides all others. A c of 4 with a at 3 or more is
    // not settled here and still goes on to d.
    if (e)
        PBP_Say(PBPG_DP_DETAIL_E);
    else if (b)
        say((a < 3 ? 9126 : 9128) + PBP_Draw(2));
    else if (c == 3)
        say(9121);
    else if (c == 4 && a < 3)
        say(9122);
    else if (d)
        say(9124);
    else
        PBP_Say(a >= 3 ? PBPG_DP_DETAIL_A3 : PBPG_DP_DETAIL);
    return 0;
}

int PBP_BuildGroundOutDetail(int kind)
{
    PBP_Say(kind == 1 ? PBPG_GROUNDOUT1 : kind == 2 ? PBPG_GROUNDOUT2 : kind == 3 ? PBPG_GROUNDOUT3 : PBPG_GROUNDOUTX);
    return 0;
}

int PBP_BuildPlayGroundOut(int kind)
{
    // The general call comes first and the detail builder completes it. That builder has a group
    // for unknown kinds too, so a second phrase is always asked for.
    PBP_Say(PBPG_GROUNDOUT);
    PBP_BuildGroundOutDetail(kind);
    return 0;
}

int PBP_BuildPlayLineDriveOut(void)
{
    PBP_Say(PBPG_LINEDRIVEOUT);
    return 0;
}

int PBP_BuildPlayOutfieldFlyRoutine(void)
{
    PBP_Say(PBPG_FLYROUTINE);
    return 0;
}

int PBP_BuildPlayOutfieldLineDriveDiving(void)
{
    PBP_Say(PBPG_DIVING);
    return 0;
}

int PBP_BuildReplayComment(void)
{
    PBP_Say(PBPG_REPLAY);
    return 0;
}

// The set pieces that frame a game (the opening, the half-inning summary,
// the post-game summary and the championship) and the colour comments of
// quiet spells.
#include "game/audio/pbpbuild.h"
#include "game/audio/pbpsay.h"
#include "game/records/gamestate.h"

namespace {

// Game modes of the match settings.
enum { MODE_EXHIBITION = 0, MODE_SEASON = 1, MODE_PLAYOFFS = 2, MODE_SERIES = 3, MODE_ALLSTAR = 4 };

// Clubs 0 to 13 form one league and 14 to 29 the other. Numbers from 30 up and negative ones
// belong to neither, so a round 1 playoff game with such a club, or with one club from each
// league, gets no opening line.
int firstleague(int club)
{
    return club >= 0 && club <= 13;
}

int secondleague(int club)
{
    return club >= 14 && club <= 29;
}

void opening(int mode, int round, int day, int club1, int club2)
{
    if (mode == MODE_EXHIBITION || mode == MODE_SEASON || mode == MODE_ALLSTAR) {
        // The general opening takes two draws in three; the day or night one takes the rest.
        if (PBP_Weighted({2, 1}) == 0)
            PBP_Say(PBPG_OPEN_GENERAL);
        else
            PBP_Say(day ? PBPG_OPEN_DAY : PBPG_OPEN_NIGHT);
    } else if (mode == MODE_SERIES) {
        PBP_Say(PBPG_OPEN_SERIES);
    } else if (mode == MODE_PLAYOFFS) {
        if (round == 1) {
            if (firstleague(club1) && firstleague(club2))
                PBP_Say(PBPG_OPEN_PLAYOFF1A);
            else if (secondleague(club1) && secondleague(club2))
                PBP_Say(PBPG_OPEN_PLAYOFF1B);
        } else if (round == 2) {
            PBP_Say(PBPG_OPEN_PLAYOFF2);
        } else if (round == 0 || round == 3) {
            PBP_Say(PBPG_OPEN_PLAYOFF03);
        }
    }
}

// Queues the line that names the kind of game. Playoff ids are computed from the game number, so a
// game outside 0 to 6 is left silent rather than run into the ids of the next block.
void gamephrase(int mode, int round, int day, int game, int club1, int club2)
{
    if (mode == MODE_EXHIBITION) {
        say(club1 >= 30 && club2 >= 30 ? 15 : day ? 11 : 12);
    } else if (mode == MODE_ALLSTAR) {
        say(15);
    } else if (mode == MODE_SEASON || mode == MODE_SERIES) {
        PBP_Say(day ? PBPG_GAME_DAY : PBPG_GAME_NIGHT);
    } else if (mode == MODE_PLAYOFFS && game >= 0 && game <= 6) {
        if (round == 0) {
            say(24 + game);
        } else if (round == 1) {
            // Each game number owns two neighbouring ids and the coin group gives 0 or 1 to choose
            // between them. Game 3 with coin 1 is 31 + 6 + 1 = 38; the three blocks fill 31 to 44,
            // 45 to 58 and 59 to 72.
            if (firstleague(club1) && firstleague(club2))
                say(31 + 2 * game + PBP_Pick(PBPG_COIN_ROUND1A));
            else if (secondleague(club1) && secondleague(club2))
                say(45 + 2 * game + PBP_Pick(PBPG_COIN_ROUND1B));
        } else if (round == 2) {
            say(59 + 2 * game + PBP_Pick(PBPG_COIN_ROUND2));
        }
    }
}

// A key player of side 0, chosen at random among its players on the field
// (the cards carry no star mark here); -1 when there is none.
int keyplayerslot(void)
{
    int slots[10], n = 0;
    for (int i = 0; i < 10; i++) {
        // The low five bits of lineupword are the roster slot handed on to the form and name
        // calls; LINEUP_ONFIELD is tested in the same word.
        const ACTORSTRUCT &a = gamestate.actors[i];
        if (a.lineupword & LINEUP_ONFIELD)
            slots[n++] = (int)(a.lineupword & 0x1F);
    }
    return n > 0 ? slots[PBP_Draw(n)] : -1;
}

} // namespace

int PBP_SayPlayerFact(int player, int pitcherflag, int kind)
{
    // Facts of all listed players lie end to end from 9707, so the start of one player's block is
    // found by adding up the counts before it. The third player, 31, starts at 9707 + 8 + 10 =
    // 9725.
    int first = 9707;
    for (int i = 0; i < PBP_FACTPLAYERS; i++) {
        if (pbpfactplayers[i] == player) {
            // One time in eight a listed player gets a general fact instead, by leaving the loop
            // and falling through to the code below.
            if (PBP_Draw(8) != 0) {
                int n = pbpfactcounts[i] < 10 ? pbpfactcounts[i] : 10;
                say(first + PBP_Draw(n));
                return 0;
            }
            break;
        }
        first += pbpfactcounts[i];
    }
    // Kinds 1 to 3 become offsets 0 to 2 and anything else becomes 3. The start builder passes a
    // draw of 0 to 3, so its 0 lands on the fourth group.
    int k = kind >= 1 && kind <= 3 ? kind - 1 : 3;
    PBP_Say((pitcherflag ? PBPG_FACT_GENERAL10 : PBPG_FACT_GENERAL00) + k);
    return 0;
}

// The result tells the caller whether anything was queued. A form outside 1 to 4 queues nothing
// and returns 0, which lets PBP_BuildStartGame try the team's form instead.
int PBP_SayPlayerForm(int side, int slot)
{
    int c = PBP_PlayerSeasonForm(side, slot);
    if (c < 1 || c > 4)
        return 0;
    PBP_SayNameBank4(PBP_RosterPlayer(side, slot));
    PBP_Say(PBPG_PLAYERFORM1 + c - 1);
    return 1;
}

int PBP_SayTeamForm(int club)
{
    int c = PBP_TeamSeasonForm(club);
    if (c < 1 || c > 5)
        return 0;
    PBP_Say(PBPG_TEAMFORM1 + c - 1);
    return 1;
}

int PBP_BuildStartGame(int mode, int round, int day, int playoffgame, int, int club1, int club2, int pitcher,
                       int pitcherflag, int progress)
{
    opening(mode, round, day, club1, club2);
    gamephrase(mode, round, day, playoffgame, club1, club2);
    PBP_SayClub(3233, club1);
    PBP_SayClub(3266, club2);
    if (progress && (mode == MODE_EXHIBITION || mode == MODE_SEASON) && PBP_Draw(2) == 0) {
        PBP_Filler();
        PBP_Say(day ? PBPG_CLUBCOMMENT_DAY : PBPG_CLUBCOMMENT_NIGHT);
        PBP_SayClub(3365, club1);
        PBP_Filler();
        int spoke = 0;
        // Player form and team form are tried in a random order and the second is used only if the
        // first stayed silent. When neither has anything to say, one extra filler stands in.
        if (PBP_Draw(2) == 0) {
            int slot = keyplayerslot();
            spoke = slot >= 0 && PBP_SayPlayerForm(0, slot);
            if (!spoke)
                spoke = PBP_SayTeamForm(club1);
        } else {
            spoke = PBP_SayTeamForm(club1);
            if (!spoke) {
                int slot = keyplayerslot();
                spoke = slot >= 0 && PBP_SayPlayerForm(0, slot);
            }
        }
        if (!spoke)
            PBP_Filler();
        PBP_Filler();
        PBP_Say(PBPG_CLOSING_CLUB);
        PBP_Filler();
    } else {
        PBP_Filler();
        PBP_Say(day ? PBPG_PITCHERCOMMENT_DAY : PBPG_PITCHERCOMMENT_NIGHT);
        PBP_SayNameBank1(pitcher);
        PBP_Filler();
        PBP_SayPlayerFact(pitcher, pitcherflag, PBP_Draw(4));
        PBP_Filler();
        PBP_Say(PBPG_CLOSING_PITCHER);
        PBP_Filler();
    }
    return 0;
}

int PBP_BuildStartGameQuick(void)
{
    PBP_Say(PBPG_QUICKSTART);
    return 0;
}

int PBP_BuildInningSummaryVariant(int club, int modeflag, int skip, int flag)
{
    if (club >= 30 || modeflag == 6)
        return 0;
    if (flag == 0) {
        PBP_Filler();
        return 0;
    }
    int g = flag > 0 ? PBPG_VARIANT_AHEAD : PBPG_VARIANT_BEHIND;
    // Picking and speaking are separate steps here, so the value can be checked against the
    // teasing remarks before anything is queued.
    int v = PBP_Pick(g);
    // Some remarks would tease a side that does not want teasing.
    if (skip && (flag > 0 ? (v == 3 || v == 5) : (v == 1 || v == 4)))
        return 0;
    PBP_SayAt(g, v);
    return 0;
}

int PBP_BuildPlayAfterInningComment(int inning, int innings, int complete, int club1, int club2, int flag1,
                                    int flag2, int runs1, int runs2, int extra, int skip, int modeflag, int,
                                    int windy, int sky, int noweather, int nosponsor)
{
    // t is the inning counted from 0 and held at 9, and n is the last regular inning on the same
    // count: inning 12 of a nine-inning game gives t = 9 and n = 8.
    int t = (inning > 10 ? 10 : inning) - 1, n = innings - 1;
    // A negative s means no situation phrase; both halves of the method test it that way.
    int s = PBP_PickSituationPhrase();
    if (complete) {
        if (t == 9)
            t = 8;
        if (extra)
            say(7201 + PBP_Draw(2));
        else if (t <= 0)
            say(1956);
        else if (t <= 7)
            say(1957 + 2 * (t - 1) + PBP_Draw(2));
        else
            say(1971);
        if (runs1 == runs2) {
            if (runs1 <= 30)
                say(1972 + runs1);
            if (t >= 2)
                PBP_Say(t >= n - 2 ? PBPG_TIE_LATE : PBPG_TIE_EARLY);
            else
                PBP_Filler();
            return 0;
        }
        int first = PBP_Draw(2) == 0;
        int club = first ? club1 : club2, flag = first ? flag1 : flag2;
        int d = first ? runs1 - runs2 : runs2 - runs1;
        int place = PBP_ClubCityIndex(club);
        if (place >= 0) {
            // The version with the run count is used five times in six, but not for a one-run
            // margin or one above 30. A lead of 4 is 2011 + 4 = 2015 and a deficit of 4 is 2042 +
            // 4 = 2046, so the two runs of ids end at 2041 and 2072.
            if (PBP_Draw(6) != 0 && d >= -30 && d <= 30 && d != 1) {
                say(2153 + place);
                say(d > 0 ? 2011 + d : 2042 - d);
            } else {
                say(d > 0 ? 2073 + place : 2106 + place);
            }
        }
        if (s >= 0) {
            say(12483 + s);
            PBP_Filler();
            return 0;
        }
        if ((d > 0 && flag == 1) || (d < 0 && flag == -1 && PBP_Draw(3) == 0)) {
            PBP_BuildInningSummaryVariant(club, modeflag, skip, flag);
            return 0;
        }
        if (t < 2)
            return 0;
        // With nine innings n is 8 and the bound is 16 / 3 = 5, so late starts with the sixth
        // inning.
        bool late = t >= (2 * n) / 3;
        if (d > 0)
            PBP_Say(d >= 8 && late ? PBPG_OFFENSE_GOOD1 : PBPG_OFFENSE_GOOD2);
        else
            PBP_Say(d <= -8 && late ? PBPG_OFFENSE_BAD1 : PBPG_OFFENSE_BAD2);
        return 0;
    }
    // The middle of an inning.
    int margin = runs1 > runs2 ? runs1 - runs2 : runs2 - runs1;
    // Set when a fact or nickname has already been queued, so that the last branch does not add a
    // second one in the same break.
    bool extracomment = false;
    if (margin == 0 && PBP_Draw(2) == 0) {
        say(2139);
        say(2143 + t);
    } else if (s < 0 && margin >= 7) {
        say(2140);
        say(2143 + t);
        PBP_Filler();
        if (PBP_Draw(2) == 0)
            PBP_BuildHistoricalFactComment();
        else
            PBP_BuildNicknameGame();
        extracomment = true;
    } else if (t >= 2) {
        if (margin >= 6)
            say(2141);
        else if (margin == 1 && PBP_Draw(2) == 0)
            say(2142);
    }
    if (s >= 0) {
        say(12483 + s);
        PBP_Filler();
    } else if (!noweather && innings >= 4 && t == n - 1) {
        PBP_Filler();
        PBP_BuildWeatherComment(windy, sky);
    }
    // t counts from 0, so in a nine-inning game the points are the third and seventh innings. The
    // seventh is taken by the stretch branch below, which calls the sponsor itself.
    bool sponsorpoint = (innings == 3 && t == 1) || (innings == 5 && t == 2) ||
                        (innings == 7 && (t == 2 || t == 4)) || (innings == 9 && (t == 2 || t == 6));
    auto sponsor = [&] {
        if (nosponsor)
            return;
        PBP_Filler();
        PBP_BuildSponsor();
        PBP_Filler();
    };
    if (innings == 9 && t == 6) {
        // The seventh-inning stretch.
        PBP_Filler();
        // One stretch in four uses the fixed lines and returns before the sponsor.
        if (PBP_Draw(4) == 0) {
            say(6842 + PBP_Draw(2));
            say(PBP_Draw(6) != 0 ? 6845 : 6844);
            return 0;
        }
        PBP_Say(PBPG_STRETCH);
        sponsor();
    } else if (sponsorpoint) {
        sponsor();
    } else if (!extracomment && PBP_Draw(4) == 0) {
        if (PBP_Draw(2) == 0)
            PBP_BuildHistoricalFactComment();
        else
            PBP_BuildNicknameGame();
    }
    return 0;
}

int PBP_BuildPostGame(int club1, int club2, int runs1, int runs2, int series, int gameclass, int innings)
{
    int place1 = PBP_ClubCityIndex(club1), place2 = PBP_ClubCityIndex(club2);
    int winner = runs1 >= runs2 ? club1 : club2;
    // The score tables have eleven ids for each place, for 0 to 10 runs. Place 2 with 5 runs is
    // 2371 + 22 + 5 = 2398. If either side is above 10, the winner and the margin are spoken
    // instead, with margins over 30 sharing one id.
    if (runs1 >= 0 && runs2 >= 0 && runs1 <= 10 && runs2 <= 10) {
        say(2370);
        // The score tables hold the 31 clubs of the leagues' places; the
        // all-star sides have none.
        if (place1 >= 0 && place1 <= 30)
            say(2371 + 11 * place1 + runs1);
        if (place2 >= 0 && place2 <= 30)
            say(2734 + 11 * place2 + runs2);
    } else {
        int margin = runs1 > runs2 ? runs1 - runs2 : runs2 - runs1;
        PBP_SayClub(2266, winner);
        say(2298 + (margin > 30 ? 31 : margin));
    }
    if (series == 5)
        PBP_BuildWorldSeriesWinners(winner);
    if (innings >= 5 && gameclass >= 1 && gameclass <= 4) {
        PBP_Filler();
        PBP_Say(PBPG_POSTGAME_CLASS1 + gameclass - 1);
    }
    return 0;
}

int PBP_BuildWorldSeriesWinners(int club)
{
    int place = PBP_ClubCityIndex(club);
    if (place >= 0 && place <= 30)
        say(2335 + place);
    return 0;
}

int PBP_BuildWorldSeriesWinnerPlayer(int player)
{
    PBP_SayPosition(player, 1);
    PBP_SayNameBank1(player);
    return 0;
}

int PBP_BuildHistoricalFactComment(void)
{
    if (PBP_Draw(7) != 0)
        PBP_Say(PBPG_FACT_LEADIN);
    say(12090 + PBP_PickPhrase16(pbpfactlist, pbpfacthistory, 310, 20));
    if (PBP_Draw(11) != 0)
        PBP_Say(PBPG_FACT_CLOSING);
    return 0;
}

int PBP_BuildNicknameGame(void)
{
    PBP_Say(PBPG_NICK_LEADIN);
    PBP_Filler();
    PBP_Say(PBPG_NICKNAME);
    PBP_Filler();
    return 0;
}

int PBP_BuildSponsor(void)
{
    PBP_Say(PBPG_SPONSOR);
    PBP_Filler();
    return 0;
}

int PBP_BuildWeatherComment(int windy, int sky)
{
    PBP_Filler();
    if ((sky & 2) && (sky & 1))
        PBP_Say(windy ? PBPG_WEATHER_OVERCAST_WINDY : PBPG_WEATHER_OVERCAST_CALM);
    else if (sky & 2)
        PBP_Say(windy ? PBPG_WEATHER_CLEAR_WINDY : PBPG_WEATHER_CLEAR_CALM);
    else
        PBP_Say(windy ? PBPG_WEATHER_NIGHT_WINDY : PBPG_WEATHER_NIGHT_CALM);
    PBP_Filler();
    return 0;
}

int PBP_BuildStadiumCrowdComment(int club, int crowd)
{
    PBP_Filler();
    int place = club >= 0 ? PBP_ClubCityIndex(club) : -1;
    if (crowd == 1) {
        if (place >= 0)
            PBP_SayAt(PBPG_CROWD_CLUB1, place);
        PBP_Say(PBPG_CROWD_KIND1);
        PBP_Filler();
    } else if (crowd == 3 || crowd == 7) {
        // Two phrases stand side by side for each place, so place 4 gives value 8 or 9 of the
        // group.
        if (place >= 0)
            PBP_SayAt(PBPG_CROWD_CLUB3, 2 * place + PBP_Draw(2));
        PBP_Say(PBPG_CROWD_KIND3);
        PBP_Filler();
    }
    return 0;
}

int PBP_BuildStadiumInfo(int offset)
{
    PBP_Filler();
    // The facts of all parks fill offsets 25 to 767.
    if (offset >= 25 && offset <= 767)
        say(10324 + offset);
    PBP_Filler();
    return 0;
}

int PBP_BuildGenericOffenseGood(void)
{
    PBP_Say(PBPG_OFFENSE_GOOD1);
    PBP_Say(PBPG_OFFENSE_GOOD2);
    return 0;
}

int PBP_BuildGenericOffenseBad(void)
{
    PBP_Say(PBPG_OFFENSE_BAD1);
    PBP_Say(PBPG_OFFENSE_BAD2);
    return 0;
}

int PBP_BuildLeaderComment(int player, int a, int b, int kind)
{
    if (a == 0 || b == 0 || kind < 0 || kind > 15)
        return 0;
    if (PBP_Draw(4) != 0 || kind >= 11)
        PBP_Say(PBPG_LEADER_OPEN);
    else
        PBP_Say(kind == 3 ? PBPG_LEADER_KIND3 : PBPG_LEADER_KIND);
    PBP_Filler();
    PBP_SayNameBank4(player);
    // a and b are each folded to 0, 1 or 2, which makes nine blocks of sixteen kinds. With a = 3,
    // b = 2 and kind = 5 the id is 12602 + 16 * 4 + 5 = 12671.
    int ga = a == 2 ? 0 : a == 3 ? 1 : 2, gb = b == 1 ? 0 : b == 2 ? 1 : 2;
    say(12602 + 16 * (3 * ga + gb) + kind);
    PBP_Filler();
    return 0;
}

int PBP_BuildSpecialPlayerComment(int player)
{
    int first = 11314;
    for (int i = 0; i < PBP_SPECIALPLAYERS; i++) {
        // Works like the walk in PBP_SayPlayerFact, but a player who is not listed gets nothing at
        // all.
        if (pbpspecialplayers[i] == player) {
            say(first + PBP_Draw(pbpspecialcounts[i]));
            break;
        }
        first += pbpspecialcounts[i];
    }
    return 0;
}

// The playoffs' and series mode's set-up screens on the kit's layouts:
// the choices handed on, records forcing nine innings (and no draft), the
// career flag a season left behind cleared, a new series written.
#include <cstring>

#include "game/league/season.h"
#include "game/league/series.h"
#include "game/screens/seasonfe.h"
#include "game/screens/seasontest.h"

namespace {

// The set-up screens keep their choices for the program's run: each of the
// two below is its screen's only visit in this program, so it opens on the
// defaults.
TEST_F(SeasonScreens, PlayoffSetUpHandsOnItsChoicesAndClearsACareerLeftBehind)
{
    gamesettings.career = 1; // a career season was played before
    FESCREEN_SetFlow(playoffsflow, 0); // the menu opens the screen by id
    std::string format, innings;
    int next = run(55, {check([&] { format = text("TEXTNUMBOFGAMES"); }), clickstep("LEFTBUTNUMGAME"),
                        clickstep("LEFTBUTNUMGAME"), clickstep("RGHTBUTUSER"), clickstep("LEFTBUTINNINGS"),
                        check([&] { innings = text("TEXTNUMOFINNING"); }), clickstep("LEFTBUTINJURIES"),
                        clickstep("FORWARD")});
    EXPECT_EQ(format, "5-7-7");
    EXPECT_EQ(innings, "9 INNINGS") << "records keep nine innings";
    EXPECT_EQ(next, 27);
    EXPECT_EQ(feshared.words[0], 1) << "1-1-3";
    EXPECT_EQ(feshared.words[1], 4);
    EXPECT_EQ(feshared.words[2], 2);
    EXPECT_EQ(feshared.words[3], 0);
    EXPECT_EQ(gamesettings.career, 0);
    EXPECT_EQ(gamesettings.userrecmode, 1);
    EXPECT_EQ(gamesettings.gamelength, 4);
    EXPECT_EQ(gamesettings.injuries, 0);
    EXPECT_EQ(gamesettings.gamemode, GAMEMODE_PLAYOFFS);
}

TEST_F(SeasonScreens, SeriesSetUpWritesANewSeriesAndClearsACareerLeftBehind)
{
    gamesettings.career = 1;
    FESCREEN_SetFlow(seriesflow, 0);
    uint8_t *area = SEASON_Header()->bytes;
    memset(area, 0x5A, SERIES_BYTES);
    std::string teams, draft;
    // 3 clubs, 1 game a pairing; draft on, then records force it off.
    int next = run(57, {check([&] { teams = text("TEXTNUMBOFTEAMS"); }), clickstep("LEFTBUTNUMTEAMS"),
                        clickstep("LEFTBUTNUMTEAMS"), clickstep("LEFTBUTNUMTEAMS"), clickstep("LEFTBUTNUMTEAMS"),
                        clickstep("LEFTBUTNUMTEAMS"), clickstep("RGHTBUTDRAFT"), clickstep("RGHTBUTUSER"),
                        check([&] { draft = text("TEXTDRAFT"); }), clickstep("FORWARD")});
    EXPECT_EQ(teams, "8 TEAMS");
    EXPECT_EQ(draft, "OFF");
    EXPECT_EQ(next, 33);
    EXPECT_EQ(gamesettings.career, 0);
    uint32_t w = SEASON_GetWord(SEASON_Header(), SERIES_OPTIONS);
    EXPECT_EQ(w & 0x1F, 3u) << "three clubs";
    EXPECT_EQ(w >> 5 & 0x1F, 1u) << "one game a pairing";
    EXPECT_EQ(w >> 10 & 0xFF, 0u) << "rounds: the club pick's";
    EXPECT_EQ(w >> 21 & 0xF, 9u);
    EXPECT_EQ(w >> 25 & 3, 0u);
    EXPECT_EQ(w >> 27 & 3, 2u);
    EXPECT_EQ(feshared.words[FESHARED_DRAFT], 0);
    for (int i = 0; i < SERIES_PICKS; i++)
        EXPECT_EQ(area[SERIES_PICKED + i], 0xFF);
    EXPECT_EQ(SEASON_GetWord(SEASON_Header(), SERIES_BLOCKBYTES * 28 + SERIES_RECORDBYTES * 3 + SERIESREC_VISITOR),
              0xFFFFFFFFu);
    EXPECT_EQ(area[SERIES_WINS], 0) << "the old series is gone";
}

TEST_F(SeasonScreens, TheMainMenusModeButtonsOpenTheirModesFlows)
{
    // Each mode button stands after a label of its own name.
    const struct {
        const char *button;
        int next;
        const int32_t *flow;
        int mode;
    } cases[] = {{"SEASON", 34, seasonflow, GAMEMODE_SEASON},
                 {"PLAYOFFS", 55, playoffsflow, GAMEMODE_PLAYOFFS},
                 {"SERIES", 57, seriesflow, GAMEMODE_SERIES}};
    for (const auto &c : cases) {
        FESCREEN_SetFlow(exhibitionflow, 0);
        gamesettings.femode = gamesettings.gamemode = 0;
        int next = run(2, {{60, [&] {
                               FELAYOUTSTRUCT *b = FELAYOUT_FindNthByName(felayoutroot, c.button, 1);
                               ASSERT_NE(b, nullptr);
                               pointat(b->x + b->width / 2, b->y + b->height / 2);
                               click(b->x + b->width / 2, b->y + b->height / 2);
                           }}});
        EXPECT_EQ(next, c.next) << c.button;
        EXPECT_EQ(FEFLOWLIST, c.flow) << c.button;
        EXPECT_EQ(gamesettings.gamemode, c.mode) << c.button;
    }
}

TEST(SeriesControl, ChoicesIntoTheControlWord)
{
    const struct {
        int32_t choices[7];
        uint32_t clubs, games, innings, injuries, draft, dh;
    } cases[] = {{{6, 0, 4, 2, 1, 0, 0}, 8, 1, 9, 4, 0, 2},
                 {{0, 2, 0, 0, 0, 1, 0}, 2, 4, 1, 0, 1, 0},
                 {{3, 1, 2, 1, 1, 0, 2}, 5, 2, 5, 4, 0, 1}};
    for (const auto &c : cases) {
        uint32_t w = SERIESFE_ControlWord(c.choices);
        EXPECT_EQ(w & 0x1F, c.clubs);
        EXPECT_EQ(w >> 5 & 0x1F, c.games);
        EXPECT_EQ(w >> 18 & 7, c.injuries);
        EXPECT_EQ(w >> 21 & 0xF, c.innings);
        EXPECT_EQ(w >> 25 & 3, c.draft);
        EXPECT_EQ(w >> 27 & 3, c.dh);
    }
}

} // namespace

// The derby tournament's matches: the match-up (FESCREEN_DERBYMATCHUP), which finds the
// bracket's next match and starts it, and the match result (FESCREEN_DERBYMATCHRESULT),
// which keeps each entrant's best match and credits the winner.
#include <cstdio>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/league.h"
#include "game/screens/hrdpick.h"
#include "game/screens/hrdplay.h"
#include "game/screens/screens.h"
#include "game/records/gamesetup.h"
#include "game/records/gamestate.h"
#include "lib/sys/systask.h"

enum { MATCHENTRANTS = 2 };

static const FEBUTTONTABLE matchbuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

static void tournamenthead(void)
{
    FESCREEN_HideElementByName("HELP");
    FESCREEN_HideElementByName("HELPOVERLAY");
    FESCREEN_SetFrameByName("SHAPELIST1", HRD_TOURNAMENTTITLE);
}

static int helpshown(void)
{
    FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, "HELPOVERLAY");
    return e != nullptr && e->state >= 0;
}

// A match screen opened with the record's photos read first; 0 when its
// layout cannot be read (the program ends).
static int openscreen(const char *archive, const char *layout, const DERBYSETUPSTRUCT *record,
                      HRDPHOTOSSTRUCT *photos)
{
    HRD_LoadPhotos(record, photos);
    if (!FESCREEN_Load(archive, layout)) {
        HRD_FreePhotos(photos);
        exitprogramstatus(1);
        return 0;
    }
    FESCREEN_Start();
    tournamenthead();
    return 1;
}

// A step along the flow, or the main mode menu where the flow has none.
static void step(int forward)
{
    if (!(forward ? FESCREEN_NextInFlow() : FESCREEN_PrevInFlow()))
        HRD_ToMainMenu();
}

// The events a match screen is left by, else its next frame: 1 to leave.
static int leavesorframes(int event)
{
    if (event == FEEVENT_QUITMODE || FESCREEN_CheckButtons(matchbuttons) != 0)
        return 1;
    FESCREEN_Frame();
    return 0;
}

static void closescreen(HRDPHOTOSSTRUCT *photos)
{
    FESCREEN_End();
    FESCREEN_Unload();
    HRD_FreePhotos(photos);
}

static void clearresults(DERBYSETUPSTRUCT *r, int i)
{
    r->homeruns[i] = 0;
    r->longest[i] = 0;
    r->streak[i] = 0;
    r->total[i] = 0;
}

// The working record after a match: everything but the count from the
// game state's copy.
static void fromgamestate(DERBYSETUPSTRUCT *r)
{
    uint8_t count = r->count;
    *r = gamestate.derbysetup;
    r->count = count;
}

// The two entrants' panels, left and right: name and photo, and on the
// match-up screen the club's name and logo.
static void showentrants(const DERBYSETUPSTRUCT *r, const HRDPHOTOSSTRUCT *photos, int withclub)
{
    static const struct {
        const char *name, *photo, *club, *logo;
    } panels[MATCHENTRANTS] = {{"LEFTNAME", "LEFTPHOTO", "LEFTTEAMNAME", "LOGOLEFT"},
                               {"RIGHTNAME", "RIGHTPHOTO", "RIGHTTEAMNAME", "LOGORIGHT"}};
    for (int i = 0; i < MATCHENTRANTS; i++)
        HRD_ShowEntrant(r, i, photos, panels[i].name, panels[i].photo, withclub ? panels[i].club : nullptr,
                        withclub ? panels[i].logo : nullptr);
}

void HRD_MatchupScreen(int)
{
    if (FEFLOWLIST == derbyflow) {
        // The first visit after the pick: positions by entry.
        for (int i = 0; i < hrdsetup.count && i < DERBYSETUP_ENTRANTS; i++) {
            hrdsetup.flags[i] = static_cast<uint8_t>(hrdsetup.flags[i] | i * 16);
            clearresults(&hrdsetup, i);
        }
    } else {
        fromgamestate(&hrdsetup);
    }
    HRD_SaneRecord(&hrdsetup);
    HRDBRACKETSTRUCT bracket;
    HRD_ReadBracket(&hrdsetup, &bracket);
    int a = 0, b = 0;
    if (HRD_NextMatch(&bracket, &a, &b))
        HRD_BringToFront(&hrdsetup, a, b);

    HRDPHOTOSSTRUCT photos;
    if (!openscreen("zhrdmtch.big", "hrdmatch.fel", &hrdsetup, &photos))
        return;
    showentrants(&hrdsetup, &photos, 1);
    FEDRAW_MarkAllDirty();

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD) {
            hrdsetup.count = MATCHENTRANTS;
            GAMESETUP_SetupDerby(&hrdsetup);
            gamestate.play.b[PLAY_DEMOGAME] = 0;
            hrdcomputeronly = hrdsetup.controller[0] < 0 && hrdsetup.controller[1] < 0;
            if (hrdcomputeronly) {
                // No game to show: the match is decided at once, and the
                // flow it would step on from has no screen after it.
                HRD_SimulateComputerDerby();
                FESCREEN_SetFlow(derbyparkflow, 5);
                step(1);
            } else {
                FESCREEN_NextInFlow(); // the end of the flow plays the match
            }
            break;
        }
        if (event == FEEVENT_BACK && !helpshown()) {
            step(0);
            break;
        }
        if (leavesorframes(event))
            break;
    }
    closescreen(&photos);
}

static HRDSCORESTRUCT matchscore(int i)
{
    return {gamestate.derbyresults.homeruns[i], gamestate.derbyresults.longest[i], gamestate.derbyresults.streak[i],
            (int32_t)gamestate.derbyresults.total[i]};
}

static void keepbest(DERBYSETUPSTRUCT *r, int i, const HRDSCORESTRUCT *s)
{
    r->homeruns[i] = static_cast<uint8_t>(s->homeruns > 255 ? 255 : s->homeruns);
    r->longest[i] = static_cast<uint16_t>(s->longest > 65535 ? 65535 : s->longest);
    r->streak[i] = static_cast<uint8_t>(s->streak > 255 ? 255 : s->streak);
    r->total[i] = static_cast<uint16_t>(s->total > 65535 ? 65535 : s->total);
}

static void addwin(DERBYSETUPSTRUCT *r, int i)
{
    if ((r->flags[i] & 15) < 15)
        r->flags[i]++;
}

// Whether the match had its two entrants (a record without them credits no
// one), and whether the left one won it.
static int decided(const DERBYSETUPSTRUCT *r, int *leftwins)
{
    HRDSCORESTRUCT left = matchscore(0), right = matchscore(1);
    char leftname[PLAYERDB_FULLNAMEBYTES] = "", rightname[PLAYERDB_FULLNAMEBYTES] = "";
    if (HRD_EntrantShown(r, 0))
        LEAGUE_GetPlayerName(r->club[0], r->slot[0], leftname);
    if (HRD_EntrantShown(r, 1))
        LEAGUE_GetPlayerName(r->club[1], r->slot[1], rightname);
    *leftwins = HRD_LeftWins(&left, &right, leftname, rightname);
    return HRD_EntrantShown(r, 0) && HRD_EntrantShown(r, 1);
}

// The match just played (or decided by the computer) goes into the result
// copy and the game state's record: the bests, then the winner's win.
static void recordmatch(void)
{
    hrdresult = gamestate.derbysetup;
    HRD_SaneRecord(&hrdresult);
    int unplaced = 1; // no bracket positions given yet
    for (int i = 0; i < hrdresult.count; i++)
        if (hrdresult.flags[i] >= 2)
            unplaced = 0;
    if (unplaced)
        for (int i = 0; i < hrdresult.count; i++) {
            hrdresult.flags[i] = static_cast<uint8_t>(hrdresult.flags[i] | i * 16);
            clearresults(&hrdresult, i);
        }
    for (int i = 0; i < hrdresult.count; i++) {
        HRDSCORESTRUCT now = matchscore(i);
        HRDSCORESTRUCT best = {hrdresult.homeruns[i], hrdresult.longest[i], hrdresult.streak[i], hrdresult.total[i]};
        if (HRD_BetterBest(&now, &best))
            keepbest(&hrdresult, i, &now);
    }
    int leftwins;
    if (decided(&hrdresult, &leftwins))
        addwin(&hrdresult, leftwins ? 0 : 1);
    gamestate.derbysetup = hrdresult;
}

static void showscore(const char *group, int i)
{
    FELAYOUTSTRUCT *g = FELAYOUT_FindElement(felayoutroot, group);
    if (g == nullptr || g->child == nullptr)
        return;
    HRDSCORESTRUCT s = matchscore(i);
    char texts[4][12];
    HRD_ScoreTexts(&s, 1, texts[0], texts[1], texts[2], texts[3]);
    const char *const names[4] = {"HRTYPE", "LONGTYPE", "AVGTYPE", "CONSTYPE"};
    for (int k = 0; k < 4; k++) {
        FELAYOUTSTRUCT *e = FELAYOUT_FindElement(g->child, names[k]);
        if (e != nullptr) {
            FELAYOUT_SetText(e, texts[k]);
            e->dirty = 1;
        }
    }
}

void HRD_MatchResultScreen(int)
{
    if (felastscreen == 0 || (hrdcomputeronly && felastscreen == FESCREEN_DERBYMATCHUP))
        recordmatch();
    HRD_SaneRecord(&hrdresult);
    int leftwins;
    int match = decided(&hrdresult, &leftwins);

    HRDPHOTOSSTRUCT photos;
    if (!openscreen("zhrtrslt.big", "hrdfinal.fel", &hrdresult, &photos))
        return;
    FESCREEN_SetButtonStateByName("BACK", 3);
    showentrants(&hrdresult, &photos, 0);
    showscore("STATSGROUPL", 0);
    showscore("STATSGROUPR", 1);
    HRD_SetText("WINNER", match ? (leftwins ? "WINNER" : "LOSER") : nullptr);
    HRD_SetText("WINNER1", match ? (leftwins ? "LOSER" : "WINNER") : nullptr);
    FEDRAW_MarkAllDirty();

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD && !helpshown()) {
            step(1);
            break;
        }
        if (leavesorframes(event))
            break;
    }
    closescreen(&photos);
}

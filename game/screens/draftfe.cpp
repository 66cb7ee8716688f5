// The draft screen (screen 51): the current team's needs rows and picks,
// the pool fitting the chosen row, the log of the computer's picks, and
// the questions of a draft (live or not, the cap, leaving unfinished).
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fegrid.h"
#include "game/fe/fescreen.h"
#include "game/league/clubs.h"
#include "game/league/season.h"
#include "game/league/series.h"
#include "game/league/settings.h"
#include "game/league/statfmt.h"
#include "game/screens/draft.h"
#include "game/screens/draftorder.h"
#include "game/screens/screens.h"
#include "game/screens/trade.h"
#include "lib/sys/systask.h"

enum { SHOWN = 15, LOGROWS = 10 };

static const char *const needslabels[DRAFT_ROUNDS] = {
    "C", "1B", "2B", "SS", "3B", "LF", "CF", "RF", "SP", "SP", "SP", "SP", "RP",
    "RP", "RP", "RP", "RP", "CL", "C", "CI", "MI", "OF", "OF", "OF", "UT"};

static int completed;  // the completion notice was shown
static char drafted[LOGROWS][64];
static int loglines;

static FELAYOUTSTRUCT *find(const char *name) { return felayoutroot != nullptr ? FELAYOUT_FindElement(felayoutroot, name) : nullptr; }

static int isuser(int t) { return draftteams[t].kind == DRAFT_LIVE && !draftteams[t].computer; }

// The drafting teams in pick order and which of them users manage.
static void begin(void)
{
    int32_t teams[DRAFT_TEAMS], users[DRAFT_TEAMS] = {};
    int count = 0, series = FEFLOWLIST == seriesflow;
    if (gamesettings.reserved106) {
        for (int i = 0; i < draftorderplaces && i < DRAFT_TEAMS && DRAFTORDER[i] >= 0; i++)
            teams[count++] = DRAFTORDER[i];
    } else if (series) {
        int ids[8];
        count = TRADE_SeriesUsers(ids);
        for (int i = 0; i < count; i++)
            teams[i] = ids[i];
    } else {
        for (int i = 0; i < DRAFT_TEAMS; i++)
            teams[count++] = i;
    }
    const SEASONHEADERSTRUCT *h = SEASON_Header();
    for (int t = 0; t < count; t++) {
        if (series)
            users[t] = teams[t] >= 0 && teams[t] < 30 && h->bytes[SERIES_USERFLAGS + teams[t]] != 0;
        else
            for (int i = 0; i < SEASON_USERTEAMS; i++)
                users[t] |= h->bytes[SEASONHDR_USERTEAMS + i] == teams[t];
    }
    DRAFT_Begin(teams, count, users, series);
    completed = 0;
    loglines = 0;
}

static void fill(void)
{
    if (draftstate.count <= 0)
        return;
    const DRAFTTEAMSTRUCT &d = draftteams[draftstate.current];
    char text[48];
    FESCREEN_SetFrameByName("SHAPELIST2", d.team);
    FESCREEN_SetFrameByName("SHAPELIST3", d.team);
    FESCREEN_SetFrameByName("SHAPELIST4", d.needstop + d.needsrow);
    FESCREEN_SetFrameByName("SHAPELIST5", d.needstop + d.needsrow);
    snprintf(text, sizeof text, "%i", draftteams[draftstate.count - 1].picks + 1);
    FELAYOUT_SetText(find("ROUND"), text);
    snprintf(text, sizeof text, "%i", d.room);
    FELAYOUT_SetText(find("SALARYCAPNUM"), text);
    if (FELAYOUTSTRUCT *g = find("DATAGRID2")) {
        FEGRID_ClearText(g);
        FEGRID_ResetColours(g);
        for (int k = 0; k < SHOWN; k++) {
            int r = d.needstop + k;
            if (r >= DRAFT_ROUNDS)
                break;
            FEGRID_SetCellText(g, k, 0, needslabels[r]);
            if (d.rows[r] != DRAFT_EMPTY) {
                char name[PLAYERDB_FULLNAMEBYTES], fitted[PLAYERDB_FULLNAMEBYTES];
                LEAGUE_GetPlayerName(d.rows[r], d.slots[r], name);
                STATFMT_FitName(fitted, name, 120);
                FEGRID_SetCellText(g, k, 1, fitted);
                snprintf(text, sizeof text, "%i", d.grades[r]);
                FEGRID_SetCellText(g, k, 2, text);
            }
            if (k == d.needsrow)
                FEGRID_SetRowColour(g, k, g->gridcoloura | 0xFF000000u, FEGRID_MODESOLID);
        }
        g->dirty = 1;
    }
    if (FELAYOUTSTRUCT *g = find("DATAGRID1")) {
        FEGRID_ClearText(g);
        FEGRID_ResetColours(g);
        for (int k = 0; draftsubset != nullptr && k < SHOWN; k++) {
            int i = d.pooltop + k;
            if (i >= draftsubset->count)
                break;
            PLAYERCARDSTRUCT card;
            LEAGUE_GetPlayerCard(draftsubset->rows[i], draftsubset->slots[i], &card);
            FEGRID_SetCellText(g, k, 0, FETEXT_Get(170 + PLAYERDB_CardField(&card, CARD_POSITION)));
            char name[PLAYERDB_FULLNAMEBYTES], fitted[PLAYERDB_FULLNAMEBYTES];
            LEAGUE_GetPlayerName(draftsubset->rows[i], draftsubset->slots[i], name);
            STATFMT_FitName(fitted, name, 125);
            FEGRID_SetCellText(g, k, 1, fitted);
            snprintf(text, sizeof text, "%i", draftsubset->grades[i]);
            FEGRID_SetCellText(g, k, 2, text);
            if (k == d.poolrow)
                FEGRID_SetRowColour(g, k, g->gridcoloura | 0xFF000000u, FEGRID_MODESOLID);
        }
        g->dirty = 1;
    }
    if (FELAYOUTSTRUCT *g = find("DATAGRID3")) {
        FEGRID_ClearText(g);
        for (int k = 0; k < loglines; k++)
            FEGRID_SetCellText(g, k, 0, drafted[k]);
        g->dirty = 1;
    }
    FEDRAW_MarkAllDirty();
}

// The log of announced picks, the newest last, scrolling after ten.
static void announce(int t, int group)
{
    const DRAFTTEAMSTRUCT &d = draftteams[t];
    int r = -1;
    for (int k = 0; k < DRAFT_ROUNDS; k++)
        if (d.rows[k] != DRAFT_EMPTY)
            r = k; // the last filled row holds the newest pick
    (void)group;
    if (r < 0)
        return;
    char name[PLAYERDB_FULLNAMEBYTES], fitted[PLAYERDB_FULLNAMEBYTES];
    LEAGUE_GetPlayerName(d.rows[r], d.slots[r], name);
    STATFMT_FitName(fitted, name, 160);
    if (loglines == LOGROWS) {
        memmove(drafted[0], drafted[1], sizeof drafted[0] * (LOGROWS - 1));
        loglines--;
    }
    snprintf(drafted[loglines++], sizeof drafted[0], "%s draft %s %s", CLUBNICKNAMETABLE[d.team],
             FETEXT_Get(DRAFT_PlanText(group)), fitted);
}

static void refusal(int result)
{
    static const struct {
        int result;
        const char *overlay, *button;
    } overlays[] = {{DRAFT_FILLED, "OVERLAY4", "OKAYBUTTON"}, {DRAFT_NOTOPEN, "OVERLAY6", "OKAYBUTT"},
                    {DRAFT_OVERCAP, "OVERLAY7", "OKBUTT"}};
    for (const auto &o : overlays)
        if (o.result == result) {
            FESCREEN_Sound(result == DRAFT_FILLED ? FESOUND_CANCEL : FESOUND_CONFIRM);
            if (result == DRAFT_OVERCAP) {
                char text[16];
                snprintf(text, sizeof text, "%i", DRAFT_Allowance(&draftteams[draftstate.current]));
                FELAYOUT_SetText(find("POINTSTEXT"), text);
            }
            FESCREEN_RunOverlay(o.overlay, o.button, nullptr, nullptr);
        }
}

static void needshit(FELAYOUTSTRUCT *e)
{
    int row, column;
    if (!FEGRID_CellAtPointer(e, &row, &column) || draftstate.count <= 0 || !isuser(draftstate.current))
        return;
    DRAFTTEAMSTRUCT &d = draftteams[draftstate.current];
    if (d.needstop + row >= DRAFT_ROUNDS)
        return;
    if (row != d.needsrow) {
        d.needsrow = row;
        d.pooltop = d.poolrow = 0;
        DRAFT_BuildSubset(d.needstop + row);
        FESCREEN_Sound(FESOUND_MOVE);
    }
    fill();
}

static void poolhit(FELAYOUTSTRUCT *e)
{
    int row, column;
    if (!FEGRID_CellAtPointer(e, &row, &column) || draftstate.count <= 0 || !isuser(draftstate.current))
        return;
    DRAFTTEAMSTRUCT &d = draftteams[draftstate.current];
    if (draftsubset == nullptr || d.pooltop + row >= draftsubset->count)
        return;
    if (row != d.poolrow) {
        d.poolrow = row;
        FESCREEN_Sound(FESOUND_MOVE);
        fill();
        return;
    }
    int result = DRAFT_Pick(draftstate.current, d.pooltop + row);
    if (result != DRAFT_PICKED) {
        refusal(result);
        fill();
        return;
    }
    d.picked = 1;
    FESCREEN_Sound(FESOUND_CONFIRM);
    int next = DRAFT_NextTeam(draftstate.current);
    if (next >= 0)
        draftstate.current = next;
    DRAFTTEAMSTRUCT &n = draftteams[draftstate.current];
    DRAFT_BuildSubset(n.needstop + n.needsrow);
    fill();
}

// Leaving an unfinished draft asks first; YES forgets it.
static int leaveunfinished(void)
{
    FESCREEN_Sound(FESOUND_CONFIRM);
    if (FESCREEN_RunOverlay("OVERLAY5", "YESBUTTON", "NOBUTTON", nullptr) != 1)
        return 0;
    DRAFT_FreePool();
    return 1;
}

static const FEBUTTONTABLE draftbuttons[] = {{nullptr, 0}};

void DRAFT_Screen(int)
{
    if (!FESCREEN_Load("zdraft.big", "draft.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    FEGRID_InitAllGrids();
    int returning = FESCREEN_GetLastScreen() == 56 && draftpool != nullptr;
    for (const char *name : {"DATAGRID1", "DATAGRID2", "DATAGRID3"})
        if (FELAYOUTSTRUCT *g = find(name))
            for (int c = 0; c < 5; c++)
                FEGRID_SetColumnTextColour(g, c, 0xFFFFFFFFu, 0xFF000000u);
    if (FELAYOUTSTRUCT *g = find("DATAGRID2")) {
        static const int widths[5] = {40, 120, 30, 37, 37};
        for (int c = 0; c < 5; c++)
            FEGRID_SetColumnWidth(g, c, widths[c]);
        g->activate = needshit;
    }
    if (FELAYOUTSTRUCT *g = find("DATAGRID1")) {
        static const int widths[5] = {30, 125, 35, 37, 37};
        for (int c = 0; c < 5; c++)
            FEGRID_SetColumnWidth(g, c, widths[c]);
        g->activate = poolhit;
    }
    FESCREEN_SetFlowTitle("SHAPELIST1");
    if (!returning) {
        begin();
        int users = 0;
        for (int t = 0; t < draftstate.count; t++)
            users += !draftteams[t].computer;
        if (FEFLOWLIST == seriesflow) {
            FESCREEN_Sound(FESOUND_CONFIRM);
            gamesettings.career = FESCREEN_RunOverlay("OVERLAY2", "YESBUTTON", "NOBUTTON", nullptr) == 1;
        }
        if (users > 0) {
            FESCREEN_Sound(FESOUND_CONFIRM);
            if (FESCREEN_RunOverlay("OVERLAY1", "YESBUTTON", "NOBUTTON", nullptr) != 1)
                for (int t = 0; t < draftstate.count; t++)
                    draftteams[t].kind = DRAFT_AUTOMATIC;
        }
    }
    if (!gamesettings.career)
        for (const char *name : {"RECT4", "SALARYCAP", "SALARYCAPNUM"})
            FESCREEN_HideElementByName(name);
    fill();

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        int done = draftstate.count == 0 || DRAFT_AllDone();
        if (event == FEEVENT_FORWARD) {
            if (done) {
                FESCREEN_Sound(FESOUND_CONFIRM);
                if (draftstate.count > 0)
                    DRAFT_Complete();
                DRAFT_FreePool();
                FESCREEN_NextInFlow();
                break;
            }
            if (leaveunfinished()) {
                FESCREEN_NextInFlow();
                break;
            }
        }
        if (event == FEEVENT_BACK && leaveunfinished()) {
            FESCREEN_PrevInFlow();
            break;
        }
        if (FESCREEN_IsPressedByName(felayoutroot, "SETUP") && leaveunfinished()) {
            FESCREEN_SetScreen(2);
            break;
        }
        (void)draftbuttons;
        if (FESCREEN_IsPressedByName(felayoutroot, "SOB1") && draftsubset != nullptr && draftstate.count > 0) {
            const DRAFTTEAMSTRUCT &d = draftteams[draftstate.current];
            int i = d.pooltop + d.poolrow;
            if (i < draftsubset->count) {
                fehandover.team = draftsubset->rows[i];
                fehandover.player = draftsubset->slots[i];
                fehandover.statsreturn = 51;
                FESCREEN_SetScreen(56);
                break;
            }
        }
        if (FESCREEN_IsPressedByName(felayoutroot, "SOB2") && !completed && !done) {
            FESCREEN_ShowElementByName("OVERLAY9");
            DRAFT_RunAutomatic();
            FESCREEN_HideElementByName("OVERLAY9");
        }
        if (FESCREEN_IsPressedByName(felayoutroot, "SOB3")) {
            begin();
            fill();
        }
        if (!done && draftstate.count > 0) {
            int t = draftstate.current;
            if (!isuser(t)) {
                int group = PLAYERDB_DraftRoundPosition(draftteams[t].team, draftteams[t].picks);
                if (DRAFT_ComputerPick(t) == DRAFT_PICKED && draftteams[t].kind == DRAFT_LIVE)
                    announce(t, group);
                else if (!draftteams[t].done && draftteams[t].picks < DRAFT_ROUNDS)
                    draftteams[t].done = 1; // a turn that places nobody ends the team
                int next = DRAFT_NextTeam(t);
                if (next >= 0)
                    draftstate.current = next;
                DRAFTTEAMSTRUCT &n = draftteams[draftstate.current];
                DRAFT_BuildSubset(n.needstop + n.needsrow);
                fill();
            }
        } else if (done && !completed && draftstate.count > 0) {
            completed = 1;
            for (int t = 0; t < draftstate.count; t++)
                if (!draftteams[t].computer) {
                    draftstate.current = t;
                    break;
                }
            DRAFT_BuildSubset(24);
            fill();
            FESCREEN_Sound(FESOUND_CONFIRM);
            FESCREEN_SetButtonStateByName("DONEBUTT", FEBUTTON_HIGHLIGHT);
            FESCREEN_RunOverlay("OVERLAY8", "DONEBUTT", nullptr, nullptr);
        }
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
}

// What the manager's clicks on the pages do: list rows (selection,
// pinch-hitting, substitutions, swaps, warm-ups and pitching changes),
// scroll arrows, the steal cascade, the buttons that depend on the runners,
// the look-for and pitch buttons built from the pitcher's repertoire, the
// alignment and its field view, and the hit-chart toggle.
#include <cstdio>

#include "game/fe/fegrid.h"
#include "game/fe/felayout.h"
#include "game/fe/fescreen.h"
#include "game/present/emanager.h"
#include "game/present/emanagergroups.h"
#include "game/present/emanagerlayout.h"
#include "game/present/emanagerpages.h"
#include "game/present/emanagerroster.h"
#include "game/league/stats.h"
#include "game/records/gamestate.h"
#include "game/sim/pitching.h"
#include "lib/gfx/shape.h"
#include "lib/sys/timer.h"

namespace {

// Carries out the manager's clicks on the roster lists and the follow-up work of the button
// groups. A list click goes from a panel handler through EMANAGER_ClickRow, which picks the side
// and page, to one of three list functions that keep a selection in the manager record and act on
// the second click. The button functions are called from the group hooks: they adjust related
// choices, apply the resulting codes and refresh the groups concerned. The look-for and pitch
// buttons work in two steps, a rebuild that reads the pitcher's repertoire into shared arrays and
// a picture step that draws from them, so the rebuild has to come first.
enum { PINCH_SECONDS = 5, LOOKFOR_NONE = 4096, PITCH_FIRST = 60 };

void redraw(void)
{
    EMANAGER_DrawPage();
}

bool onbase(int base)
{
    return gamestate.runners[base] != nullptr;
}

// Stores the choice as well as applying it, so the record and the applied code agree. The button's
// look still needs a group refresh.
void apply(int32_t *variable, int32_t code)
{
    *variable = code;
    EMANAGER_ApplyAndRedraw(code);
}

// Filled by the rebuild functions and read by the picture functions. Entries are meaningful up to
// lookForCount here, and up to pitchButtonCount in the two arrays below.
int lookfortypes[4];
int pitchtypes[4], pitchratings[4];

// The clicked row's player, -1 for a label, an empty row or a row outside
// the grid.
int rowplayer(FELAYOUTSTRUCT *grid, int shownrow, int top, int *row)
{
    *row = -1;
    // Header rows do not scroll and hold no player, so they are ruled out before the scroll offset
    // is added.
    if (grid == nullptr || grid->grid == nullptr || shownrow < grid->headerrows)
        return -1;
    // A list scrolled down by 3 and clicked on shown row 5 gives row 8 of the grid's data.
    int r = shownrow + top;
    if (r < 0 || r >= grid->grid->nrows || r >= FEGRID_MAXROWS)
        return -1;
    *row = r;
    // The row is reported even when its value is -1, because the bullpen gives a meaning to a
    // click on an empty warm-up row.
    return grid->grid->rowvalues[r];
}

// Batting and defence pages of the batting side: select, deselect, and a
// bench player for the selected one (the pitcher's place only with the
// designated hitter or a pitcher warming up to come in).
void battinglistclick(int side, int p)
{
    EMANAGERSTRUCT &m = emanager;
    if (p == -1)
        return;
    if (p == m.offBattingSel) {
        m.offBattingSel = -1;
        return;
    }
    // Looked up afresh at each click, since the lineup may have changed since the selection was
    // made.
    int selectedplace = EMROSTER_PlaceOf(side, m.offBattingSel);
    if (m.offBattingSel != -1 && selectedplace < 0) {
        // A selection no longer in the lineup (a restored or stale one).
        m.offBattingSel = -1;
        return;
    }
    // The first click picks the player to be replaced, so it must fall on someone in the lineup; a
    // bench player is ignored.
    if (m.offBattingSel == -1) {
        if (EMROSTER_InLineup(side, p))
            m.offBattingSel = p;
        return;
    }
    // The second click names the replacement: not already in the lineup, not a pitcher and not
    // used earlier in this game. A refused click leaves the selection standing.
    if (EMROSTER_InLineup(side, p) || EMROSTER_IsPitcher(side, p) || STATS_AppearedThisGame(side, p))
        return;
    int place = selectedplace;
    // With the designated hitter in use, a pitcher selected here is not batting, so the newcomer
    // takes the designated hitter's place and the mound is unaffected.
    if (place == POS_P && EMROSTER_DesignatedHitter()) {
        place = POS_DH;
        EMANAGER_SetPendingPitcher(side, -1);
    } else if (place == POS_P) {
        int warming = EMROSTER_WarmingSlot(side, 0);
        // With nobody warming up in the first slot, no one could pitch afterwards. The notice is
        // shown for five seconds and the selection kept, so the click can be repeated once a
        // pitcher is warming up.
        if (warming < 0) {
            // 0 means no notice: a deadline landing on it is a tick later.
            uint32_t until = getticks() + static_cast<uint32_t>(PINCH_SECONDS * timerrate.load());
            m.pinchNoticeUntil = until != 0 ? until : 1;
            EMANAGER_ShowElement(EMEL_PINCHGRP);
            return;
        }
        // The pitcher from the first warm-up slot is recorded as pending, and 255 marks that slot
        // as empty.
        EMANAGER_SetPendingPitcher(side, warming);
        gamestate.warming[side][0] = 255;
    } else {
        EMANAGER_SetPendingPitcher(side, -1);
    }
    EMANAGER_Substitute(side, place, p);
    m.offBattingSel = -1;
}

// The fielding side's lineup and defence pages: select, swap two fielders
// (never the pitcher or designated hitter), or put a bench player in.
void defencelistclick(int side, int p, int swap)
{
    EMANAGERSTRUCT &m = emanager;
    if (p == -1)
        return;
    if (p == m.defLineupSel) {
        m.defLineupSel = -1;
        return;
    }
    // As on the batting pages, a selection that is no longer in the lineup is dropped and the
    // click does nothing more.
    int selectedplace = EMROSTER_PlaceOf(side, m.defLineupSel);
    if (m.defLineupSel != -1 && selectedplace < 0) {
        m.defLineupSel = -1;
        return;
    }
    if (m.defLineupSel == -1) {
        if (EMROSTER_InLineup(side, p))
            m.defLineupSel = p;
        return;
    }
    int place = EMROSTER_PlaceOf(side, p);
    if (place >= 0) {
        // On the lineup page a second click on a lineup player moves the selection to him; on the
        // defence page it asks for a swap.
        if (!swap) {
            m.defLineupSel = p;
            return;
        }
        // If either player is the pitcher or the designated hitter, no swap takes place, yet the
        // selection is still cleared.
        if (place != POS_P && place != POS_DH && selectedplace != POS_P && selectedplace != POS_DH)
            EMANAGER_SwapPositions(side, selectedplace, place);
        m.defLineupSel = -1;
        return;
    }
    if (EMROSTER_IsPitcher(side, p) || STATS_AppearedThisGame(side, p))
        return;
    EMANAGER_Substitute(side, selectedplace, p);
    m.defLineupSel = -1;
}

// The bullpen of either side: warm-ups in rows 4 and 5, the mound in row 2,
// the other pitchers from row 7. On offence a new pitcher comes in (or
// waits while one is pending); on defence he goes to the mound at once.
void bullpenclick(int side, int row, int p, int32_t *bench, int32_t *mound, int offence)
{
    // On offence, a pitcher who is already pending is replaced by the new one instead of a change
    // being made at once.
    auto bringin = [&](int slot) {
        if (!offence)
            EMANAGER_Substitute(side, POS_P, slot);
        else if (emanager.pendingPitcher != -1)
            EMANAGER_SetPendingPitcher(side, slot);
        else
            EMANAGER_ChangePitcher(side, slot);
    };
    // Sends the selected bench pitcher to warm up, if there is one, and clears both selections in
    // either case.
    auto warmselected = [&] {
        if (*bench != -1)
            EMANAGER_SetWarmingUp(side, *bench, 1);
        *bench = *mound = -1;
    };
    // Clicking an empty warm-up row moves the selected bench pitcher there; other empty rows do
    // nothing.
    if (p == -1) {
        if (row == 4 || row == 5)
            warmselected();
        return;
    }
    // Selecting the mound is a toggle and excludes a bench selection. On offence the pending
    // pitcher, if any, stands for the mound rather than the current one.
    if (row == 2) {
        int on = offence && emanager.pendingPitcher != -1 ? emanager.pendingPitcher : EMROSTER_CurrentPitcher(side);
        *mound = *mound != -1 ? -1 : on;
        *bench = -1;
        return;
    }
    // A click on a warming pitcher takes him out of the warm-up. With the mound selected he comes
    // in to pitch; with a bench pitcher selected, that one takes up warming in his stead.
    if (row == 4 || row == 5) {
        EMANAGER_SetWarmingUp(side, p, 0);
        if (*mound != -1) {
            if (offence)
                EMANAGER_ChangePitcher(side, p);
            else
                EMANAGER_Substitute(side, POS_P, p);
        }
        // Must follow the call that stopped the clicked pitcher, which makes room for the selected
        // one.
        warmselected();
        return;
    }
    if (STATS_AppearedThisGame(side, p))
        return;
    // With the mound selected, the clicked pitcher is brought in directly, after leaving his
    // warm-up slot if he held one.
    if (*mound != -1) {
        if (EMROSTER_WarmingPlace(side, p) >= 0)
            EMANAGER_SetWarmingUp(side, p, 0);
        bringin(p);
        *bench = *mound = -1;
        return;
    }
    // Otherwise the click selects or deselects him for warming up. A pitcher already warming up
    // cannot be selected this way.
    if (EMROSTER_WarmingPlace(side, p) < 0)
        *bench = *bench == p ? -1 : p;
}

// Moves the first visible row by one and keeps it between 0 and *more, the furthest the list may
// scroll. At the limit, say 3 of 3, a further step down leaves 3.
void scroll(int32_t *top, const int32_t *more, int down)
{
    if (down)
        *top = *top + 1 > *more ? *more : *top + 1;
    else
        *top = *top - 1 < 0 ? 0 : *top - 1;
    EMANAGER_RefreshPage();
}

} // namespace

void EMANAGER_ClickRow(FELAYOUTSTRUCT *grid, int shownrow)
{
    EMANAGERSTRUCT &m = emanager;
    if (!m.layoutOpen || grid == nullptr)
        return;
    int row;
    // This one grid belongs to the fielding side; any other grid passed in is treated as the
    // batting side's.
    if (grid == emanagergrids[EMGRID_DEFDG]) {
        // The sides are numbered 0 and 1, so this gives the team that is not batting.
        int side = 1 - EMROSTER_BattingSide();
        if (m.defRosterPage == 11) {
            // defOwnLists holds pairs of scroll position and limit for the lineup, defence and
            // bullpen pages, so the bullpen's position is entry 4. EMANAGER_DefenceScroll uses the
            // same order.
            int p = rowplayer(grid, shownrow, m.defOwnLists[4], &row);
            if (row < 0)
                return;
            // On the bullpen page defDefenceSel holds the bench selection and defBullpenSel the
            // mound selection. The offence fields further down are used the same way.
            bullpenclick(side, row, p, &m.defDefenceSel, &m.defBullpenSel, 0);
        } else {
            int top = m.defRosterPage == 10 ? m.defOwnLists[2] : m.defOwnLists[0];
            defencelistclick(side, rowplayer(grid, shownrow, top, &row), m.defRosterPage == 10);
        }
    } else {
        int side = EMROSTER_BattingSide();
        if (m.offRosterPage == 5) {
            int p = rowplayer(grid, shownrow, m.offBullpenTop, &row);
            if (row < 0)
                return;
            bullpenclick(side, row, p, &m.offDefenceSel, &m.offBullpenSel, 1);
        } else {
            int top = m.offRosterPage == 4 ? m.offDefenceTop : m.offBattingTop;
            battinglistclick(side, rowplayer(grid, shownrow, top, &row));
        }
    }
    redraw();
}

// A pointer outside the grid's cells is ignored, and the column plays no part: the whole row is
// the target.
static void clickatpointer(FELAYOUTSTRUCT *grid)
{
    int row, column;
    if (FEGRID_CellAtPointer(grid, &row, &column))
        EMANAGER_ClickRow(grid, row);
}

void EMANAGER_OffencePanelHandler(FELAYOUTSTRUCT *grid)
{
    clickatpointer(grid);
}

void EMANAGER_DefencePanelHandler(FELAYOUTSTRUCT *grid)
{
    clickatpointer(grid);
}

void EMANAGER_OffenceScroll(int down)
{
    EMANAGERSTRUCT &m = emanager;
    if (m.offRosterPage == 5)
        scroll(&m.offBullpenTop, &m.offBullpenMore, down);
    else if (m.offRosterPage == 4)
        scroll(&m.offDefenceTop, &m.offDefenceMore, down);
    else
        scroll(&m.offBattingTop, &m.offBattingMore, down);
}

// The array holds a position and a limit for each of three lists: page 7 is list 1 and uses
// entries 2 and 3. An unlisted page falls back to the first list.
void EMANAGER_OpponentScroll(int down)
{
    int list = emanager.offOpponentPage == 8 ? 2 : emanager.offOpponentPage == 7 ? 1 : 0;
    scroll(&emanager.offOpponentLists[2 * list], &emanager.offOpponentLists[2 * list + 1], down);
}

void EMANAGER_DefenceScroll(int down)
{
    int list = emanager.defRosterPage == 11 ? 2 : emanager.defRosterPage == 10 ? 1 : 0;
    scroll(&emanager.defOwnLists[2 * list], &emanager.defOwnLists[2 * list + 1], down);
}

void EMANAGER_OppDefenceScroll(int down)
{
    int list = emanager.defOpponentPage == 14 ? 2 : emanager.defOpponentPage == 13 ? 1 : 0;
    scroll(&emanager.defOpponentLists[2 * list], &emanager.defOpponentLists[2 * list + 1], down);
}

void EMANAGER_ShowControlPage(void)
{
    static const int all[7] = {EMEL_OFFSWINGGRP, EMEL_OFFBUNTGRP,    EMEL_OFFRUNNERSGRP, EMEL_OFFSTRATEGYGRP,
                               EMEL_OFFLOOKFORGRP, EMEL_OFFLEADOFFGRP, EMEL_OFFZONEGRP};
    // Hiding everything first lets the pages share groups: look-for and zone appear on both page 0
    // and page 3.
    for (int e : all)
        EMANAGER_HideElement(e);
    // A page number outside 0 to 3 leaves these groups hidden. The page's groups must be shown
    // before EMANAGER_LookForPictures below, which reveals buttons only when their group is
    // visible.
    switch (emanager.offControlPage) {
    case 0:
        EMANAGER_ShowElement(EMEL_OFFSWINGGRP);
        EMANAGER_ShowElement(EMEL_OFFLOOKFORGRP);
        EMANAGER_ShowElement(EMEL_OFFZONEGRP);
        EMANAGER_RefreshGroup(EMGROUP_SWING);
        break;
    case 1:
        EMANAGER_ShowElement(EMEL_OFFBUNTGRP);
        EMANAGER_RefreshGroup(EMGROUP_BUNT);
        break;
    case 2:
        EMANAGER_ShowElement(EMEL_OFFRUNNERSGRP);
        EMANAGER_ShowElement(EMEL_OFFLEADOFFGRP);
        EMANAGER_RefreshGroup(EMGROUP_STEAL);
        break;
    case 3:
        EMANAGER_ShowElement(EMEL_OFFSTRATEGYGRP);
        EMANAGER_ShowElement(EMEL_OFFLOOKFORGRP);
        EMANAGER_ShowElement(EMEL_OFFZONEGRP);
        EMANAGER_RefreshGroup(EMGROUP_STRATEGY);
        break;
    default:
        break;
    }
    // The look-for buttons the pitcher has no pitch for stay hidden.
    EMANAGER_LookForPictures();
    EMANAGER_MarkElement(EMEL_OFFCONTROLGRP);
}

// Keeps the steals consistent: a runner goes for an occupied base only if the runner there goes
// too. Turning a steal on spreads to the runners ahead, turning one off spreads to those behind.
// The pressed button's own code was applied before this call.
void EMANAGER_StealCascade(int element)
{
    EMANAGERSTRUCT &m = emanager;
    int32_t *steal = m.stealChoice;
    if (element == EMEL_OFFSTEAL2ND && steal[0] == 15 && onbase(2)) {
        if (steal[1] != 18)
            apply(&steal[1], 18);
        // Nested on purpose: the runner on third is forced only when second is occupied. With
        // runners on first and third, stealing second leaves the steal of home alone.
        if (onbase(3) && steal[2] != 21)
            apply(&steal[2], 21);
    } else if (element == EMEL_OFFSTEAL3RD) {
        // Turned on, it sends the runner on third home as well; turned off, it holds a runner on
        // first who was going to second.
        if (steal[1] == 18) {
            if (onbase(3) && steal[2] != 21)
                apply(&steal[2], 21);
        } else if (onbase(1) && steal[0] == 15) {
            apply(&steal[0], 14);
        }
    } else if (element == EMEL_OFFSTEALHOME && steal[2] != 21) {
        if (onbase(2) && steal[1] == 18) {
            apply(&steal[1], 17);
            if (onbase(1) && steal[0] == 15)
                apply(&steal[0], 14);
        }
    }
    EMANAGER_RefreshGroup(EMGROUP_STEAL);
}

// Makes the buttons match the runners, for the side the user manages. A choice that has lost its
// runner returns to its off code, which is applied at once.
void EMANAGER_UpdateRunnerButtons(void)
{
    EMANAGERSTRUCT &m = emanager;
    if (!m.layoutOpen)
        return;
    bool r1 = onbase(1), r2 = onbase(2), r3 = onbase(3);
    bool on[3] = {r1, r2, r3};
    if (m.userOnOffence) {
        for (int b = 0; b < 3; b++) {
            EMANAGER_EnableGroup(EMGROUP_LEAD1 + b, on[b]);
            EMANAGER_EnableGroup(EMGROUP_RUN1 + b, on[b]);
        }
        EMANAGER_EnableChoice(r1, &m.stealChoice[0], EMEL_OFFSTEAL2ND, 15, 14);
        EMANAGER_EnableChoice(r2, &m.stealChoice[1], EMEL_OFFSTEAL3RD, 18, 17);
        EMANAGER_EnableChoice(r3, &m.stealChoice[2], EMEL_OFFSTEALHOME, 21, 20);
        // Strategy 54 needs a runner on third, 55 one on first, 56 a runner on some base. Bunt 9
        // needs first or second occupied and third empty; 11 and 12 need third occupied. So bunt
        // 11 falls back to 8 once third is empty.
        EMANAGER_EnableChoice(r3, &m.strategyChoice, EMEL_OFFSTRATSACFLY, 54, 53);
        EMANAGER_EnableChoice(r1, &m.strategyChoice, EMEL_OFFSTRATHITRUN, 55, 53);
        EMANAGER_EnableChoice(r1 || r2 || r3, &m.strategyChoice, EMEL_OFFSTRATMOVERUN, 56, 53);
        EMANAGER_EnableChoice((r1 || r2) && !r3, &m.buntChoice, EMEL_OFFBUNTSAC, 9, 8);
        EMANAGER_EnableChoice(r3, &m.buntChoice, EMEL_OFFBUNTSQ, 11, 8);
        EMANAGER_EnableChoice(r3, &m.buntChoice, EMEL_OFFBUNTSS, 12, 8);
    } else {
        for (int b = 0; b < 3; b++)
            EMANAGER_EnableGroup(EMGROUP_HOLD1 + b, on[b]);
    }
}

// The pitch types (0-8) the pitcher on the mound rates and has, at most
// four, with their ratings.
static int repertoire(int types[4], int ratings[4])
{
    int side = 1 - EMROSTER_BattingSide(), slot = EMROSTER_CurrentPitcher(side);
    int n = 0;
    if (slot < 0)
        return 0;
    // Goes through the types in rising order, so a pitcher with more than four keeps the four
    // lowest numbered.
    for (int type = 0; type <= 8 && n < 4; type++) {
        int rating = PITCHER_PitchRating(side, slot, type);
        if (rating > 0 && PITCHER_HasPitch(type)) {
            types[n] = type;
            ratings[n] = rating;
            n++;
        }
    }
    return n;
}

void EMANAGER_RebuildLookFor(void)
{
    int ratings[4];
    int n = repertoire(lookfortypes, ratings);
    int32_t bits = 0;
    for (int i = 0; i < n; i++) {
        // Each button's value is the bit of its pitch type: types 0, 2 and 5 give 1, 4 and 32.
        EMANAGER_SetGroupValue(EMGROUP_LOOKFOR, i, 1 << lookfortypes[i]);
        bits |= 1 << lookfortypes[i];
    }
    emanager.lookForCount = n;
    EMANAGER_SetGroupCount(EMGROUP_LOOKFOR, n);
    // Drops bits for pitches this pitcher lacks and keeps the marker bit. With types 0, 2 and 5, a
    // choice of 4098 (4096 + 2) becomes 4096.
    emanager.lookForChoice &= bits | LOOKFOR_NONE;
}

void EMANAGER_LookForPictures(void)
{
    static const int buttons[4] = {EMEL_OFFLOOKFOR1, EMEL_OFFLOOKFOR2, EMEL_OFFLOOKFOR3, EMEL_OFFLOOKFOR4};
    for (int i = 0; i < 4; i++) {
        FELAYOUTSTRUCT *b = emanagerelements[buttons[i]];
        if (b == nullptr)
            continue;
        // The pitcher has no pitch for this button, and the type array holds nothing current at
        // this index.
        if (i >= emanager.lookForCount) {
            EMANAGER_HideElement(buttons[i]);
            continue;
        }
        int type = lookfortypes[i];
        // The shapes come in pairs per pitch type, plain then pressed: type 3 uses shapes 6 and 7.
        // The highlight shares the plain one.
        FESCREEN_SetButtonStateShape(b, FEBUTTON_NORMAL, 2 * type);
        FESCREEN_SetButtonStateShape(b, FEBUTTON_HIGHLIGHT, 2 * type);
        FESCREEN_SetButtonStateShape(b, FEBUTTON_PRESSED, 2 * type + 1);
        FELAYOUTSTRUCT *group = emanagerelements[EMEL_OFFLOOKFORGRP];
        // A negative state marks a hidden element. The button is revealed only while its group is
        // visible, since other control pages hide that group.
        if (b->state < 0 && group != nullptr && group->state >= 0)
            EMANAGER_ShowElement(buttons[i]);
    }
}

void EMANAGER_RebuildPitchButtons(void)
{
    int n = repertoire(pitchtypes, pitchratings);
    bool chosen = false;
    for (int i = 0; i < n; i++) {
        // The codes follow the pitch type, not the button's position: types 0, 1 and 4 give 60, 61
        // and 64.
        EMANAGER_SetGroupValue(EMGROUP_PITCH, i, PITCH_FIRST + pitchtypes[i]);
        chosen = chosen || emanager.pitchChoice == PITCH_FIRST + pitchtypes[i];
    }
    emanager.pitchButtonCount = n;
    EMANAGER_SetGroupCount(EMGROUP_PITCH, n);
    // A choice that fits none of the new buttons goes back to 60: with the codes 60, 61 and 64, an
    // earlier 63 is replaced. An empty repertoire also ends here.
    if (!chosen)
        emanager.pitchChoice = PITCH_FIRST;
}

void EMANAGER_PitchButtonPictures(void)
{
    static const int buttons[4] = {EMEL_DEFPITCH1, EMEL_DEFPITCH2, EMEL_DEFPITCH3, EMEL_DEFPITCH4};
    static const int labels[4] = {EMEL_DEFSPDPITCH1, EMEL_DEFSPDPITCH2, EMEL_DEFSPDPITCH3, EMEL_DEFSPDPITCH4};
    for (int i = 0; i < 4; i++) {
        FELAYOUTSTRUCT *b = emanagerelements[buttons[i]], *label = emanagerelements[labels[i]];
        if (b == nullptr || label == nullptr)
            continue;
        // Button and rating label are hidden together, so no rating of an earlier pitcher stays on
        // screen.
        if (i >= emanager.pitchButtonCount) {
            EMANAGER_HideElement(buttons[i]);
            EMANAGER_HideElement(labels[i]);
            continue;
        }
        char text[16];
        std::snprintf(text, sizeof text, "%d ", pitchratings[i]);
        FELAYOUT_SetText(label, text);
        int type = pitchtypes[i];
        FESCREEN_SetButtonStateShape(b, FEBUTTON_NORMAL, 2 * type);
        FESCREEN_SetButtonStateShape(b, FEBUTTON_PRESSED, 2 * type + 1);
        FESCREEN_SetButtonStateShape(b, FEBUTTON_HIGHLIGHT, 2 * type);
        if (b->state < 0)
            EMANAGER_ShowElement(buttons[i]);
        if (label->state < 0)
            EMANAGER_ShowElement(labels[i]);
    }
    EMANAGER_MarkElement(EMEL_PITCHTYPEGRP);
}

void EMANAGER_NewPitcherButtons(void)
{
    EMANAGER_RebuildPitchButtons();
    EMANAGER_PitchButtonPictures();
    // Set explicitly, because the rebuild keeps the former pitcher's choice when the new one has
    // that pitch too.
    emanager.pitchChoice = PITCH_FIRST;
    EMANAGER_RefreshGroup(EMGROUP_PITCH);
    EMANAGER_ApplyAndRedraw(PITCH_FIRST);
}

// Updates both the view button and the picture, so callers set fieldView first.
void EMANAGER_ShowFieldView(void)
{
    EMANAGER_RefreshGroup(EMGROUP_FIELDVIEW);
    EMANAGER_ShowWholeField();
}

void EMANAGER_ShowWholeField(void)
{
    // Value 1 selects the infield picture and any other value the whole field; showing one hides
    // the other.
    bool infield = emanager.fieldView == 1;
    if (infield) {
        EMANAGER_ShowElement(EMEL_DEFIFFIELDGRP);
        EMANAGER_HideElement(EMEL_DEFFIELDGRP);
    } else {
        EMANAGER_ShowElement(EMEL_DEFFIELDGRP);
        EMANAGER_HideElement(EMEL_DEFIFFIELDGRP);
    }
}

// The view buttons' press: the view chosen shows its picture.
void EMANAGER_FollowFieldView(void)
{
    EMANAGER_ShowFieldView();
}

// The custom positions need normal depth; the custom infield is dragged
// on the infield picture, the custom outfield on the whole field.
void EMANAGER_InfieldApply(void)
{
    EMANAGERSTRUCT &m = emanager;
    if (m.infieldPosition == 6 || m.infieldPosition == 5) {
        // The depth must be corrected before the sum below. Position 6 with depth 528 would
        // otherwise be applied as 534 instead of 518.
        m.infieldDepth = 512;
        EMANAGER_RefreshGroup(EMGROUP_INFIELDDEPTH);
    }
    EMANAGER_ApplyAndRedraw(m.infieldDepth + m.infieldPosition);
    // Position 6 switches to the infield picture and position 0 back to the whole field; the
    // others leave the view as it is.
    if (m.infieldPosition == 6 || m.infieldPosition == 0) {
        m.fieldView = m.infieldPosition == 6 ? 1 : 0;
        EMANAGER_ShowFieldView();
    }
}

// Positions 3 to 5 force depth 640 before the code is formed: position 4 at depth 672 is applied
// as 644, while position 1 keeps its depth and gives 673. Position 5 also switches to the whole
// field.
void EMANAGER_OutfieldApply(void)
{
    EMANAGERSTRUCT &m = emanager;
    if (m.outfieldPosition >= 3 && m.outfieldPosition <= 5) {
        m.outfieldDepth = 640;
        EMANAGER_RefreshGroup(EMGROUP_OUTFIELDDEPTH);
    }
    EMANAGER_ApplyAndRedraw(m.outfieldDepth + m.outfieldPosition);
    if (m.outfieldPosition == 5) {
        m.fieldView = 0;
        EMANAGER_ShowFieldView();
    }
}

void EMANAGER_ToggleHitChart(void)
{
    emanager.hitChartShown = emanager.hitChartShown ? 0 : 1;
    if (emanager.hitChartShown)
        EMANAGER_ShowElement(EMEL_DEFOFFHCHARTGRP);
    else
        EMANAGER_HideElement(EMEL_DEFOFFHCHARTGRP);
}

// Leaves the element as it is when the shape slot, file or picture number is not usable.
void EMANAGER_SetPicture(FELAYOUTSTRUCT *e, int n)
{
    if (e == nullptr || e->shapenumber < 0 || e->shapenumber >= FELAYOUT_SLOTS)
        return;
    const FESHAPESLOTSTRUCT &slot = feshapeslots[e->shapenumber];
    if (slot.file == nullptr || n < 0 || n >= getshapecount(slot.file))
        return;
    const SHAPESTRUCT *picture = getshape(slot.file, n);
    // An unchanged picture is not invalidated, which spares a needless redraw when the charts are
    // filled again.
    if (picture == nullptr || picture == e->picture)
        return;
    e->picture = picture;
    FELAYOUT_InvalidateElement(e);
}

// Fills the offence or defence copy of the batter's zone and hit charts. The zones come from
// emanager.sprayClass, not from side and slot, so the caller must have that set for the same
// batter.
void EMANAGER_FillBatterCharts(int offence, int side, int slot)
{
    static const int offzones[5] = {EMEL_OFFHZONEUL, EMEL_OFFHZONEUR, EMEL_OFFHZONELL, EMEL_OFFHZONELR,
                                    EMEL_OFFHZONEK};
    static const int defzones[5] = {EMEL_DEFOFFHZONEUL, EMEL_DEFOFFHZONEUR, EMEL_DEFOFFHZONELL, EMEL_DEFOFFHZONELR,
                                    EMEL_DEFOFFHZONEK};
    static const int offtexts[3] = {EMEL_OFFHCHARTL, EMEL_OFFHCHARTC, EMEL_OFFHCHARTR};
    static const int deftexts[3] = {EMEL_DEFOFFHCHARTL, EMEL_DEFOFFHCHARTC, EMEL_DEFOFFHCHARTR};
    static const int offfields[3] = {EMEL_OFFHFIELDL, EMEL_OFFHFIELDC, EMEL_OFFHFIELDR};
    static const int deffields[3] = {EMEL_DEFOFFHFIELDL, EMEL_DEFOFFHFIELDC, EMEL_DEFOFFHFIELDR};
    const int *zones = offence ? offzones : defzones;
    for (int z = 0; z < 5; z++) {
        // Classes above 2 have no picture of their own here and are drawn as class 1.
        int heat = emanager.sprayClass[z] <= 2 ? emanager.sprayClass[z] : 1;
        EMANAGER_SetPicture(emanagerelements[zones[z]], EMANAGER_HotZonePicture(z, heat));
    }
    int32_t counts[9] = {};
    // Without a player the nine counts stay zero and the shares are worked out from those.
    // Otherwise they are the statistics numbered 32 to 40 for the chosen period.
    if (slot >= 0)
        for (int i = 0; i < 9; i++)
            counts[i] = STATS_Get(side, slot, emanager.statsPeriod, 32 + i, 0);
    int share[3];
    EMANAGER_HitChartShares(counts, share);
    for (int d = 0; d < 3; d++) {
        char text[8];
        std::snprintf(text, sizeof text, "%d%%", share[d]);
        FELAYOUTSTRUCT *t = emanagerelements[(offence ? offtexts : deftexts)[d]];
        // The element is checked to be a text before its text is set, and a layout without it is
        // tolerated.
        if (t != nullptr && t->kind == FEKIND_TEXT) {
            FELAYOUT_SetText(t, text);
            FELAYOUT_InvalidateElement(t);
        }
        FELAYOUTSTRUCT *field = emanagerelements[(offence ? offfields : deffields)[d]];
        EMANAGER_SetPicture(field, EMANAGER_HitChartPicture(d, share[d]));
    }
}

// The manager record as a suspended game keeps it, and a game's start from
// that block. The block is the record word by word (little-endian), the
// spray classes as bytes.
#include <cstring>

#include "game/league/save.h"
#include "game/league/saveio.h"
#include "game/present/emanager.h"
#include "game/present/present.h"

enum { WORDS_BEFORE_SPRAY = EMANAGERAT_SPRAYCLASS / 4 };

void EMANAGER_CopyState(uint8_t *dest)
{
    uint32_t words[WORDS_BEFORE_SPRAY];
    EMANAGERSTRUCT copy = emanager;
    copy.panelState = EMANAGER_PanelState();
    std::memcpy(words, &copy, sizeof words);
    for (int i = 0; i < WORDS_BEFORE_SPRAY; i++)
        SAVEIO_Put32(dest + 4 * i, words[i]);
    std::memcpy(dest + EMANAGERAT_SPRAYCLASS, copy.sprayClass, sizeof copy.sprayClass);
}

static bool inrange(int32_t v, int32_t low, int32_t high)
{
    return v >= low && v <= high;
}

// A value outside what its field can hold becomes the field's start value.
static void keep(int32_t &field, bool ok, int32_t fallback)
{
    if (!ok)
        field = fallback;
}

static bool oneof(int32_t v, int32_t a, int32_t b, int32_t c)
{
    return v == a || v == b || v == c;
}

// The restored choices, pages and lists with every value a field cannot
// hold put back to its start value.
static void checkrestored(EMANAGERSTRUCT &r)
{
    keep(r.swingChoice, inrange(r.swingChoice, 2, 6), 2);
    keep(r.buntChoice, inrange(r.buntChoice, 8, 12), 8);
    keep(r.strategyChoice, inrange(r.strategyChoice, 53, 57), 53);
    for (int b = 0; b < 3; b++) {
        keep(r.stealChoice[b], inrange(r.stealChoice[b], 14 + 3 * b, 15 + 3 * b), 14 + 3 * b);
        keep(r.leadChoice[b], inrange(r.leadChoice[b], 23 + 5 * b, 26 + 5 * b), 25 + 5 * b);
        keep(r.runChoice[b], inrange(r.runChoice[b], 38 + 5 * b, 41 + 5 * b), 40 + 5 * b);
        keep(r.holdChoice[b], inrange(r.holdChoice[b], 96 + 4 * b, 98 + 4 * b), 96 + 4 * b);
    }
    keep(r.lookForChoice, inrange(r.lookForChoice, 4096, 4607), 4096);
    keep(r.zoneChoice, inrange(r.zoneChoice, 768, 799), 768);
    keep(r.lookForCount, inrange(r.lookForCount, 0, 4), 0);
    keep(r.pitchButtonCount, inrange(r.pitchButtonCount, 0, 4), 0);
    keep(r.effortChoice, inrange(r.effortChoice, 71, 75), 73);
    keep(r.locationChoice, inrange(r.locationChoice, 77, 94), 78);
    keep(r.pitchChoice, inrange(r.pitchChoice, 60, 68), 60);
    keep(r.infieldDepth, oneof(r.infieldDepth, 512, 528, 544), 512);
    keep(r.infieldPosition, inrange(r.infieldPosition, 0, 6), 0);
    keep(r.infieldShade, inrange(r.infieldShade, 108, 110), 108);
    keep(r.outfieldDepth, oneof(r.outfieldDepth, 640, 656, 672), 640);
    keep(r.outfieldPosition, inrange(r.outfieldPosition, 0, 5), 0);
    keep(r.outfieldShade, inrange(r.outfieldShade, 112, 114), 112);

    keep(r.offRosterPage, oneof(r.offRosterPage, 0, 4, 5), 0);
    keep(r.offStatsView, inrange(r.offStatsView, 1, 3), 1);
    keep(r.offExtended, inrange(r.offExtended, 0, 1), 0);
    keep(r.offOpponentPage, inrange(r.offOpponentPage, 6, 8), 6);
    keep(r.offControlPage, inrange(r.offControlPage, 0, 3), 0);
    keep(r.defRosterPage, inrange(r.defRosterPage, 9, 11), 9);
    keep(r.defOpponentPage, inrange(r.defOpponentPage, 12, 14), 12);
    keep(r.hitChartShown, inrange(r.hitChartShown, 0, 1), 0);
    keep(r.fieldView, inrange(r.fieldView, 0, 1), 0);
    keep(r.statsPeriod, inrange(r.statsPeriod, 0, 2), 0);
    keep(r.offListPeriod, inrange(r.offListPeriod, 0, 2), 0);

    // List rows: first rows and rows beyond the view within a 25-man
    // roster, selections a roster row or none.
    int32_t *lists[] = {&r.offBattingTop, &r.offBattingMore, &r.offDefenceTop, &r.offDefenceMore,
                        &r.offBullpenTop, &r.offBullpenMore};
    for (int32_t *p : lists)
        keep(*p, inrange(*p, 0, 24), 0);
    for (int i = 0; i < 6; i++) {
        keep(r.offOpponentLists[i], inrange(r.offOpponentLists[i], 0, 24), 0);
        keep(r.defOwnLists[i], inrange(r.defOwnLists[i], 0, 24), 0);
        keep(r.defOpponentLists[i], inrange(r.defOpponentLists[i], 0, 24), 0);
    }
    int32_t *selections[] = {&r.offBattingSel, &r.offDefenceSel, &r.offBullpenSel,
                             &r.defLineupSel,  &r.defDefenceSel, &r.defBullpenSel, &r.pendingPitcher};
    for (int32_t *p : selections)
        keep(*p, inrange(*p, -1, 24), -1);

    keep(r.chartCount, inrange(r.chartCount, 0, EMANAGER_CHARTENTRIES), 0);
    for (int i = 0; i < 3; i++)
        if (r.sprayClass[i] > 2)
            r.sprayClass[i] = 1;
}

void EMANAGER_RestoreState(const uint8_t *source)
{
    EMANAGERSTRUCT r{};
    uint32_t words[WORDS_BEFORE_SPRAY];
    for (int i = 0; i < WORDS_BEFORE_SPRAY; i++)
        words[i] = SAVEIO_Get32(source + 4 * i);
    std::memcpy(&r, words, sizeof words);
    std::memcpy(r.sprayClass, source + EMANAGERAT_SPRAYCLASS, sizeof r.sprayClass);
    checkrestored(r);

    // This game's own: whether manager mode is on and the layout loaded.
    r.active = emanager.active;
    r.layoutOpen = emanager.layoutOpen;
    // The old game's run: a guard saved mid-tick would stop every tick, and
    // the peer, the chat and the deadlines belong to a game that is gone.
    r.tickGuard = 0;
    r.peerReady = 0;
    r.chatOpen = 0;
    r.resumeChat = 0;
    r.remoteChatUntil = 0;
    r.pinchNoticeUntil = 0;
    // A READY sent or a withdrawal asked went to a peer that is gone: the
    // panels open again.
    int state = r.panelState;
    if (state == EMSTATE_WITHDRAW || state == EMSTATE_WAITPEER)
        state = EMSTATE_OPEN;
    else if (!inrange(state, EMSTATE_ENABLED, EMSTATE_PITCHING))
        state = EMSTATE_PREPARE;
    r.panelState = 0;
    emanager = r;
    EMANAGER_SetPanelState(state);
}

void EMANAGER_StartGame(void *image)
{
    if (image != nullptr)
        EMANAGER_RestoreState(static_cast<const uint8_t *>(image) + SAVEIMAGE_MANAGERAT);
    if (!emanager.active)
        return;
    EMANAGER_ResetLayout();
    EMANAGER_DrawScoreLine();
    EMANAGER_RefreshAllGroups();
    EMANAGER_ShowSidePanels();
    EMANAGER_DrawPage();
    EMANAGER_RefreshPage();
    EMANAGER_InvalidateLayout();
    OVERLAY_Show(OVERLAY_ID_MANAGER, nullptr);
}

// What the derby's result and tournament screens show of an entrant: his
// name, photo and club pictures, and the texts of his derby; and the way
// back to the main menu where their flow leads nowhere.
#include <cstdio>
#include <initializer_list>

#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/league.h"
#include "game/league/settings.h"
#include "game/league/statfmt.h"
#include "game/screens/hrdphoto.h"
#include "game/screens/hrdplay.h"
#include "lib/cmn/mem.h"

// Turns a derby record into what the screens display: photos loaded per entrant, fitted names,
// club pictures and score texts. Photos are loaded once into a set that HRD_ShowEntrant reads by
// the same entrant index, and the set is released with HRD_FreePhotos. Loading clears the set
// without freeing it, so a filled set must be released before it is loaded again. The text helpers
// work on the current layout, felayoutroot, and pass over an element it does not have.
void HRD_LoadPhotos(const DERBYSETUPSTRUCT *record, HRDPHOTOSSTRUCT *photos)
{
    *photos = HRDPHOTOSSTRUCT{};
    for (int i = 0; i < DERBYSETUP_ENTRANTS; i++)
        if (HRD_EntrantShown(record, i))
            HRD_PhotoSlots(photos->blocks, photos->pictures, record->club[i], record->slot[i], i,
                           DERBYSETUP_ENTRANTS);
}

void HRD_FreePhotos(HRDPHOTOSSTRUCT *photos)
{
    for (void *&block : photos->blocks) {
        freememadr(block);
        block = nullptr;
    }
}

// Null and empty differ: null hides the element, while "" leaves it visible with no text. An
// element hidden by an earlier call is shown again before its text is set.
void HRD_SetText(const char *name, const char *text)
{
    FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
    if (e == nullptr)
        return;
    if (text == nullptr) {
        FESCREEN_HideElement(e);
        return;
    }
    if (e->state < 0)
        FESCREEN_ShowElement(e);
    FELAYOUT_SetText(e, text);
    e->dirty = 1;
}

void HRD_EntrantName(const DERBYSETUPSTRUCT *record, int entry, const char *element, int pixels, char *text)
{
    text[0] = '\0';
    if (!HRD_EntrantShown(record, entry))
        return;
    // STATFMT_FitName is given a width but no font, so the element's own font is selected first;
    // it stays selected afterwards.
    FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, element);
    if (e != nullptr)
        FEDRAW_SelectFont(e->fontnumber);
    char name[PLAYERDB_FULLNAMEBYTES];
    LEAGUE_GetPlayerName(record->club[entry], record->slot[entry], name);
    STATFMT_FitName(text, name, pixels);
}

void HRD_ShowEntrant(const DERBYSETUPSTRUCT *record, int entry, const HRDPHOTOSSTRUCT *photos, const char *name,
                     const char *photo, const char *teamname, const char *logo)
{
    int shown = HRD_EntrantShown(record, entry);
    if (name != nullptr) {
        char text[PLAYERDB_FULLNAMEBYTES];
        HRD_EntrantName(record, entry, name, 160, text);
        HRD_SetText(name, text);
    }
    // Either element name may be null when a screen lacks that picture. The club number serves
    // directly as the frame number.
    for (const char *club : {teamname, logo}) {
        if (club == nullptr)
            continue;
        if (shown) {
            FESCREEN_ShowElementByName(club);
            FESCREEN_SetFrameByName(club, record->club[entry]);
        } else {
            FESCREEN_HideElementByName(club);
        }
    }
    // A photo that could not be read (not even the silhouette) shows
    // nothing rather than the entrant shown before.
    FELAYOUTSTRUCT *p = photo != nullptr ? FELAYOUT_FindElement(felayoutroot, photo) : nullptr;
    if (p == nullptr)
        return;
    if (shown && photos->pictures[entry] != nullptr) {
        FESCREEN_ShowElement(p);
        HRD_ShowPhoto(p, photos->pictures[entry]);
    } else {
        FESCREEN_HideElement(p);
    }
}

// The average drops its remainder: 2500 over 6 home runs gives 416. Without home runs there is no
// division, and totalwhennone chooses between the bare total and 0. Twelve bytes just hold the
// longest 32-bit number, eleven characters and the terminator.
void HRD_ScoreTexts(const HRDSCORESTRUCT *score, int totalwhennone, char homeruns[12], char longest[12],
                    char average[12], char streak[12])
{
    snprintf(homeruns, 12, "%i", (int)score->homeruns);
    snprintf(longest, 12, "%i", (int)score->longest);
    if (score->homeruns > 0)
        snprintf(average, 12, "%i", (int)(score->total / score->homeruns));
    else
        snprintf(average, 12, "%i", totalwhennone ? (int)score->total : 0);
    snprintf(streak, 12, "%i", (int)score->streak);
}

void HRD_ToMainMenu(void)
{
    gamesettings.femode = 0;
    gamesettings.gamemode = 0;
    // With this flag left set, the menu could be taken for the end of a flow; at 0 it waits for
    // the player.
    feflowended = 0;
    FESCREEN_SetFlow(exhibitionflow, 0);
    FESCREEN_SetScreen(FESCREEN_MODEMENU);
}

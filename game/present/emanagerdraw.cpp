// The manager panels drawn over the game frame each frame the manager
// overlay (OVERLAY_ID_MANAGER) is shown: the layout's shown elements, then
// the pointer on top.
#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/felayout.h"
#include "game/present/emanager.h"
#include "game/present/emanagerlayout.h"
#include "game/present/present.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "lib/font/font.h"
#include "lib/gfx/convert.h"
#include "lib/gfx/move.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"

static void drawlayout(void);

// The panels were drawn since the card last took their picture: the card
// shows them in the frames the overlays drew them in and no other (not
// under the pause menu or over the instant replay, which draw no overlays).
static bool drawnforcard;

void EMANAGER_DrawPanels(void)
{
    if (!emanager.layoutOpen || felayoutroot == nullptr)
        return;
    // The stat blurb has the info box to itself.
    if (STATTEXT_IsBlurbShown())
        return;
    // The accelerator path draws the layout into its own 8-bit window,
    // which the backdrop puts on the card; without it nothing is drawn.
    WINDOWSTRUCT kept[WINDOWSTATE_RECORDS];
    bool own = acceleratorflag != 0;
    if (own) {
        if (renderstate.drawwindow == nullptr)
            return;
        savewindowstate(kept);
        setcurrentwindow(renderstate.drawwindow);
    }
    drawlayout();
    drawnforcard = true;
    if (own)
        restorewindowstate(kept);
}

// The layout as it stands in the open layout's window, at (0, 0): the
// picture the accelerator's backdrop shows once a frame; null without a
// layout, or when the panels were not drawn since the last time.
const SHAPESTRUCT *EMANAGER_GetLayoutPicture(int32_t *x, int32_t *y)
{
    *x = 0;
    *y = 0;
    bool drawn = drawnforcard;
    drawnforcard = false;
    if (!drawn || !emanager.layoutOpen || felayoutroot == nullptr || renderstate.drawwindow == nullptr)
        return nullptr;
    return reinterpret_cast<const SHAPESTRUCT *>(renderstate.drawwindow->picture);
}

static void drawlayout(void)
{
    EMANAGER_PlacePanels();
    FEDRAW_SelectFont(0);
    // In a game the layout engine selects no font, and the overlays' own
    // is current: its letters overran the panels' buttons and lists. The
    // panels are lettered in the layout's first font, and the overlays get
    // theirs back after.
    const uint8_t *kept = fontstate.font;
    if (fefontslots[0].font != nullptr && fontstate.font != fefontslots[0].font)
        setfont(fefontslots[0].font);
    EMANAGER_SetTextColours(0, 0);
    // The pointer's picture follows the pointer, not its place in the layout.
    FELAYOUTSTRUCT *mouse = emanagerelements[EMEL_MOUSE];
    if (mouse != nullptr)
        mouse->state = -1;
    FELAYOUT_BuildDrawList(felayoutroot);
    FEDRAW_RedrawDirty();
    FEDRAW_DrawElements();
    if (mouse != nullptr && mouse->picture != nullptr) {
        const SHAPESTRUCT *picture = mouse->picture;
        int x = feinput.x + shapexpos(picture), y = feinput.y + shapeypos(picture);
        drawshape(picture, x, y);
        FEDRAW_AddDirtyRect(x - 2, y - 2, shapewidth(picture) + 4, shapeheight(picture) + 4);
    }
    if (kept != nullptr && fontstate.font != kept)
        setfont(kept);
}

// The colours of the layout's first picture, the panel colours over its
// first 14 entries: the palette an 8-bit screen shows the panels in.
int EMANAGER_GetOverlayPalette(uint32_t *buffer)
{
    if (!emanager.layoutOpen || felayoutroot == nullptr)
        return 0;
    const FELAYOUTSTRUCT *first = FELAYOUT_FindNthOfKind(felayoutroot, FEKIND_SHAPE, 0);
    if (first == nullptr || first->picture == nullptr || getshapeclut(first->picture) == nullptr)
        return 0;
    getclutptr(first->picture, buffer);
    for (int i = 0; i < 14; i++)
        buffer[i] = 0xFF000000u | emanagercolours[i];
    return 1;
}

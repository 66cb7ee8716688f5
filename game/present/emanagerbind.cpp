// The pages' operations bound to the open layout: the list grids' click
// handlers and their rows lowered to fit the panels, the scroll arrows,
// the field pictures and their markers, the hit-chart toggle.
#include <cstring>
#include <initializer_list>

#include "game/fe/fegrid.h"
#include "game/fe/felayout.h"
#include "game/present/emanager.h"
#include "game/present/emanagerlayout.h"
#include "game/present/emanagerpages.h"

namespace {

// The grids (found when the layout opened) with the pixels their rows are
// lowered by, and the click handler of the two own-roster lists.
const struct {
    // This value indexes emanagergrids directly, so the order of the rows in this table carries no
    // meaning.
    int grid;
    int reduction;
    // A nullptr here leaves the grid's existing activate operation in place rather than clearing
    // it.
    FEELEMENTFUNC handler;
} grids[EMGRID_COUNT] = {
    {EMGRID_OFFDG, 5, EMANAGER_OffencePanelHandler},
    {EMGRID_OFFEXTDG, 5, EMANAGER_OffencePanelHandler},
    {EMGRID_OFFDEFDG, 5, nullptr},
    {EMGRID_OFFDEFMDG, 3, nullptr},
    {EMGRID_OFFDEFPITCHDG, 3, nullptr},
    {EMGRID_OFFDEFLPITCHDG, 3, nullptr},
    {EMGRID_OFFDEFALIGNDG, 3, nullptr},
    {EMGRID_OFFDEFOFDG, 5, nullptr},
    {EMGRID_OFFBASERUNDG, 6, nullptr},
    {EMGRID_OFFCATCHERDG, 5, nullptr},
    {EMGRID_DEFDG, 5, EMANAGER_DefencePanelHandler},
    {EMGRID_DEFPITCHDG, 3, nullptr},
    {EMGRID_DEFMDG, 3, nullptr},
    {EMGRID_DEFALIGNDG, 3, nullptr},
    {EMGRID_DEFOFFDG, 5, nullptr},
    {EMGRID_DEFOFFCBDG, 3, nullptr},
};

// Keeps at least one pixel, so the result neither reaches zero nor wraps in the unsigned byte: 20
// lowered by 5 gives 15, while 5 lowered by 5 gives 1.
uint8_t lowered(uint8_t height, int by)
{
    return static_cast<uint8_t>(height > by ? height - by : 1);
}

// Finds the arrows by name among the bar's direct children only; deeper descendants are not
// searched. A bar that is null is skipped, and a child with another name keeps its operation.
void arrows(int bar, FEELEMENTFUNC up, FEELEMENTFUNC down)
{
    FELAYOUTSTRUCT *e = emanagerelements[bar];
    if (e == nullptr)
        return;
    for (FELAYOUTSTRUCT *c = e->child; c != nullptr; c = c->next) {
        if (std::strcmp(c->name, "SB_UP") == 0)
            c->change = up;
        else if (std::strcmp(c->name, "SB_DOWN") == 0)
            c->change = down;
    }
}

// Passes on the pressed element itself, so one handler serves every draggable marker.
void markerpressed(FELAYOUTSTRUCT *marker)
{
    EMANAGER_StartMarkerDrag(marker);
}

} // namespace

// Needs emanagergrids and emanagerelements filled from the open layout beforehand, because the
// operations are written into those elements.
void EMANAGER_BindPages(void)
{
    for (const auto &g : grids) {
        FELAYOUTSTRUCT *e = emanagergrids[g.grid];
        if (e == nullptr || e->grid == nullptr)
            continue;
        FEGRIDSTRUCT *s = e->grid;
        // The new heights are computed from the current ones, so this must run once per opened
        // layout: a second pass over the same grid would turn 20 into 15 and then 10.
        s->bodyrowheight = lowered(s->bodyrowheight, g.reduction);
        s->headerrowheight = lowered(s->headerrowheight, g.reduction);
        s->rowheight = lowered(s->rowheight, g.reduction);
        FEGRID_LayoutColumns(e);
        if (g.handler != nullptr)
            e->activate = g.handler;
    }
    // The scroll functions take 0 for up and 1 for down. The lambdas capture nothing, which lets
    // them convert to plain function pointers.
    arrows(EMEL_OFFSB, [](FELAYOUTSTRUCT *) { EMANAGER_OffenceScroll(0); },
           [](FELAYOUTSTRUCT *) { EMANAGER_OffenceScroll(1); });
    // The small bar makes the same calls as the larger one, so either scrolls the offence list.
    arrows(EMEL_OFFSBSMALL, [](FELAYOUTSTRUCT *) { EMANAGER_OffenceScroll(0); },
           [](FELAYOUTSTRUCT *) { EMANAGER_OffenceScroll(1); });
    arrows(EMEL_OFFDEFSB, [](FELAYOUTSTRUCT *) { EMANAGER_OpponentScroll(0); },
           [](FELAYOUTSTRUCT *) { EMANAGER_OpponentScroll(1); });
    arrows(EMEL_DEFSB, [](FELAYOUTSTRUCT *) { EMANAGER_DefenceScroll(0); },
           [](FELAYOUTSTRUCT *) { EMANAGER_DefenceScroll(1); });
    arrows(EMEL_DEFOFFSB, [](FELAYOUTSTRUCT *) { EMANAGER_OppDefenceScroll(0); },
           [](FELAYOUTSTRUCT *) { EMANAGER_OppDefenceScroll(1); });
    emanagerelements[EMEL_OFFDEFFIELD]->draw = EMANAGER_DrawFieldPicture;
    emanagerelements[EMEL_DEFFIELD]->draw = EMANAGER_DrawFieldPicture;
    emanagerelements[EMEL_DEFIFFIELD]->draw = EMANAGER_DrawInfieldPicture;
    // Relies on the marker constants being consecutive from 1B to RF. These markers get only the
    // draw operation here, not the press handler that starts a drag.
    for (int m = EMEL_OFFDEFFIELD1B; m <= EMEL_OFFDEFFIELDRF; m++)
        emanagerelements[m]->draw = EMANAGER_DrawMarkerWhenDragged;
    for (int m : {EMEL_DEFFIELD1B, EMEL_DEFFIELD2B, EMEL_DEFFIELD3B, EMEL_DEFFIELDSS, EMEL_DEFFIELDLF,
                  EMEL_DEFFIELDCF, EMEL_DEFFIELDRF, EMEL_DEFIFFIELD1B, EMEL_DEFIFFIELD2B, EMEL_DEFIFFIELD3B,
                  EMEL_DEFIFFIELDSS}) {
        emanagerelements[m]->draw = EMANAGER_DrawMarkerWhenDragged;
        emanagerelements[m]->activate = markerpressed;
    }
    emanagerelements[EMEL_DEFOFFEXP]->activate = [](FELAYOUTSTRUCT *) { EMANAGER_ToggleHitChart(); };
}

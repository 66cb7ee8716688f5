// The in-game graphics options page ("Render Options"), its list of display
// resolutions and the dialog before the resolutions are checked: the menu
// records the pause menu opens, and what fills and shows their rows.
#ifndef GAME_RENDER_GFXMENU_H
#define GAME_RENDER_GFXMENU_H

#include "game/present/pausemenu.h"

// Rows of the graphics options page.
enum {
    GFXMENU_RESOLUTION = 0,
    GFXMENU_CHECK = 1,
    GFXMENU_PLAYER = 2,
    GFXMENU_SHADOW = 3,
    GFXMENU_FIELD = 4,
    GFXMENU_TRAIL = 5,
    GFXMENU_SEPARATOR = 6,
    GFXMENU_P90 = 7,
    GFXMENU_P133 = 8,
    GFXMENU_P200 = 9,
    GFXMENU_ROWS = 10,
};
extern PAUSEMENUSTRUCT gfxoptionsmenu;
extern PAUSEMENUSTRUCT gfxresolutionmenu; // a title row, then one row a mode
extern PAUSEMENUSTRUCT gfxcheckmenu;

// The resolution list's rows from the mode table, its cursor on the mode
// in use.
void GFXOPT_SetResolutionRows(void);
// Fills the resolution list (in manager mode only modes of at least
// 640 x 480 may be chosen) and opens it on the mode in use.
void GFXOPT_BuildModeMenu(void);
// Shows the page's rows the drawing path and a linked game allow.
void GFXOPT_EnableMenuItems(void);

#endif

// FESCREEN_CREDITS, the credits: the lines of "zcredits.dat" scroll up through a
// window of 13 recycled text lines, one pixel a frame, under the picture of
// the current group, until the end has scrolled out of sight.
#include <cstdio>
#include <string>

#include "game/fe/fescreen.h"
#include "game/screens/creditsfile.h"
#include "game/screens/screens.h"
#include "game/records/install.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"

enum { CREDITLINES = 13, CREDITSFIRSTGROUP = 6 };

// The two styles: font slot and text colour. The colour words have a top
// byte of 0, unlike the layout's.
static const struct {
    int font;
    uint32_t colour;
} creditstyles[2] = {{0, 23u << 16 | 115u << 8 | 206u}, {1, 16u << 16 | 79u << 8 | 141u}};

static const FEBUTTONTABLE creditsbuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

// The text of the line that has just become the last one.
static void nextline(CREDITSREADERSTRUCT *reader, FELAYOUTSTRUCT *line, FELAYOUTSTRUCT *grouplist, int *group)
{
    CREDITLINESTRUCT l;
    CREDITS_NextLine(reader, &l);
    if (l.kind == CREDITLINE_TEXT) {
        if (l.group >= 0 && l.group != *group) {
            *group = l.group;
            FESCREEN_SetFrame(grouplist, l.group);
        }
        line->fontnumber = (int8_t)creditstyles[l.style].font;
        line->colour1 = creditstyles[l.style].colour;
    }
    // Not marked for redraw: the line is below the window, which is redrawn
    // every frame, and must not be drawn outside it.
    line->text = line->textbuffer;
    snprintf(line->textbuffer, sizeof line->textbuffer, "%s", l.text);
}

void SETUPFE_CreditsScreen(int)
{
    std::string path = INSTALL_DataPath(CREDITSFILE_NAME);
    int size = !path.empty() && fileexists(path.c_str()) ? filesize(path.c_str()) : 0;
    void *text = size > 0 ? loadfile(path.c_str(), 0) : nullptr;
    if (text == nullptr || !FESCREEN_Load("zcredits.big", "credits.fel")) {
        if (text != nullptr)
            freemem(text);
        FESCREEN_SetScreen(FESCREEN_MODEMENU); // nothing to show
        return;
    }
    FESCREEN_Start();
    CREDITSREADERSTRUCT reader;
    CREDITS_Start(&reader, (const char *)text, size);
    FELAYOUTSTRUCT *window = FELAYOUT_FindElement(felayoutroot, "SCROLLWINDOW");
    FELAYOUTSTRUCT *grouplist = FELAYOUT_FindElement(felayoutroot, "CREDITGROUPLIST");
    FESCREEN_SetFrame(grouplist, CREDITSFIRSTGROUP);
    // The lines top first: TEXTRIGHT13 down to TEXTRIGHT1.
    FELAYOUTSTRUCT *lines[CREDITLINES];
    int count = 0;
    for (int n = CREDITLINES; n >= 1; n--) {
        char name[16];
        snprintf(name, sizeof name, "TEXTRIGHT%d", n);
        FELAYOUTSTRUCT *line = FELAYOUT_FindElement(felayoutroot, name);
        if (line != nullptr) {
            FELAYOUT_SetText(line, "");
            lines[count++] = line;
        }
    }
    FESCREEN_SetButtonStateByName("BACK", FEBUTTON_DISABLED);
    int group = -1, top = 0;

    while (window != nullptr && count > 0) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD || event == FEEVENT_BACK) {
            FESCREEN_SetScreen(FESCREEN_MODEMENU);
            break;
        }
        if (FESCREEN_CheckButtons(creditsbuttons) != 0)
            break;
        for (int i = 0; i < count; i++)
            lines[i]->y--;
        FELAYOUTSTRUCT *first = lines[top];
        if (first->y < window->y - first->height) {
            first->y = (int16_t)(window->y + window->height);
            top = (top + 1) % count;
            nextline(&reader, first, grouplist, &group);
            if (reader.ended) {
                int empty = 0;
                for (int i = 0; i < count; i++)
                    empty += FELAYOUT_GetText(lines[(top + i) % count])[0] == 0;
                if (empty == count) {
                    FESCREEN_SetScreen(FESCREEN_MODEMENU);
                    break;
                }
            }
        }
        window->dirty = 1;
        FESCREEN_Frame();
    }
    if (window == nullptr || count == 0)
        FESCREEN_SetScreen(FESCREEN_MODEMENU);
    freemem(text);
    FESCREEN_End();
    FESCREEN_Unload();
}

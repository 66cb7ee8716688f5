// The front end's data: screen archives with their layouts, the common
// shape files, the pointer and font archive and the whole-screen pictures.
#ifndef TOOLS_DATAKIT_FESCREENS_H
#define TOOLS_DATAKIT_FESCREENS_H

#include <string>
#include <vector>

#include "tools/datakit/archive.h"
#include "tools/datakit/fel.h"

// Sizes of the kit's front-end pictures.
enum {
    KITBUTTON_W = 120,
    KITBUTTON_H = 28,
    KITWIDEBUTTON_W = 200,
    KITSCROLL = 16,
    KITSCROLLBAR = 192, // the track's picture: a bar as long as it and its two arrows keeps its slider on it
    KITQUESTION_W = 320,
    KITQUESTION_H = 160,
    KITCLUBS = 36,
};

// The fonts every screen archive holds: the large anti-aliased one (also
// the front end's own font in "zmisc.big") and the small solid one.
#define KITFONT_LARGE "trdgot18.ffn"
#define KITFONT_SMALL "trdgot10.ffn"

// One screen: its archive, its layout's name, its layout lines, and the
// archive's own files beside the layout and the fonts.
struct KITSCREENSTRUCT {
    const char *archive;
    const char *layout;
    std::vector<KITFELSTRUCT> lines;
    std::vector<KITENTRYSTRUCT> files;
};
const std::vector<KITSCREENSTRUCT> &KIT_FrontEndScreens(void);

// The light towers of the menus' background picture, a row of lamps along
// its top edge, above the title banners and the screens' headings: centre
// and radius in pixels of a w x h picture.
struct KITLIGHTSTRUCT {
    int x, y, r;
};
std::vector<KITLIGHTSTRUCT> KIT_BackgroundLights(int w, int h);

// The menus' background comes in two pictures of "bgtype.fsh": "bg01" with
// the game's name lettered across its top (this box, 640 x 480 pixels) and
// "bg00" without. A screen that puts anything over the box gets "bg00", so
// that the letters never peek out around its banner or headings.
enum { KITBGTITLE_X = 224, KITBGTITLE_Y = 20, KITBGTITLE_W = 192, KITBGTITLE_H = 24 };
bool KIT_OverBackgroundTitle(const KITFELSTRUCT &line);

// Writes the screens' archives, the common shape files and "zmisc.big"
// into the FRONTENDPATH folder, and "zscreen.big" into SUPPORTPATH.
int KIT_WriteFrontEnd(const std::string &root);

#endif

// The kit's ballpark art: one park palette, the field pictures
// "field0%x.qfs" (the software path's ground: "infl" 1024 x 1024 and
// "outf" 128 x 128, 8 bits), the sky backdrops "%cback*.fsh" with their
// four cloud tiles, and the park's own texture pictures.
#ifndef TOOLS_DATAKIT_PARKART_H
#define TOOLS_DATAKIT_PARKART_H

#include <cstdint>
#include <string>
#include <vector>

// Index ranges of the park palette.
enum {
    KITPAL_SKY = 16,     // 16 day-sky blues
    KITPAL_CLOUD = 32,   // 16 cloud whites
    KITPAL_GRASSA = 48,  // 16 light grass greens
    KITPAL_GRASSB = 64,  // 16 dark grass greens
    KITPAL_DIRT = 80,    // 16 dirt browns
    KITPAL_LINE = 96,    // 4 chalk whites
    KITPAL_WALL = 100,   // 12 wall greens
    KITPAL_SEAT = 112,   // 16 seat blues
    KITPAL_CROWD = 128,  // 16 crowd colours
    KITPAL_SIGN = 144,   // 16 sign reds and yellows
    KITPAL_NIGHT = 160,  // 16 night-sky blues
    KITPAL_GREY = 192,   // 64 greys
};
// The greys the figures and overlays draw with: near white, and the last
// grey, which they keep as their transparent key.
enum { KITPAL_WHITE = KITPAL_GREY + 62, KITPAL_KEY = 255 };
// The overlays' colours, in the interface's entries at the start of the
// palette (the art's colour tables leave them), so that the software
// path's colour look-ups find them exactly.
enum {
    KITOVL_BLUE = 1,        // 0x2124D6 boxes
    KITOVL_PLAQUE = 2,      // 0x0C1E7E plaque body
    KITOVL_GREYDARK = 3,    // 0x4E4E4E
    KITOVL_GREYLIGHT = 4,   // 0xA6A6A6 the demo banner
    KITOVL_BEVEL0 = 5,      // 0x0000AA
    KITOVL_YELLOW = 6,      // 0xEBE200
    KITOVL_DARKTEXT = 7,    // 0x04134B
    KITOVL_GREEN = 8,       // 0x356235 energy bar
    KITOVL_AMBER = 9,       // 0xBD9018
    KITOVL_RED = 10,        // 0x754E4E
    KITOVL_BEVEL1 = 11,     // 0x0020AA the score box's bevel
    KITOVL_BEVEL2 = 12,     // 0x4545AA
    KITOVL_BEVEL3 = 13,     // 0x8080AA
    KITOVL_PLAQUELIGHT = 14,
    KITOVL_PLAQUEDARK = 15,
    // The body of the plaque pieces (166-168, 209): brighter than the
    // menus' navy rows (KITOVL_PLAQUE), which the cursor bar lies over.
    KITOVL_PLAQUEBODY = KITOVL_BLUE,
};
std::vector<uint32_t> KIT_ParkPalette(void);
// The park palette as an ARGB clut record.
std::vector<uint8_t> KIT_ParkClut(void);
// The field picture set of a field texture number (the kit's fields all
// look alike: one picture is made and packed once).
std::vector<uint8_t> KIT_FieldPictures(int n);
// The backdrop of a sky condition 0..3: cloud tiles "cld0" .. "cld3".
// Accelerator files hold 16-bit (5-6-5) pictures, software files 8-bit.
std::vector<uint8_t> KIT_Backdrop(int sky, int accelerator);
// A 32 x 32 texture picture of a park's slot kind: "dirt", "wall", "seat",
// "sign"; seed varies the colours between parks.
std::vector<uint8_t> KIT_ParkTexture(const std::string &name, int seed);
// A team's art "%cytm%02d<kind>.qfs": its 16 card pictures "tm00".."tm15",
// jersey digits "N00 ".."N09 " and letters "AAA ".."ZZZ ".
std::vector<uint8_t> KIT_TeamArt(int team, char kind, int accelerator);
// The in-game art "%cingame.qfs": the card table's in-game pictures.
std::vector<uint8_t> KIT_InGameArt(int accelerator);
// Team art of both paths (alternates for two clubs) and the in-game art.
int KIT_WriteArt(const std::string &root);
// An 8-bit picture record of the park palette turned into the 16-bit
// (5-6-5) record the accelerator path uploads; colour 0 stays 0 (the
// chroma key).
std::vector<uint8_t> KIT_To16(const std::vector<uint8_t> &record);
// The same through another palette (a club's art with its own colours).
std::vector<uint8_t> KIT_To16(const std::vector<uint8_t> &record, const std::vector<uint32_t> &palette);
// The skin and hair colours the head parts bring (PALETTE_HEAD on).
std::vector<uint32_t> KIT_HeadColours(void);
// A shape file with every picture turned to 16 bits.
std::vector<uint8_t> KIT_ShapeFile16(const std::vector<std::pair<std::string, std::vector<uint8_t>>> &shapes);
// Writes the field pictures, the backdrops and the art of both paths.
int KIT_WriteParkArt(const std::string &root);

#endif

// The kit's overlay fonts and pictures.
#ifndef TOOLS_DATAKIT_OVERLAYART_H
#define TOOLS_DATAKIT_OVERLAYART_H

#include <cstdint>
#include <string>
#include <vector>

enum {
    KIT_OVERLAYFONTS = 6,
    KIT_OVERLAYFONTWIDTH = 256, // the glyph picture's rows: the card's largest texture
};
// The overlay font of a file number (320, 512, 640, 1024, 1152, 1280),
// empty for another number; the i-th number.
std::vector<uint8_t> KIT_OverlayFont(int number);
int KIT_OverlayFontNumber(int i);
// Writes the six "font%d.ffn" into the data folder.
int KIT_WriteOverlayFonts(const std::string &folder);
// The same into the data folder of a kit rooted at root.
int KIT_WriteOverlay(const std::string &root);
// The in-game art's overlay picture of a card shape entry (8-bit record,
// park palette; 255 the key), empty when the entry is not one.
std::vector<uint8_t> KIT_OverlayPicture(int entry, int accelerator);
// A club's logo with its code, in the club's colour (a palette index).
std::vector<uint8_t> KIT_ClubLogo(int team, int clubcolour, int accelerator);
// A card picture: the w x h pixels in the top left of a texture
// textureheight high and texturewidth wide (0: w), their last row and
// column repeated into the rest (so that filtering at the picture's edge
// takes no other colour), as an 8-bit record.
std::vector<uint8_t> KIT_CardPicture(int w, int h, const std::vector<uint8_t> &px, int textureheight,
                                     int texturewidth = 0);

#endif

// The kit's art of the figures: uniforms and lettering of the team art,
// the head parts file and the in-game pictures the figures share.
#ifndef TOOLS_DATAKIT_FIGUREART_H
#define TOOLS_DATAKIT_FIGUREART_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A team art's 8-bit pictures for a home or road kind (the club's colours
// come with the art's colour table): the 41 uniform pictures by card shape name,
// then the lettering "N00 ".."N09 " and "AAA ".."ZZZ ".
std::vector<std::pair<std::string, std::vector<uint8_t>>> KIT_UniformShapes(char kind);
// The head parts file "zhead.fsh" / "xhead.fsh": skins, hair and beards.
std::vector<uint8_t> KIT_HeadParts(int accelerator);
// In-game picture i ("i%03d") of a path.
std::vector<uint8_t> KIT_InGamePicture(int i, int accelerator);
// The strips of the batter panels, the pitcher strip, the due-up rows, the
// batting help, the derby boxes and the info box (card shape entries
// 169-172, 207, 208 and 210-214), empty for another entry. One text row
// high, or two rows and a margin for 172, 208 and 213, which hold a strip
// row and a line under it.
std::vector<uint8_t> KIT_StripPicture(int entry, int accelerator);

#endif

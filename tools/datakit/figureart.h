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

#endif

// The kit's player preview archive "zfemdl.big".
#ifndef TOOLS_DATAKIT_FEMODELART_H
#define TOOLS_DATAKIT_FEMODELART_H

#include <cstdint>
#include <vector>

// femdl.fsh (the 30 body textures, the lettering plain and mirrored),
// head.fsh (skins, hair, facial hair, "hhat", "hedc"), ynum.ffn and
// yname.ffn.
std::vector<uint8_t> KIT_FeModelArchive(void);

#endif

// A photo file on any bytes: the picture it gives lies wholly inside the
// bytes with its pixel rows, or there is none.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/screens/statsphoto.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/shape.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A copy of exactly the size given, so that a read past it is caught.
    std::vector<uint8_t> file(data, data + size);
    SHAPESTRUCT *picture = STATSFE_PhotoPicture(file.data(), file.size(), "001a");
    if (picture == nullptr)
        return 0;
    const uint8_t *at = (const uint8_t *)picture;
    if (at < file.data() || at + SHAPE_HEADERSIZE > file.data() + file.size())
        abort();
    int64_t rows = (int64_t)shapeheight(picture) * shaperowbytes(picture);
    if (rows < 0 || at + SHAPE_HEADERSIZE + rows > file.data() + file.size())
        abort();
    return 0;
}

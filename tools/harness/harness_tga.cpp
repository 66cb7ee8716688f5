// The pictures the harness writes: 24-bit TGA files, top row first.
#include <cstdint>
#include <vector>

#include "lib/cmn/loadfile.h"
#include "tools/harness/harness.h"

bool HARNESS_WriteTga(const char *path, int width, int height, const std::vector<uint8_t> &rgb)
{
    if (rgb.size() != static_cast<size_t>(width) * height * 3 || rgb.size() > INT32_MAX - 18)
        return false;
    std::vector<uint8_t> file = {0, 0, 2};
    file.resize(18);
    file[12] = static_cast<uint8_t>(width);
    file[13] = static_cast<uint8_t>(width >> 8);
    file[14] = static_cast<uint8_t>(height);
    file[15] = static_cast<uint8_t>(height >> 8);
    file[16] = 24;
    file[17] = 0x20; // top row first
    file.insert(file.end(), rgb.begin(), rgb.end());
    // The library's save: a new file renamed into place, never written
    // through a link at the name nor over another user's file.
    return savefilewhole(path, file.data(), static_cast<int>(file.size())) == 1;
}

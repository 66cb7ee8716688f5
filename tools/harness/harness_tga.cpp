// The pictures the harness writes: 24-bit TGA files, top row first.
#include <cstdio>

#include "tools/harness/harness.h"

bool HARNESS_WriteTga(const char *path, int width, int height, const std::vector<uint8_t> &rgb)
{
    if (rgb.size() != static_cast<size_t>(width) * height * 3)
        return false;
    uint8_t header[18] = {0, 0, 2};
    header[12] = static_cast<uint8_t>(width);
    header[13] = static_cast<uint8_t>(width >> 8);
    header[14] = static_cast<uint8_t>(height);
    header[15] = static_cast<uint8_t>(height >> 8);
    header[16] = 24;
    header[17] = 0x20; // top row first
    FILE *f = fopen(path, "wb");
    if (f == nullptr)
        return false;
    bool ok = fwrite(header, 1, sizeof header, f) == sizeof header && fwrite(rgb.data(), 1, rgb.size(), f) == rgb.size();
    return fclose(f) == 0 && ok;
}

// The pitcher's mound: a flat top 2 feet across, 17 units high, sloping to
// the field over 7 feet, centred at (-685, 685). The ball, the throw release
// and the drawing read its height and slope.
#include "game/render/motion.h"
#include "game/render/park.h"
#include "lib/cmn/fixed.h"

namespace {

enum { MOUNDX = -685, MOUNDZ = 685, MOUNDTOP = 17, TOPRADIUS = 32, FOOTRADIUS = 144, HALFSQUARE = 144 };

bool nearmound(const int32_t p[3])
{
    return p[0] >= MOUNDX - HALFSQUARE && p[0] <= MOUNDX + HALFSQUARE && p[2] >= MOUNDZ - HALFSQUARE &&
           p[2] <= MOUNDZ + HALFSQUARE;
}

} // namespace

int32_t PARK_MoundHeight(const int32_t point[3])
{
    if (!nearmound(point))
        return 0;
    int32_t r = length2d(point[0] - MOUNDX, point[2] - MOUNDZ);
    if (r < TOPRADIUS)
        return MOUNDTOP;
    if (r >= FOOTRADIUS)
        return 0;
    return (FOOTRADIUS - r) * MOUNDTOP / (FOOTRADIUS - TOPRADIUS);
}

int PARK_MoundNormal(const int32_t point[3], int32_t normal[3])
{
    if (!nearmound(point))
        return 0;
    int32_t dx = point[0] - MOUNDX, dz = point[2] - MOUNDZ, r = length2d(dx, dz);
    if (r >= FOOTRADIUS || r <= TOPRADIUS)
        return 0;
    fixed s, c;
    sincos10(atan10(dz, dx), &s, &c);
    // The slope's normal leans outward: 17 units of rise over 112 of run.
    auto mul = [](int64_t a, int64_t b) { return static_cast<int32_t>((a * b + 32768) >> 16); };
    normal[0] = mul(14596, c);
    normal[1] = 63821;
    normal[2] = mul(14596, s);
    return 1;
}

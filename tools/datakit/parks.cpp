// The kit's ballparks. Every park of the table gets its archives; they
// share three ground plans whose outfield walls stand where a well-hit fly
// ball leaves the park and an ordinary one stays in.
#include "tools/datakit/parks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/render/parkformat.h"
#include "lib/gfx/shape.h"
#include "tools/datakit/archive.h"
#include "tools/datakit/datakit.h"
#include "tools/datakit/pack.h"
#include "tools/datakit/parkart.h"
#include "tools/datakit/shapes.h"

namespace {

void putfloat(KITBYTES &b, size_t at, float f)
{
    uint32_t bits;
    memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; i++)
        b[at + i] = static_cast<uint8_t>(bits >> (8 * i));
}

// The texture slots every park uses.
enum { SLOT_DIRT, SLOT_WALL, SLOT_SEAT, SLOT_SIGN, SLOTS };
const char *const SLOTNAMES[SLOTS] = {"dirt", "wall", "seat", "sign"};
const int SLOTKINDS[SLOTS] = {TEXKIND_OPAQUE, TEXKIND_OPAQUE, TEXKIND_OPAQUE2, TEXKIND_KEYED};
// The rise of each of the stands' three tiers, 25 ft: the top rows stand
// about 80 ft over the field, above the eyes of the press and break cameras
// (56 ft), so that from their seats the stands close the view up to the sky
// and nothing of the flat ground beyond the park shows between them.
const int STAND_RISE = 400;

// A standing quad from a to b, height h: bottom a, bottom b, top b, top a.
void quad(std::vector<KITVERTEXSTRUCT> &v, std::vector<KITFACESTRUCT> &f, int ax, int az, int bx, int bz, int h,
          int slot, int extra)
{
    int n = static_cast<int>(v.size());
    v.push_back({ax, 0, az});
    v.push_back({bx, 0, bz});
    v.push_back({bx, h, bz});
    v.push_back({ax, h, az});
    f.push_back({4, R3DFACE_UVTABLE, extra, slot, {n, n + 1, n + 2, n + 3}, {0, 1, 2, 3}});
}


} // namespace

// Parks of big-league size, in units of 1/16 ft: 330, 325 and 335 ft down
// the lines, 400, 405 and 410 ft to centre field.
const KITPARKPLANSTRUCT kitparkplans[3] = {{5280, 6400, 160}, {5200, 6480, 208}, {5360, 6560, 128}};

KITBYTES KIT_Object(const std::vector<KITVERTEXSTRUCT> &vertices, const std::vector<KITFACESTRUCT> &faces,
                    int uvcount, int accelerator)
{
    int n = static_cast<int>(vertices.size()), f = static_cast<int>(faces.size());
    int e = accelerator ? R3DFILE_UVBYTESACCELERATOR : R3DFILE_UVBYTESSOFTWARE;
    size_t uvat = R3DFILE_VERTICES + R3DFILE_VERTEXBYTES * n + R3DFILE_GAPAFTERVERTICES;
    size_t faceat = uvat + e * uvcount + R3DFILE_GAPBEFOREFACES;
    KITBYTES b(faceat + R3DFILE_FACEBYTES * f, 0);
    KIT_Put16(b, R3DFILE_VERTEXCOUNT, n);
    KIT_Put16(b, R3DFILE_FACECOUNT, f);
    KIT_Put16(b, R3DFILE_UVCOUNT, uvcount);
    for (int i = 0; i < n; i++) {
        size_t at = R3DFILE_VERTICES + R3DFILE_VERTEXBYTES * i;
        KIT_Put16(b, at, vertices[i].x);
        KIT_Put16(b, at + 2, vertices[i].y);
        KIT_Put16(b, at + 4, vertices[i].z);
    }
    // The corners of the texture, then more if asked.
    static const int corners[4][2] = {{0, 0}, {255, 0}, {255, 255}, {0, 255}};
    for (int i = 0; i < uvcount; i++) {
        int u = corners[i % 4][0], v = corners[i % 4][1];
        if (accelerator) {
            putfloat(b, uvat + 8 * i, u / 255.0f);
            putfloat(b, uvat + 8 * i + 4, v / 255.0f);
        } else {
            b[uvat + 2 * i] = static_cast<uint8_t>(u);
            b[uvat + 2 * i + 1] = static_cast<uint8_t>(v);
        }
    }
    for (int i = 0; i < f; i++) {
        size_t at = faceat + R3DFILE_FACEBYTES * i;
        const KITFACESTRUCT &face = faces[i];
        KIT_Put16(b, at, face.count);
        KIT_Put16(b, at + 2, face.flags);
        KIT_Put16(b, at + 4, face.extra);
        KIT_Put16(b, at + 6, face.slot);
        for (int k = 0; k < 4; k++) {
            KIT_Put16(b, at + 8 + 2 * k, face.vertex[k]);
            KIT_Put16(b, at + 16 + 2 * k, face.uv[k]);
        }
    }
    return b;
}

KITBYTES KIT_TextureList(const std::vector<int> &kinds, const std::vector<std::string> &names)
{
    int n = static_cast<int>(kinds.size());
    KITBYTES b(2 + 6 * n, ' ');
    KIT_Put16(b, 0, n);
    for (int i = 0; i < n; i++) {
        KIT_Put16(b, 2 + 2 * i, kinds[i]);
        memcpy(&b[2 + 2 * n + 4 * i], names[i].data(), names[i].size() < 4 ? names[i].size() : 4);
    }
    return b;
}

std::vector<KITBYTES> KIT_StadiumPieces(const KITPARKPLANSTRUCT &plan, int accelerator)
{
    // The outfield wall: an arc from the right-field pole (on +z) through
    // centre field to the left-field pole (on -x), deepest in centre.
    std::vector<KITVERTEXSTRUCT> v;
    std::vector<KITFACESTRUCT> f;
    const int arc = 16;
    int px = 0, pz = plan.lines;
    for (int i = 1; i <= arc; i++) {
        double h = 3.14159265358979323846 / 2 * i / arc;
        double r = plan.lines + (plan.centre - plan.lines) * std::sin(2 * h);
        int x = static_cast<int>(std::lround(-r * std::sin(h))), z = static_cast<int>(std::lround(r * std::cos(h)));
        quad(v, f, px, pz, x, z, plan.height, SLOT_WALL, R3DFACE_WALL);
        px = x;
        pz = z;
    }
    std::vector<KITBYTES> pieces;
    pieces.push_back(KIT_Object(v, f, 4, accelerator));

    // Foul ground: from the left-field pole round behind home plate to the
    // right-field pole, low walls and a high backstop, closing the loop.
    v.clear();
    f.clear();
    int l = plan.lines;
    const int loop[7][2] = {{-l, 0}, {-(l - 600), -1000}, {-1500, -1500}, {800, -800},
                            {1500, 1500}, {1000, l - 600}, {0, l}};
    const int heights[6] = {96, 96, 480, 480, 96, 96};
    for (int i = 0; i < 6; i++)
        quad(v, f, loop[i][0], loop[i][1], loop[i + 1][0], loop[i + 1][1], heights[i], SLOT_WALL, R3DFACE_WALL);
    // The grandstand behind them, from pole to pole round home plate, in
    // three tiers rising away from the field: the break and television
    // cameras that look back at the crowd find it there. It shares the
    // walls' model so that the software path sorts its faces with theirs
    // (the walls stand in front of it).
    {
        // Each loop point pushed out from the field along the mean of its
        // two segments' outward normals.
        double nx[7], nz[7];
        for (int i = 0; i < 7; i++) {
            double sx = 0, sz = 0;
            for (int j : {i - 1, i}) {
                if (j < 0 || j > 5)
                    continue;
                double dx = loop[j + 1][0] - loop[j][0], dz = loop[j + 1][1] - loop[j][1];
                double len = std::sqrt(dx * dx + dz * dz);
                // Walking from the left-field pole round to the right-field
                // pole, (dz, -dx) points away from the field.
                sx += dz / len;
                sz += -dx / len;
            }
            double len = std::sqrt(sx * sx + sz * sz);
            nx[i] = sx / len;
            nz[i] = sz / len;
        }
        // At the poles the stand's end runs out from home plate a little
        // into the bleachers' first section, so that no wedge (nor seam) of
        // open ground shows between the two.
        nx[0] = -0.995;
        nz[0] = 0.0995;
        nx[6] = -0.0995;
        nz[6] = 0.995;
        auto at = [&](int i, double d, int y) {
            v.push_back({static_cast<int>(std::lround(loop[i][0] + nx[i] * d)), y,
                         static_cast<int>(std::lround(loop[i][1] + nz[i] * d))});
        };
        for (int i = 0; i < 6; i++)
            for (int t = 0; t < 3; t++) {
                double d0 = 60 + 400.0 * t, d1 = d0 + 400;
                int y0 = 120 + STAND_RISE * t, y1 = y0 + STAND_RISE;
                int n = static_cast<int>(v.size());
                at(i, d1, y1);
                at(i + 1, d1, y1);
                at(i + 1, d0, y0);
                at(i, d0, y0);
                f.push_back({4, R3DFACE_UVTABLE, 0, SLOT_SEAT, {n, n + 1, n + 2, n + 3}, {0, 1, 2, 3}});
                // The front wall under the first tier; the tiers above rest
                // on the one below (a riser under them, hidden by the seats,
                // could only show through the software path's sort).
                if (t > 0)
                    continue;
                n = static_cast<int>(v.size());
                at(i, d0, y0);
                at(i + 1, d0, y0);
                at(i + 1, d0, 0);
                at(i, d0, 0);
                f.push_back({4, R3DFACE_UVTABLE, 0, SLOT_WALL, {n, n + 1, n + 2, n + 3}, {0, 1, 2, 3}});
            }
    }
    pieces.push_back(KIT_Object(v, f, 4, accelerator));

    // Bleachers behind the outfield wall, in four tiers rising away from
    // the field, and a sign above them in centre field.
    v.clear();
    f.clear();
    const int tiers = 3; // a model stays within the 512 vertices the card path takes
    for (int i = 0; i < arc; i++) {
        double h0 = 3.14159265358979323846 / 2 * i / arc, h1 = 3.14159265358979323846 / 2 * (i + 1) / arc;
        double r0 = plan.lines + (plan.centre - plan.lines) * std::sin(2 * h0);
        double r1 = plan.lines + (plan.centre - plan.lines) * std::sin(2 * h1);
        for (int t = 0; t < tiers; t++) {
            double d0 = 160 + 360.0 * t, d1 = d0 + 360;
            int y0 = plan.height + STAND_RISE * t, y1 = y0 + STAND_RISE;
            int n = static_cast<int>(v.size());
            auto at = [&](double r, double h, int y) {
                v.push_back({static_cast<int>(std::lround(-r * std::sin(h))), y,
                             static_cast<int>(std::lround(r * std::cos(h)))});
            };
            at(r0 + d1, h0, y1);
            at(r1 + d1, h1, y1);
            at(r1 + d0, h1, y0);
            at(r0 + d0, h0, y0);
            f.push_back({4, R3DFACE_UVTABLE, 0, SLOT_SEAT, {n, n + 1, n + 2, n + 3}, {0, 1, 2, 3}});
            // The front wall under the first tier, as in the grandstand.
            if (t > 0)
                continue;
            n = static_cast<int>(v.size());
            at(r0 + d0, h0, y0);
            at(r1 + d0, h1, y0);
            at(r1 + d0, h1, 0);
            at(r0 + d0, h0, 0);
            f.push_back({4, R3DFACE_UVTABLE, 0, SLOT_WALL, {n, n + 1, n + 2, n + 3}, {0, 1, 2, 3}});
        }
    }
    int d = plan.centre + 1700;
    quad(v, f, -d * 7 / 10 - 500, d * 7 / 10 - 500, -d * 7 / 10 + 500, d * 7 / 10 + 500, 2300, SLOT_SIGN, 0);
    for (int i = 0; i < 4; i++)
        v[v.size() - 4 + i].y += i < 2 ? 1900 : 0;
    pieces.push_back(KIT_Object(v, f, 4, accelerator));
    return pieces;
}

KITBYTES KIT_GroundModel(int dirt)
{
    // The accelerator's ground: grass tiles 1200 units square over the
    // whole park, or the infield dirt as a ring of quads round the mound.
    std::vector<KITVERTEXSTRUCT> v;
    std::vector<KITFACESTRUCT> f;
    auto face = [&](int slot) {
        int n = static_cast<int>(v.size()) - 4;
        f.push_back({4, R3DFACE_UVTABLE, 0, slot, {n, n + 1, n + 2, n + 3}, {0, 1, 2, 3}});
    };
    if (!dirt) {
        const int step = 1200; // 64 tiles: within the card path's 512 vertices
        for (int x = -7200; x < 2400; x += step)
            for (int z = -2400; z < 7200; z += step) {
                v.push_back({x, 0, z});
                v.push_back({x, 0, z + step});
                v.push_back({x + step, 0, z + step});
                v.push_back({x + step, 0, z});
                face(SLOTS);
            }
    } else {
        // The infield dirt as the software field picture has it: the arc
        // 1520 units round the mound, cut 160 units behind the foul lines,
        // less the grass square inside the base paths, and a circle round
        // home plate. In base-line coordinates (a along the first-base
        // line, b along the third) the arc is star-shaped about the
        // square's centre, so rays from the centre meet the square once
        // and the outer edge once: each pair of neighbouring rays gives a
        // quad. Rays through the square's corners and the outer corners
        // keep the straight edges straight.
        const double base = 1440, cut = -160, grass0 = 144, grass1 = base - 144, radius = 1520, mound = 685;
        const double centre = (grass0 + grass1) / 2;
        const double pi = 3.14159265358979323846;
        auto world = [&](double a, double b) {
            v.push_back({static_cast<int>(std::lround(-b)), 0, static_cast<int>(std::lround(a))});
        };
        // Where a ray from the centre leaves a box of half-size h about
        // the centre, and where it leaves the cut arc.
        auto square = [&](double t, double &a, double &b) {
            double da = std::cos(t), db = std::sin(t), h = (grass1 - grass0) / 2;
            double k = h / std::max(std::fabs(da), std::fabs(db));
            a = centre + k * da;
            b = centre + k * db;
        };
        auto outer = [&](double t, double &a, double &b) {
            double da = std::cos(t), db = std::sin(t);
            // The circle about the mound: |c + k d - m|^2 = r^2.
            double ca = centre - mound, cb = centre - mound;
            double pb = ca * da + cb * db, q = ca * ca + cb * cb - radius * radius;
            double k = -pb + std::sqrt(pb * pb - q);
            if (da < 0)
                k = std::min(k, (cut - centre) / da);
            if (db < 0)
                k = std::min(k, (cut - centre) / db);
            a = centre + k * da;
            b = centre + k * db;
        };
        std::vector<double> rays;
        for (int i = 0; i < 48; i++)
            rays.push_back(2 * pi * i / 48);
        for (int c = 0; c < 4; c++)
            rays.push_back(pi / 4 + c * pi / 2); // the square's corners
        // The outer corners: behind home where the two cuts meet, and
        // where each cut meets the arc.
        rays.push_back(std::atan2(cut - centre, cut - centre) + 2 * pi);
        for (int side = 0; side < 2; side++) {
            double along = mound + std::sqrt(radius * radius - (cut - mound) * (cut - mound));
            double t = side == 0 ? std::atan2(cut - centre, along - centre) : std::atan2(along - centre, cut - centre);
            rays.push_back(t < 0 ? t + 2 * pi : t);
        }
        std::sort(rays.begin(), rays.end());
        for (size_t i = 0; i < rays.size(); i++) {
            double t0 = rays[i], t1 = i + 1 < rays.size() ? rays[i + 1] : rays[0] + 2 * pi;
            if (t1 - t0 < 1e-6)
                continue;
            double a, b;
            square(t0, a, b);
            world(a, b);
            outer(t0, a, b);
            world(a, b);
            outer(t1, a, b);
            world(a, b);
            square(t1, a, b);
            world(a, b);
            face(SLOT_DIRT);
        }
        // The circle round home plate, which reaches behind the cut.
        const int sides = 16;
        for (int i = 0; i < sides; i += 2) {
            v.push_back({0, 0, 0});
            for (int k = 0; k < 3; k++) {
                double t = 2 * pi * (i + k) / sides;
                v.push_back({static_cast<int>(std::lround(208 * std::cos(t))), 0,
                             static_cast<int>(std::lround(208 * std::sin(t)))});
            }
            face(SLOT_DIRT);
        }
    }
    return KIT_Object(v, f, 4, 1);
}

KITBYTES KIT_Mound(int accelerator)
{
    // A low cone: the flat top at 17 units, the foot 144 units out.
    std::vector<KITVERTEXSTRUCT> v = {{-685, 17, 685}};
    std::vector<KITFACESTRUCT> f;
    const int sides = 8;
    for (int i = 0; i < sides; i++) {
        double a = 2 * 3.14159265358979323846 * i / sides;
        v.push_back({-685 + static_cast<int>(std::lround(144 * std::cos(a))), 0,
                     685 + static_cast<int>(std::lround(144 * std::sin(a)))});
    }
    for (int i = 0; i < sides; i++)
        f.push_back({3, 0, 0, SLOT_DIRT, {0, 1 + i, 1 + (i + 1) % sides, 0}, {0, 0, 0, 0}});
    return KIT_Object(v, f, 0, accelerator);
}

KITBYTES KIT_ParkArchive(int park, int accelerator)
{
    const char *stem = PARKINFO[park].stem;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> shapes;
    for (int i = 0; i < SLOTS; i++)
        shapes.push_back({SLOTNAMES[i], KIT_ParkTexture(SLOTNAMES[i], park % 3)});
    std::vector<uint8_t> pictures;
    if (accelerator) {
        // The card takes 5-6-5 pictures; the ground is drawn as models
        // with the grass texture.
        shapes.push_back({"grss", KIT_ParkTexture("grss", park % 3)});
        pictures = KIT_ShapeFile16(shapes);
    } else {
        // The park's colours travel with its first picture.
        KIT_Attach(shapes[0].second, KIT_ParkClut());
        pictures = KIT_BuildShapeFile(shapes);
    }
    std::vector<KITENTRYSTRUCT> entries;
    entries.push_back({std::string(stem) + "1.qfs", KIT_Pack(0x10, pictures.data(), pictures.size())});
    std::vector<int> kinds(SLOTKINDS, SLOTKINDS + SLOTS);
    std::vector<std::string> names(SLOTNAMES, SLOTNAMES + SLOTS);
    if (accelerator) {
        kinds.push_back(TEXKIND_OPAQUE);
        names.push_back("grss");
        entries.push_back({"field.3ob", KIT_GroundModel(0)});
        entries.push_back({"dirt.3ob", KIT_GroundModel(1)});
    }
    entries.push_back({std::string(stem) + ".3tx", KIT_TextureList(kinds, names)});
    entries.push_back({"mound.3ob", KIT_Mound(accelerator)});
    std::vector<KITBYTES> pieces = KIT_StadiumPieces(kitparkplans[park % 3], accelerator);
    for (size_t i = 0; i < pieces.size(); i++) {
        char name[32];
        snprintf(name, sizeof name, "%s%02d.3ob", stem, static_cast<int>(i));
        entries.push_back({name, pieces[i]});
    }
    return KIT_Bigf(entries);
}

int KIT_WriteParks(const std::string &root)
{
    if (!KIT_WriteParkArt(root))
        return 0;
    for (int park = 0; park < PARKTABLE_COUNT; park++) {
        for (int accelerator = 0; accelerator < 2; accelerator++) {
            std::string name = std::string(accelerator ? "/stad3d/x" : "/stad/z") + PARKINFO[park].stem + ".viv";
            if (!KIT_WriteFile(root + name, KIT_ParkArchive(park, accelerator)))
                return 0;
        }
    }
    return 1;
}

// The ballparks of the data kit: ".3ob" polygon objects, ".3tx" texture
// lists and the park archives "z<stem>.viv" (software path, in the stadium
// folder) and "x<stem>.viv" (accelerator path) of every park in the table.
#ifndef TOOLS_DATAKIT_PARKS_H
#define TOOLS_DATAKIT_PARKS_H

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datakit/archive.h"

struct KITFACESTRUCT {
    int count;               // 3 or 4
    int flags;               // R3DFACE_UVTABLE
    int extra;               // R3DFACE_WALL marks a wall polygon
    int slot;
    int vertex[4];
    int uv[4];
};
struct KITVERTEXSTRUCT {
    int x, y, z;
};

// A ".3ob" image: the vertices, the faces and a texture-coordinate table
// of count entries (u, v in 256ths) written for the path's entry size.
KITBYTES KIT_Object(const std::vector<KITVERTEXSTRUCT> &vertices, const std::vector<KITFACESTRUCT> &faces,
                    int uvcount, int accelerator);
// A ".3tx" list: kinds and 4-character shape names.
KITBYTES KIT_TextureList(const std::vector<int> &kinds, const std::vector<std::string> &names);

// The ground plan of a park: foul-line and centre-field distances and the
// outfield wall's height (field units).
struct KITPARKPLANSTRUCT {
    int lines, centre, height;
};
extern const KITPARKPLANSTRUCT kitparkplans[3];
// The stadium pieces of a plan: 00 the outfield wall, 01 the foul-ground
// walls and the backstop, which close the loop, 02 the stands (no walls).
std::vector<KITBYTES> KIT_StadiumPieces(const KITPARKPLANSTRUCT &plan, int accelerator);
KITBYTES KIT_Mound(int accelerator);
// The accelerator path's ground models "field.3ob" (grass) and "dirt.3ob".
KITBYTES KIT_GroundModel(int dirt);
// The park archive of park number park for a path.
KITBYTES KIT_ParkArchive(int park, int accelerator);

// Writes every park's two archives into root. 1, or 0 on failure.
int KIT_WriteParks(const std::string &root);

#endif

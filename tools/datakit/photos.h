// The kit's player photos: "zpicts.big" for the photo folder, with invented
// faces of two clubs' players and of both all-star teams, and the
// silhouette file "zsilowet.fsh" inside it.
#ifndef TOOLS_DATAKIT_PHOTOS_H
#define TOOLS_DATAKIT_PHOTOS_H

#include <string>
#include <vector>

#include "tools/datakit/archive.h"

enum {
    KITPHOTO_W = 64,
    KITPHOTO_H = 80,
};

// The roster rows whose players have faces.
extern const int kitphotorows[4];

// A shape file with one face picture under id (four characters), drawn
// from the photo number, with the uniform number lettered under the face
// (none when it is negative).
std::vector<uint8_t> KIT_FacePhoto(int number, const char *id, int uniform = -1);
// The silhouette file: one picture "slwt".
std::vector<uint8_t> KIT_SilhouettePhoto(void);
// "zpicts.big": a face per player of kitphotorows (the photo number is the
// player id + 1) lettered with his uniform number from the kit's players
// file, except the last player of the second club, whose entry holds a
// picture under another id; and "zsilowet.fsh".
KITBYTES KIT_PhotoArchive(void);

// Writes the archive into the PHOTOPATH folder of the data set at root.
int KIT_WritePhotos(const std::string &root);

#endif

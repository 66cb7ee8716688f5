// The player photo service.
#include "game/screens/statsphoto.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game/fe/felayout.h"
#include "game/league/league.h"
#include "game/records/install.h"
#include "lib/cmn/big.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/shape.h"

static const char PHOTOARCHIVE[] = "zpicts.big";
static const char SILHOUETTEFILE[] = "zsilowet.fsh";
static const char SILHOUETTE[] = "slwt";

void STATSFE_PhotoFileName(char out[STATSFE_PHOTONAMEBYTES], int number)
{
    if (number <= 9)
        snprintf(out, STATSFE_PHOTONAMEBYTES, "00%d%c.fsh", number, 'a');
    else if (number <= 99)
        snprintf(out, STATSFE_PHOTONAMEBYTES, "0%d%c.fsh", number, 'a');
    else
        snprintf(out, STATSFE_PHOTONAMEBYTES, "%d%c.fsh", number, 'a');
}

void STATSFE_PhotoEntryName(char out[STATSFE_PHOTONAMEBYTES], int number)
{
    if (number < 0)
        out[0] = 0;
    else if (number < STATSFE_FILEPHOTOS)
        STATSFE_PhotoFileName(out, number);
    else
        snprintf(out, STATSFE_PHOTONAMEBYTES, "%04d.fsh", number);
}

SHAPESTRUCT *STATSFE_PhotoPicture(const void *file, size_t size, const char *id)
{
    // Photos come from the installation's folder and are checked like any
    // other file: a refused one is reported and shown as missing.
    int saved = checkswitch;
    checkswitch = 0;
    int ok = checkshapefile(file, size);
    checkswitch = saved;
    if (!ok) {
        logmessage(&fechannel, 0, "STATSFE_LoadPlayerPhoto - %.4s REFUSED: %s\n", id, shapefileerror);
        return nullptr;
    }
    char name[4] = {0, 0, 0, 0};
    memcpy(name, id, strnlen(id, 4));
    SHAPESTRUCT *picture = findshape(file, name);
    // Only a picture of pixels can be shown: packed data or a colour table
    // under the photo's name counts as no picture.
    if (picture != nullptr && ((picture->type & SHAPE_PACKED) || isclut(picture->type) ||
                               shapetypebits[picture->type & 0x7F] == 0))
        return nullptr;
    return picture;
}

// The photo archive made current, and the one current before it returned.
// A missing or damaged archive is named once each time it becomes so: the
// screens look for photos often, and most players have none.
static std::string setphotoarchive(void)
{
    enum { PHOTOS_WHOLE, PHOTOS_MISSING, PHOTOS_DAMAGED };
    static int said = PHOTOS_WHOLE;
    std::string previous = getbig();
    std::string archive = INSTALL_BuildPath(INSTALLKEY_PHOTO, PHOTOARCHIVE);
    int state = bigfilewhole(archive.c_str()) ? PHOTOS_WHOLE
                : fileexists(archive.c_str())  ? PHOTOS_DAMAGED
                                               : PHOTOS_MISSING;
    if (state != said && state == PHOTOS_MISSING)
        logmessage(&fechannel, 0, "STATSFE_LoadPlayerPhoto - ARCHIVE '%s' %s: NO PHOTOS\n", PHOTOARCHIVE,
                   filefault(archive.c_str()));
    else if (state != said && state == PHOTOS_DAMAGED)
        logmessage(&fechannel, 0, "STATSFE_LoadPlayerPhoto - ARCHIVE '%s' IS DAMAGED: PHOTOS PAST ITS END ARE NOT SHOWN\n",
                   PHOTOARCHIVE);
    said = state;
    setbig(archive.c_str());
    return previous;
}

// The archive current before the photo archive, made current again.
static void restorearchive(const std::string &previous)
{
    setbig(previous.empty() ? nullptr : previous.c_str());
}

// The silhouette, on disk or in the photo archive (current): 0 with the
// block stored, 1 with nothing when it is missing or refused.
static int silhouette(void **block, SHAPESTRUCT **picture)
{
    *block = loadfilenocheck(SILHOUETTEFILE, 0);
    *picture = nullptr;
    if (*block == nullptr)
        return 1;
    *picture = STATSFE_PhotoPicture(*block, (size_t)blocksize(*block), SILHOUETTE);
    if (*picture == nullptr) {
        freememadr(*block);
        *block = nullptr;
        return 1;
    }
    return 0;
}

int STATSFE_LoadPlayerPhoto(void **block, SHAPESTRUCT **picture, int *kind, int club, int slot)
{
    std::string previous = setphotoarchive();
    int number = LEAGUE_GetPlayerPhotoNumber(club, slot);
    *kind = LEAGUE_CreatedPhotoKind(club, slot);
    *block = nullptr;
    *picture = nullptr;
    char entry[STATSFE_PHOTONAMEBYTES];
    STATSFE_PhotoEntryName(entry, number);
    if (*kind == 0 && entry[0] != 0) {
        // Most players have no photo: a missing entry is no error.
        const char *names[1] = {entry};
        scatterloadnocheck(1, names, block, 0);
        if (*block == nullptr) {
            void *check = reservememadr("ERROR CHECK", STATSFE_ERRORCHECKBYTES, 0);
            if (check == nullptr) {
                restorearchive(previous);
                return 1;
            }
            freememadr(check);
        } else {
            *picture = STATSFE_PhotoPicture(*block, (size_t)blocksize(*block), entry);
            if (*picture == nullptr) {
                freememadr(*block);
                *block = nullptr;
            }
        }
    }
    int result = *block != nullptr ? 0 : silhouette(block, picture);
    restorearchive(previous);
    return result;
}

int STATSFE_LoadSilhouette(void **block, SHAPESTRUCT **picture)
{
    std::string previous = setphotoarchive();
    int result = silhouette(block, picture);
    restorearchive(previous);
    return result;
}

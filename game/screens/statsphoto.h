// Player photos: the entry names of the photo archive "zpicts.big" in the
// photo folder, and the loader the statistics, derby, awards and box score
// screens share. A photo is a shape file of its own inside the archive,
// holding one picture named by the entry name's first four characters.
#ifndef GAME_SCREENS_STATSPHOTO_H
#define GAME_SCREENS_STATSPHOTO_H

#include <cstddef>

struct SHAPESTRUCT;

enum {
    STATSFE_PHOTONAMEBYTES = 24,    // room for any number's entry name
    STATSFE_FILEPHOTOS = 825,       // photo numbers of the file players
    STATSFE_ERRORCHECKBYTES = 15000, // the block tried when a photo did not load
};

// The archive entry of a file player's photo: the number zero-padded to
// three digits, "a" and ".fsh" (7 -> "007a.fsh", 123 -> "123a.fsh").
void STATSFE_PhotoFileName(char out[STATSFE_PHOTONAMEBYTES], int number);
// The entry of any photo number: file players as above, created players
// (825 and up) "%04d.fsh", and an empty name for a negative number.
void STATSFE_PhotoEntryName(char out[STATSFE_PHOTONAMEBYTES], int number);

// The picture a photo file of size bytes holds under id (four characters),
// or null when the file is refused by the shape-file check or lacks it.
SHAPESTRUCT *STATSFE_PhotoPicture(const void *file, size_t size, const char *id);

// Loads the photo of the player in roster row club, slot into a new block
// stored in *block, with its picture in *picture and the created-player
// photo kind in *kind. A missing, refused or pictureless photo, or a kind
// other than 0, gives the silhouette "slwt" of "zsilowet.fsh". 0 when a
// block was stored; 1 when memory ran out or the silhouette is missing
// (nothing stored). The caller frees the block with freememadr.
int STATSFE_LoadPlayerPhoto(void **block, SHAPESTRUCT **picture, int *kind, int club, int slot);
// The silhouette alone (a page without a player): 0, or 1 as above.
int STATSFE_LoadSilhouette(void **block, SHAPESTRUCT **picture);

#endif

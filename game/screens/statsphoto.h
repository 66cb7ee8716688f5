// Player photos for the statistics, box score and derby screens: the
// photo archive's entry of a player, or the silhouette where there is none.
#ifndef GAME_SCREENS_STATSPHOTO_H
#define GAME_SCREENS_STATSPHOTO_H

#include <cstdint>

struct SHAPESTRUCT;
struct FELAYOUTSTRUCT;

enum { STATSFE_PHOTONAMEBYTES = 16, STATSFE_FILEPHOTOS = 825 };

// The archive entry of photo number n: "007a.fsh", "042a.fsh", "123a.fsh"
// below 825, "0830.fsh" from 825 on (created players), "" for a negative n.
void STATSFE_PhotoFileName(char text[STATSFE_PHOTONAMEBYTES], int n);

// Loads the photo of the player in club row `club`, roster slot `slot`
// from "zpicts.big" in the photo folder into a new block (*block, which the
// caller frees with freememadr), with the picture inside it (null when the
// entry lacks it) and the photo kind. A player without a photo entry, or a
// created player whose photo kind is not 0, gets "zsilowet.fsh" and its
// picture "slwt". 0 when loaded, 1 when memory ran out or the silhouette
// is missing. The current archive is left as it was.
int STATSFE_LoadPlayerPhoto(void **block, const SHAPESTRUCT **picture, int *kind, int club, int slot);

// A table of loaded photos: the load into entry `index` of a table of
// `size`; when it fails, the first loaded photo met walking the table
// cyclically from (index + size / 2) mod size is freed and the load tried
// again, until nothing is left to free. 0 when loaded, else 1.
int HRD_PhotoSlots(void **blocks, const SHAPESTRUCT **pictures, int club, int slot, int index, int size);

// Shows a loaded picture in a Shape element (nothing for null).
void STATSFE_ShowPhoto(FELAYOUTSTRUCT *element, const SHAPESTRUCT *picture);

#endif

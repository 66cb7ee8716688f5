// The derby screens' photo slots, which the box score's player of the game
// uses too: photos loaded into a table, freeing others when memory is short.
#ifndef GAME_SCREENS_HRDPHOTO_H
#define GAME_SCREENS_HRDPHOTO_H

struct SHAPESTRUCT;
struct FELAYOUTSTRUCT;

// Loads the photo of the player of club row `club`, roster slot `slot` into
// entry `index` of a table of `size`; when it fails, the first loaded photo
// met walking the table cyclically from (index + size / 2) mod size is freed
// and the load tried again, until nothing is left to free. 0 when loaded,
// else 1.
int HRD_PhotoSlots(void **blocks, SHAPESTRUCT **pictures, int club, int slot, int index, int size);

// Shows a loaded picture in a Shape element (nothing for null).
void HRD_ShowPhoto(FELAYOUTSTRUCT *element, const SHAPESTRUCT *picture);

#endif

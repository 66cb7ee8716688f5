// The front end as the game shell calls it: the front-end main loop, the
// language index and text table, the start-up pictures, the front-end input
// record and the attract movies.
#ifndef GAME_FE_FE_H
#define GAME_FE_FE_H

#include <cstddef>
#include <cstdint>

struct SHAPESTRUCT;

// Entry modes of FE_Main: 0 cold start, 1 after a game that ended normally,
// 2 back to the menus, 3 attract. Result: 1 start the game set up, 2 come
// back in mode 2, 0 nothing to do.
int FE_Main(int mode);

// The language index ("zlang.dat": 0 or 1) and the numbered texts.
int FETEXT_ReadLanguageFile(void);
int FETEXT_WriteLanguageFile(int index); // 1 when all 4 bytes were written
void FETEXT_Load(int index);
const char *FETEXT_Get(int n); // "" when out of range or not loaded
void FETEXT_Free(void);
int FETEXT_GetLanguage(void);

// Start-up pictures and the pointer shape with the front-end font.
void PICTURE_LoadCursorAndFont(void);
void PICTURE_FreeCursorAndFont(void);
void PICTURE_ShowLoading(void);
void PICTURE_ShowLegal(void);
void PICTURE_ShowTitle(void);
// A whole archive file loaded into memory, or null.
void *PICTURE_LoadArchive(const char *path);
// An entry of an archive held in memory (a ".psh" name is looked up as
// ".fsh", a ".pfn" name as ".ffn"); its size into *size. Null when absent.
const void *PICTURE_FindInArchive(const void *archive, const char *name, size_t *size);
// A picture and the two 12-bit coordinates of its position word.
struct PICTURESHAPESTRUCT {
    const SHAPESTRUCT *picture;
    int x, y;
};
// One entry per whole 4-character id of ids, in order, up to the first id
// not in the shape file; the number filled.
int PICTURE_FindShapes(const void *shapefile, const char *ids, PICTURESHAPESTRUCT *table);

// The front-end input record: the event code of the frame and its ticks.
struct FEINPUTSTRUCT {
    uint32_t event;
    uint32_t ticks[2];
};
extern FEINPUTSTRUCT feinput;
void FEINPUT_Init(FEINPUTSTRUCT *input);
// Polls the controllers, keyboard and pointer once: the frame's event code
// into the record, which FEINPUT_GetEvent then returns.
void FEINPUT_Poll(FEINPUTSTRUCT *input);
uint32_t FEINPUT_GetEvent(const FEINPUTSTRUCT *input);

// Sets up a game between two clubs as the front end does: the controller
// sides kept, the game-state block cleared, the home club's park, the
// designated hitter (leagueFlag the league whose rule applies, -1 the home
// club's; dh 0 none, 1 always, else by league), the innings (1-9, -1 keeps
// the setting) and the game option (-1 keeps it), both clubs loaded.
void FE_SetupGame(int home, int visitor, int leagueFlag, int dh, int innings, int option, int unused);

// Attract movies 0 to 3; 1 when the user stopped the movie.
int MOVIE_PlayNumbered(int n);

#endif

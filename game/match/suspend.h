// The suspended-game image and the replay image: one snapshot of the game
// being played (its game-state block, the match settings and the manager
// panels' state), and a saved replay's block around it. The save module
// writes them into slots (game/league/save.h); they are built and put back
// here, where the whole running game is seen.
#ifndef GAME_MATCH_SUSPEND_H
#define GAME_MATCH_SUSPEND_H

// A new image of the running game (a "savegame" block), or null.
void *SAVE_BuildGameImage(const char *name);
// Puts an image back into the running game: 1, or 0 (nothing touched) when
// it is null, its magic is wrong or its contents are refused.
int SAVE_RestoreGameImage(void *image);
// Whether an image is a suspended game between these two clubs, either
// side at home: 0 for no image.
int SAVE_GameImageOfClubs(const void *image, int club, int other);
// A new replay image of the current replay block (a "savereplay" block) and
// its size, or null when there is no replay block or no memory.
void *SAVE_BuildReplayImage(const char *name, int *size);
// Makes a replay image's header the current replay block: 1, or 0 when its
// embedded game image is refused.
int SAVE_RestoreReplayImage(void *image);

#endif

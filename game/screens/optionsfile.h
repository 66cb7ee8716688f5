// "options.bin": the four volumes and the 3D accelerator option, kept in
// the data folder between runs. Five little-endian signed 32-bit words in
// the order music, effects, crowd, announcer, accelerator (note that the
// sound manager keeps its volumes as music, crowd, effects, speech). The
// main mode menu reads it; the sound options screen writes it whole each
// time it is left.
#ifndef GAME_SCREENS_OPTIONSFILE_H
#define GAME_SCREENS_OPTIONSFILE_H

#include <cstdint>

#define OPTIONSFILE_NAME "options.bin"

enum {
    OPTIONSFILE_BYTES = 20,
    OPTIONSFILE_VOLUMEMAX = 65535, // 15 slider steps of 4369
};

// The file's words in file order.
struct OPTIONSFILESTRUCT {
    int32_t music, effects, crowd, announcer;
    int32_t accelerator; // 0 off, 1 on
};

// The words of a file's bytes: 1 when size is exactly OPTIONSFILE_BYTES,
// else 0 and *out untouched. A volume outside 0..65535 is held to that
// range and an accelerator word other than 0 or 1 reads 0, so that what
// the screens show stays within their sliders and cycler.
int OPTIONSFILE_Parse(const uint8_t *bytes, int size, OPTIONSFILESTRUCT *out);
// The 20 bytes of a record.
void OPTIONSFILE_Build(const OPTIONSFILESTRUCT *options, uint8_t bytes[OPTIONSFILE_BYTES]);

// The file in the data folder into the sound manager's volumes and the
// settings' accelerator option: 1 when it was there with exactly 20 bytes,
// else 0 with nothing changed.
int OPTIONSFILE_Read(void);
// The current volumes and accelerator option to the file, written beside
// the old one and renamed once whole: 1, or 0 with the old file kept and
// "options.bin: write failed" logged.
int OPTIONSFILE_Write(void);

#endif

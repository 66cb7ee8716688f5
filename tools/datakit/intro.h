// The kit's movies: the label, intro and attract ".MAD" files of the intro
// folder. Each shows its number, a bar that moves from picture to picture
// and a white flash on the first picture of every second; its sound track
// is a soft hum with a click at each flash, one data chunk a picture.
#ifndef TOOLS_DATAKIT_INTRO_H
#define TOOLS_DATAKIT_INTRO_H

#include <cstdint>
#include <string>
#include <vector>

struct KITMOVIESTRUCT {
    int number = 1;         // shown in the picture
    int pictures = 45;
    int width = 160, height = 112;
    int32_t period = 4369067; // ms a picture, 16.16: 200/3 ms rounded up (15 a second)
    int persecond = 15;     // pictures between flashes
    bool sound = true;
    int rate = 22050;
    int quantiser = 4;
};

// Picture t of a kit movie, as a movie frame buffer.
std::vector<uint8_t> KIT_IntroPicture(const KITMOVIESTRUCT &movie, int t);
// Sound data chunk t of a kit movie: 16-bit mono samples of one period.
std::vector<int16_t> KIT_IntroSound(const KITMOVIESTRUCT &movie, int t);

// The whole file: the sound header and count, eight sound chunks ahead,
// then each picture ('MADk' on each flash, then 'MADm' and 'MADe' in turn)
// followed by the sound chunk eight periods on, and the end chunk.
std::vector<uint8_t> KIT_BuildMovie(const KITMOVIESTRUCT &movie);

// The six movies, into root's intro folder.
int KIT_WriteIntroMovies(const std::string &root);

#endif

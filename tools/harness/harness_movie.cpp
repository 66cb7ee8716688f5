// lbharness movie FILE [--noskip]
//
// One movie played as the game plays it (MOVIE_Play), on the platform,
// clock and sound the environment chooses: an SDL window with its audio,
// or headless with the sound in LB_AUDIO_OUT. Prints each picture's fate
// with its due time and the movie clock's time then:
//   shown T at N | dropped T at N | passed T at N
// and at the end the timer ticks (1/100 s) from the call to the first
// picture shown and to the end, and "result: R" (1 when Escape ended the
// movie). Every 10th
// shown picture is written to LB_SCREENSHOT as the screen shows it.
// A file that cannot be opened, or that the player refuses (no picture of
// it shown, dropped or passed: the log line before says why), ends the
// command with status 1.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "game/fe/movie.h"
#include "game/render/scene.h"
#include "game/match/game.h"
#include "lib/gfx/movieoverlay.h"
#include "lib/gfx/window.h"
#include "platform/backend.h"
#include "lib/sys/systask.h"
#include "lib/sys/timer.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "tools/harness/harness.h"

namespace {

int shown;
int reported;        // pictures with a fate: none when the player refused the file
uint32_t firstshown; // the timer tick of the first picture shown

void report(int fate, int32_t time, int32_t now)
{
    reported++;
    if (fate == MOVIE_SHOWN && firstshown == 0)
        firstshown = getticks();
    static const char *const names[] = {"shown", "dropped", "passed"};
    printf("%s %d at %d\n", names[fate], (int)time, (int)now);
}

void show(const uint8_t *frame)
{
    showoverlayframe(frame);
    const char *dir = RENDER_ScreenshotFolder();
    if (dir != nullptr && shown % 10 == 0 && displaywindow()) {
        RENDER_WriteScreenshot(dir);
        releasewindow();
    }
    shown++;
}

} // namespace

int HARNESS_Movie(int argc, char **argv)
{
    if (argc < 1 || argv[0][0] == '-') {
        fprintf(stderr, "movie: FILE [--noskip]\n");
        return 2;
    }
    // The program moves to its data folder on start-up.
    std::string path = std::filesystem::absolute(argv[0]).string();
    if (FILE *f = fopen(path.c_str(), "rb")) {
        fclose(f);
    } else {
        printf("movie: cannot open %s: %s\n", argv[0], strerror(errno));
        return 1;
    }
    platclockfromenv();
    platfromenv();
    fatalhook = GAME_FatalError;
    if (!GAME_StartUp())
        return 1;
    platinputscripthold(0);
    movieservices.show = show;
    movieservices.report = report;
    uint32_t start = getticks();
    int result = MOVIE_Play(path.c_str(), HARNESS_Flag(argc, argv, "--noskip"));
    if (reported == 0) {
        printf("movie: %s is not a movie the player can play\n", argv[0]);
        fflush(stdout);
        exitprogramstatus(1);
        return 1;
    }
    printf("ticks: first picture %u end %u\n", firstshown - start, getticks() - start);
    printf("result: %d\n", result);
    fflush(stdout);
    exitprogramstatus(0);
    return 0;
}

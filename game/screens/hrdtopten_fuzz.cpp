// "topten.bin" as the league loads it at start-up, then the top ten's rows
// as FESCREEN_DERBYTOPTEN fills them, on hostile bytes: any file is refused or read
// whole, and every row's texts stay within their buffers.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/league/league.h"
#include "game/screens/hrdtopten.h"
#include "lib/cmn/mem.h"
#include "platform/fuzzfolder.h"

namespace {

int setup(void)
{
    if (chdir(fuzzfolder("lbtoptenfuzz").c_str()) != 0)
        abort();
    initmem();
    league = &leagueblock;
    // Club rows holding ids 0 to 24: a file's ids may name no one or anyone.
    for (int row = 0; row < LEAGUE_ROWS; row++)
        for (int slot = 0; slot < 25; slot++)
            leagueblock.rows[row].ids[slot] = -1;
    return 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int ready = setup();
    (void)ready;
    if (FILE *f = fopen("topten.bin", "wb")) {
        fwrite(data, 1, size, f);
        fclose(f);
    }
    LEAGUE_LoadTopTen(&leagueblock.topten);
    for (int n = 0; n < HRD_TOPTENROWS; n++) {
        HRDTOPTENROWSTRUCT row;
        HRD_TopTenRow(n, &row);
        if (row.shown && (strlen(row.average) >= sizeof row.average || strlen(row.player) >= sizeof row.player))
            abort();
    }
    return 0;
}

// The slot directory reader on hostile directory files, beside a whole
// exhibition save in the first slot or none (the input's first byte): the
// names handed out are always terminated texts of at most 30 characters,
// the whole save is always named, and the directory is left sound on disk,
// so that a second read agrees with the first.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/league/save.h"
#include "game/records/install.h"
#include "lib/cmn/msg.h"
#include "platform/fuzzfolder.h"

namespace {

const char DIRECTORY[] = "EXHIB.DIR";
const char SLOTFILE[] = "EXHI01.SAV";

void writefile(const char *name, const uint8_t *bytes, size_t size)
{
    FILE *f = fopen(name, "wb");
    if (f == nullptr)
        abort();
    if (size > 0 && fwrite(bytes, 1, size, f) != size)
        abort();
    fclose(f);
}

int setup(void)
{
    if (chdir(fuzzfolder("lbsavedirfuzz").c_str()) != 0)
        abort();
    checkswitch = 0;
    league = &leagueblock;
    installpaths.paths[INSTALLKEY_SAVE][0] = 0; // the saves beside the directory, here
    return 1;
}

void checknames(const char names[SAVE_SLOTS][SAVE_NAMEBYTES])
{
    for (int slot = 0; slot < SAVE_SLOTS; slot++)
        if (memchr(names[slot], 0, SAVE_NAMEBYTES) == nullptr || strlen(names[slot]) > SAVE_NAMEBYTES - 1)
            abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int ready = setup();
    (void)ready;
    if (size == 0 || size > 2 * SAVE_DIRBYTES + 1)
        return 0;
    bool saved = data[0] & 1;
    if (saved) {
        static const std::vector<uint8_t> whole(GAMESLOT_BYTES, 0);
        writefile(SLOTFILE, whole.data(), whole.size());
    } else {
        remove(SLOTFILE);
    }
    writefile(DIRECTORY, data + 1, size - 1);

    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    int result = SAVE_ReadSlotDirectory(SAVEKIND_EXHIBITION, names);
    if (result != SAVE_DONE && result != SAVE_EREAD)
        abort();
    checknames(names);
    if (saved && names[0][0] == 0)
        abort();
    char again[SAVE_SLOTS][SAVE_NAMEBYTES];
    if (SAVE_ReadSlotDirectory(SAVEKIND_EXHIBITION, again) != SAVE_DONE || memcmp(again, names, sizeof names) != 0)
        abort();
    return 0;
}

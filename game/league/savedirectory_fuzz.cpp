// The slot directory reader on hostile directory files, beside a whole
// exhibition save in the first slot or none, and what a save stopped in
// the middle may have left beside them (the input's first byte: bit 0 the
// save, bit 1 a new slot file beside it, bit 2 the input's directory bytes
// beside the directory too, put in place only when they read as a
// directory and no new slot file is beside its slot). The names handed out are always terminated
// texts of printable characters, at most 30 of them; a name stands exactly
// over a whole save; nothing is left beside the files; and the directory is
// left sound on disk, so that a second read agrees with the first.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "game/league/save.h"
#include "game/records/install.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "platform/fuzzfolder.h"

namespace {

const char DIRECTORY[] = "EXHIB.DIR";
const char SLOTFILE[] = "EXHI01.SAV";

enum { SAVED = 1, SLOTBESIDE = 2, DIRECTORYBESIDE = 4 };

void writefile(const char *name, const uint8_t *bytes, size_t size)
{
    FILE *f = fopen(name, "wb");
    if (f == nullptr)
        abort();
    if (size > 0 && fwrite(bytes, 1, size, f) != size)
        abort();
    fclose(f);
}

// A file of a whole slot's size: only its size is asked before a load, so
// it is made without its bytes (a sparse file costs no writing).
void wholeslot(const char *name)
{
    writefile(name, nullptr, 0);
    std::error_code ec;
    std::filesystem::resize_file(name, GAMESLOT_BYTES, ec);
    if (ec)
        abort();
}

int setup(void)
{
    if (chdir(fuzzfolder("lbsavedirfuzz").c_str()) != 0)
        abort();
    checkswitch = 0;
    outputmode = 0; // the repairs' log lines are formatted, not written out
    initmem();      // the memory pools, as the program starts them
    league = &leagueblock;
    installpaths.paths[INSTALLKEY_SAVE][0] = 0; // the saves beside the directory, here
    return 1;
}

void checknames(const char names[SAVE_SLOTS][SAVE_NAMEBYTES], bool saved)
{
    for (int slot = 0; slot < SAVE_SLOTS; slot++) {
        const char *name = names[slot];
        if (memchr(name, 0, SAVE_NAMEBYTES) == nullptr || strlen(name) > SAVE_NAMEBYTES - 1)
            abort();
        for (const char *c = name; *c != 0; c++)
            if (*c < 0x20 || *c > 0x7E)
                abort();
        if ((name[0] != 0) != (saved && slot == 0))
            abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int ready = setup();
    (void)ready;
    if (size == 0 || size > 2 * SAVE_DIRBYTES + 1)
        return 0;
    int flags = data[0];
    if (flags & SAVED)
        wholeslot(SLOTFILE);
    else
        remove(SLOTFILE);
    std::string beside = std::string(SLOTFILE) + ".new";
    if (flags & SLOTBESIDE)
        wholeslot(beside.c_str());
    else
        remove(beside.c_str());
    beside = std::string(DIRECTORY) + ".new";
    if (flags & DIRECTORYBESIDE)
        writefile(beside.c_str(), data + 1, size - 1);
    else
        remove(beside.c_str());
    writefile(DIRECTORY, data + 1, size - 1);
    // A save stopped with its new slot file still beside the old is taken
    // back, whatever new directory lies beside it: only a save whose slot
    // file was put in place is finished. So a name stands only over the
    // slot file that is there.
    bool saved = flags & SAVED;

    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    int result = SAVE_ReadSlotDirectory(SAVEKIND_EXHIBITION, names);
    if (result != SAVE_DONE && result != SAVE_EREAD)
        abort();
    checknames(names, saved);
    if (savefilepending(SLOTFILE) >= 0 || savefilepending(DIRECTORY) >= 0)
        abort();
    char again[SAVE_SLOTS][SAVE_NAMEBYTES];
    if (SAVE_ReadSlotDirectory(SAVEKIND_EXHIBITION, again) != SAVE_DONE || memcmp(again, names, sizeof names) != 0)
        abort();
    return 0;
}

// The manager's decision tables: twelve ".AIT" files of signed percentage
// bytes, read whole from the data folder at the start of every game.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/records/gamerecords.h"
#include "game/records/install.h"
#include "game/sim/manager.h"
#include "game/sim/sim.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/msg.h"
#include "lib/sys/systask.h"

AITSTRUCT ait;

// The shared steal row has 27 columns in a 30-byte buffer: files of 27 to
// 30 bytes are all sound. Every other file holds exactly its rows.
const AITFILESTRUCT aitfiles[AIT_TABLES] = {
    {"ZPTCHOUT.AIT", 17, 510, 510},  {"ZHITNRUN.AIT", 35, 1050, 1050}, {"ZIBB.AIT", 39, 1170, 1170},
    {"ZBUNT.AIT", 37, 1110, 1110},   {"ZPINCHHT.AIT", 37, 1110, 1110}, {"ZPHOOKST.AIT", 38, 1140, 1140},
    {"ZPHOOKMR.AIT", 37, 1110, 1110}, {"ZPHOOKCL.AIT", 31, 930, 930},  {"ZSTEALTT.AIT", 15, 450, 450},
    {"ZMOMOFF.AIT", 18, 90, 90},     {"ZMOMDEF.AIT", 18, 108, 108},    {"ZSTEAL.AIT", 27, 30, 27},
};

const uint8_t AITROWMAP[AIT_CLUBS] = {3,  7,  11, 10, 14, 1,  6,  2,  4,  9,  8,  13, 0,  12, 5,  17, 26,
                                      18, 16, 27, 22, 25, 20, 29, 23, 19, 24, 15, 28, 21, 17, 26, 5};

namespace {

int loadedmask;

} // namespace

int8_t *AIT_Table(int table)
{
    static int8_t *const buffers[AIT_TABLES] = {
        ait.pitchout, ait.hitnrun, ait.ibb,       ait.bunt,       ait.pinchhit,   ait.hookstarter,
        ait.hookmiddle, ait.hookcloser, ait.stealclub, ait.momoffence, ait.momdefence, ait.stealshared,
    };
    return table >= 0 && table < AIT_TABLES ? buffers[table] : nullptr;
}

int AIT_CheckSize(int table, long size, char *error, size_t errorsize)
{
    if (table < 0 || table >= AIT_TABLES)
        return 0;
    const AITFILESTRUCT &f = aitfiles[table];
    if (size >= f.least && size <= f.bytes)
        return 1;
    if (error != nullptr && errorsize > 0) {
        if (f.least == f.bytes)
            snprintf(error, errorsize, "AIT_LoadFile - FILE '%s' IS %ld BYTES, EXPECTED %d\n", f.name, size, f.bytes);
        else
            snprintf(error, errorsize, "AIT_LoadFile - FILE '%s' IS %ld BYTES, EXPECTED %d TO %d\n", f.name, size,
                     f.least, f.bytes);
    }
    return 0;
}

int AIT_SetTable(int table, const uint8_t *bytes, long size, char *error, size_t errorsize)
{
    int8_t *buffer = AIT_Table(table);
    if (buffer == nullptr)
        return 0;
    memset(buffer, 0, static_cast<size_t>(aitfiles[table].bytes));
    loadedmask &= ~(1 << table);
    if (!AIT_CheckSize(table, size, error, errorsize) || bytes == nullptr)
        return 0;
    memcpy(buffer, bytes, static_cast<size_t>(size));
    loadedmask |= 1 << table;
    return 1;
}

int AIT_LoadFile(int table)
{
    if (table < 0 || table >= AIT_TABLES)
        return 0;
    const AITFILESTRUCT &f = aitfiles[table];
    runsystemtasks(0);
    char error[AIT_ERRORBYTES];
    // Read into a scratch buffer one byte larger than the table, so that an
    // oversized file is seen as such and never written past the table.
    uint8_t bytes[1171 + 1];
    std::string path = INSTALL_DataPath(f.name);
    int size = fileexists(path.c_str()) ? filesize(path.c_str()) : 0;
    int result = 0;
    if (size <= 0 || size > f.bytes) {
        AIT_SetTable(table, nullptr, size, nullptr, 0);
        if (size <= 0)
            snprintf(error, sizeof error, "AIT_LoadFile - CANNOT LOAD FILE '%s'\n", f.name);
        else
            AIT_CheckSize(table, size, error, sizeof error);
        logmessage(&gamechannel, 0, "%s", error);
    } else if (loadfileadr(path.c_str(), bytes, f.bytes) == nullptr) {
        AIT_SetTable(table, nullptr, 0, nullptr, 0);
        logmessage(&gamechannel, 0, "AIT_LoadFile - CANNOT LOAD FILE '%s'\n", f.name);
    } else if (!(result = AIT_SetTable(table, bytes, size, error, sizeof error))) {
        logmessage(&gamechannel, 0, "%s", error);
    }
    runsystemtasks(0);
    return result;
}

void AIT_LoadTables(void)
{
    for (int table = 0; table < AIT_TABLES; table++)
        AIT_LoadFile(table);
}

int AIT_TablesLoaded(void)
{
    return loadedmask == (1 << AIT_TABLES) - 1;
}

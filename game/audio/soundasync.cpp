// The sound manager's background bank: the crowd's music clips and
// public-address announcements, loaded by the asynchronous reader while the
// game plays.
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "game/audio/sound.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/snd/snd.h"
#include "lib/sys/async.h"

namespace {

// The background-bank play definition, reset before every play.
SNDPLAYDEFSTRUCT asyncdefinition;

void dropheld(void)
{
    SOUNDMANAGERSTRUCT &m = soundmanager;
    // The bank goes before its memory, whatever this call's register flag.
    if (m.asyncbank != -1)
        SNDbankremove(m.asyncbank);
    m.asyncbank = -1;
    freemem(m.asyncblock);
    m.asyncblock = nullptr;
}

// The clip banks already named in the log: the crowd asks for the same
// clip again and again (every home batter's walk-up music), and a missing
// or damaged file is said once.
enum { TOLDBANKS = 32 };
char toldbanks[TOLDBANKS][32];
int toldcount;

void tellbank(const char *path, const char *what)
{
    const char *name = path;
    for (const char *p = path; *p != 0; p++)
        if (*p == '\\' || *p == '/')
            name = p + 1;
    for (int i = 0; i < toldcount; i++)
        if (strcasecmp(toldbanks[i], name) == 0)
            return;
    if (toldcount < TOLDBANKS)
        snprintf(toldbanks[toldcount++], sizeof toldbanks[0], "%.31s", name);
    logmessage(nullptr, 0, "SOUND_PollBankAsync - SOUND BANK '%s' %s\n", name, what);
}

} // namespace

int SOUND_LoadBankAsync(const char *name, int registerbank)
{
    SOUNDMANAGERSTRUCT &m = soundmanager;
    // Before the manager starts (or after it stops) no reader runs: no
    // clip can load.
    if (!m.started || m.asyncpending)
        return -1;
    if (name == nullptr || strlen(name) >= sizeof m.asyncname)
        return -1;
    m.asyncregister = registerbank;
    if (m.asyncblock != nullptr) {
        if (strcasecmp(name, m.asyncname) == 0)
            return 0;
        dropheld();
    }
    memset(m.asyncname, 0, sizeof m.asyncname);
    memcpy(m.asyncname, name, strlen(name));
    m.asyncrequest = asyncloadfile(name, 16);
    m.asyncpending = m.asyncrequest > 0;
    return m.asyncpending ? 0 : -1;
}

void SOUND_PollBankAsync(void)
{
    SOUNDMANAGERSTRUCT &m = soundmanager;
    if (!m.asyncpending)
        return;
    int state = asyncreadstate(m.asyncrequest);
    if (state == 0)
        return;
    m.asyncpending = 0;
    if (state < 0) {
        // A file that could not be read: nothing is held, the next load may
        // go ahead.
        getasyncreadstatus(m.asyncrequest);
        tellbank(m.asyncname, (std::string(filefault(m.asyncname)) + ": THE CLIP IS NOT PLAYED").c_str());
        m.asyncname[0] = 0;
        return;
    }
    m.asyncblock = getasyncreadblock(m.asyncrequest);
    if (m.asyncblock == nullptr) {
        tellbank(m.asyncname, "IS DAMAGED: THE CLIP IS NOT PLAYED");
        m.asyncname[0] = 0;
        return;
    }
    if (m.asyncregister) {
        int id = -1;
        int added = SOUND_AddBank(&id, m.asyncblock, blocksize(m.asyncblock));
        if (added >= 0)
            m.asyncbank = id;
        if (added >= 0 && SNDbankshort(id) > 0)
            tellbank(m.asyncname, "IS CUT SHORT: THE CLIP PLAYS ONLY WHAT IT HOLDS");
        else if (added < 0)
            tellbank(m.asyncname, "IS DAMAGED: THE CLIP IS NOT PLAYED");
    }
}

void *SOUND_GetAsyncBank(void)
{
    return soundmanager.asyncpending ? nullptr : soundmanager.asyncblock;
}

int SOUND_PlayAsyncBankPatch(int patch, int volume)
{
    SOUNDMANAGERSTRUCT &m = soundmanager;
    if (m.asyncpending)
        return 0;
    SNDplaysetdef(&asyncdefinition);
    asyncdefinition.bank = (int8_t)m.asyncbank;
    asyncdefinition.patch = patch;
    asyncdefinition.pan = 64;
    asyncdefinition.velocity = (int8_t)SOUND_Scale(SOUND_Volume(soundoptions.crowd), volume);
    return SNDplay(&asyncdefinition);
}

// The crowd's announcement echoes: the clip again, panned and quieter,
// through the same definition as the clip itself.
int SOUND_PlayAsyncBankEcho(int patch, int pan, int velocity)
{
    SOUNDMANAGERSTRUCT &m = soundmanager;
    if (m.asyncpending)
        return 0;
    asyncdefinition.bank = (int8_t)m.asyncbank;
    asyncdefinition.patch = patch;
    asyncdefinition.pan = (int8_t)pan;
    asyncdefinition.velocity = (int8_t)velocity;
    int handle = SNDplay(&asyncdefinition);
    asyncdefinition.pan = 64;
    return handle;
}

void SOUND_FreeAsyncBank(void)
{
    if (soundmanager.asyncpending)
        return;
    dropheld();
    soundmanager.asyncname[0] = 0;
}

int SOUND_MainBank(void)
{
    return soundmanager.mainbank;
}

// The sound manager's command table, its banks and its effects.
#include "game/audio/sound.h"

#include <cstdio>
#include <cstring>

#include "game/screens/screens.h"
#include "game/records/install.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/snd/snd.h"
#include "lib/sys/async.h"
#include "lib/sys/threads.h"
#include "lib/sys/timer.h"

// Turns numeric command codes into sound library calls. SOUND_Command looks a code up in a
// constant table, plays up to two patches from the main bank, then runs the entry's action. The
// actions share the soundmanager record: start resets it, loadbank fills in the main bank's id and
// memory, and unloadbank and shutdown clear them again. Effects, music, crowd and preview levels
// pass through SOUND_Scale with the matching soundoptions word. A session runs start, bank load,
// plays, bank unload, shutdown.
SOUNDOPTIONS soundoptions = {SOUND_DEFAULTVOLUME, SOUND_DEFAULTVOLUME, SOUND_DEFAULTVOLUME, SOUND_DEFAULTVOLUME};
SOUNDMANAGERSTRUCT soundmanager = {-1, nullptr, 0, nullptr, 0, 0, 0, 0, 0, 0, nullptr, {}, 0, -1, -1, 0, 0};

int SOUND_Scale(int32_t fraction, int n)
{
    // The product is widened to 64 bits so that a large fraction cannot overflow, and bit 15, the
    // half, is added back after the shift. At the default 0x9000, n = 56 gives 31.5 and returns
    // 32, while n = 127 gives 71.44 and returns 71.
    int64_t product = (int64_t)fraction * n;
    return (int)((product >> 16) + ((product >> 15) & 1));
}

int SOUND_PlayPatch(int bank, int patch, int volume)
{
    // The library's defaults go in first, so fields not set here keep sane values. Bank and volume
    // are narrowed to signed bytes, so a volume must stay within 127.
    SNDPLAYDEFSTRUCT d;
    SNDplaysetdef(&d);
    d.bank = (int8_t)bank;
    d.patch = patch;
    d.volume = (int8_t)volume;
    d.fxlevel = 0;
    return SNDplay(&d);
}

int SOUND_PlayEffect(int patch, int volume)
{
    return SOUND_PlayPatch(soundmanager.mainbank, patch, SOUND_Scale(soundoptions.effects, volume));
}

int SOUND_PlayEffectUnscaled(int patch, int volume)
{
    return SOUND_PlayPatch(soundmanager.mainbank, patch, volume);
}

int SOUND_AddBank(int *bankid, const void *image, int size)
{
    // The size test keeps memcmp inside the image. A null or shorter image goes on to SNDbankadd,
    // whose result is returned.
    if (image != nullptr && size >= 4 && memcmp(image, "BNKl", 4) != 0)
        return SND_ERR_TAG;
    return SNDbankadd(bankid, image, size);
}

int SOUND_SpeechOn(void)
{
    return commentaryavailable.load() != 0;
}

namespace {

void start(int buffersize)
{
    SOUNDMANAGERSTRUCT &m = soundmanager;
    // Wipes the whole record without freeing anything, so banks must be released before a restart.
    // Zero would read as a real bank or handle, hence the -1 values that follow.
    m = SOUNDMANAGERSTRUCT{};
    m.mainbank = -1;
    m.asyncbank = -1;
    m.previewhandle = -1;
    m.streambuffer = buffersize;
    SNDinit(-1, -1);
    m.menutrack = (int)(getticks() % 3);
    initasync(20, 8192, 0);
    m.asyncpending = 0;
    m.speechvoice = 0;
    m.started = 1;
}

void shutdown(void)
{
    SOUNDMANAGERSTRUCT &m = soundmanager;
    // The stream stops first, then a pending background load gets up to 1000 one-tick waits, with
    // SOUND_Update called to collect it, before the reader is removed.
    SOUND_StopStream();
    m.menumusic = 0;
    for (int i = 0; i < 1000 && m.asyncpending; i++) {
        sleepticks(1);
        SOUND_Update();
    }
    if (m.asyncpending)
        consoleprintf("Couldn't shut down async loader!!\n");
    delasync();
    m.asyncpending = 0;
    m.started = 0;
    // The library is shut down before the bank blocks are freed, so it never holds a bank whose
    // memory is gone.
    SNDrestore();
    // The library forgot every bank: so does the manager.
    if (m.mainblock != nullptr)
        freemem(m.mainblock);
    if (m.asyncblock != nullptr)
        freemem(m.asyncblock);
    m.mainblock = m.asyncblock = nullptr;
    m.mainbank = m.asyncbank = -1;
}

// Does not release a bank already held: unloadbank must run first, or the old id and block are
// overwritten. On failure both fields stay as they were.
void loadbank(int which)
{
    SOUNDMANAGERSTRUCT &m = soundmanager;
    const char *name = which == 1 ? "FRNT" : "BANK";
    char file[32];
    snprintf(file, sizeof file, "ZSND%s.GEN", name);
    std::string path = INSTALL_SfxPath(file);
    void *block = loadfile(path.c_str(), 0);
    // Without its bank the game plays on without those sounds; the banks
    // are loaded again for every game and menu, and said once.
    if (block == nullptr) {
        const char *fault = filefault(path.c_str());
        if (filenews("SOUND_Command", path.c_str(), fault))
            logmessage(nullptr, 0, "SOUND_Command - SOUND BANK '%s' %s: NO SOUNDS FROM IT\n", file, fault);
        return;
    }
    int size = blocksize(block);
    int id = -1;
    int result = SOUND_AddBank(&id, block, size);
    if (result < 0) {
        if (filenews("SOUND_Command", path.c_str(), "IS DAMAGED"))
            logmessage(nullptr, 0, "SOUND_Command - SOUND BANK '%s' IS DAMAGED (%d): NO SOUNDS FROM IT\n", file,
                       result);
        freemem(block);
        return;
    }
    if (filenews("SOUND_Command", path.c_str(), SNDbankshort(id) > 0 ? "IS CUT SHORT" : nullptr))
        logmessage(nullptr, 0, "SOUND_Command - SOUND BANK '%s' IS CUT SHORT: ITS SOUNDS PLAY ONLY WHAT IT HOLDS\n",
                   file);
    // From here the manager owns the block; unloadbank or shutdown frees it.
    m.mainbank = id;
    m.mainblock = block;
    if (result == 7) {
        // No patch lives in the file: keep its header and let the file go.
        int bytes = SNDbankheadersize(id);
        void *header = bytes > 0 ? reservememadr("bhdr", bytes, 0) : nullptr;
        // The header must be copied out before the file's block is freed. If no header memory is
        // obtained, the whole file stays as mainblock.
        if (header != nullptr) {
            SNDbankheadercopy(header, id);
            freemem(block);
            m.mainblock = header;
        }
    }
}

void unloadbank(void)
{
    SOUNDMANAGERSTRUCT &m = soundmanager;
    // Voices stop and the bank is removed before its memory is freed. The reset fields make a
    // second call harmless.
    SNDstopall();
    if (m.mainbank >= 0)
        SNDbankremove(m.mainbank);
    if (m.mainblock != nullptr)
        freemem(m.mainblock);
    m.mainbank = -1;
    m.mainblock = nullptr;
}

void musicvolume(void)
{
    SNDstreamvol(SOUND_Scale(soundoptions.music, 127));
}

void menustream(int argument)
{
    // Argument 3 picks the rotating track in menutrack; other values are stream ids themselves.
    SOUND_StartStream(argument == 3 ? soundmanager.menutrack : argument);
    if (soundmanager.streamsetup)
        musicvolume();
    soundmanager.menumusic = 1;
}

void crowdvolume(void)
{
    SNDcrowdvol(SOUND_Scale(soundoptions.crowd, 56));
}

// Lets the player hear the speech level. Over menu music it plays a patch, first fading out the
// previous preview so the two do not pile up; otherwise an open stream is itself set to that
// level.
void preview(void)
{
    SOUNDMANAGERSTRUCT &m = soundmanager;
    if (m.menumusic) {
        if (m.previewhandle >= 0)
            SNDrampvol(m.previewhandle, 5, SND_AUTO_STOP);
        m.previewhandle = SOUND_PlayPatch(m.mainbank, 20, SOUND_Scale(soundoptions.speech, 111));
    } else if (m.streamsetup) {
        SNDstreamvol(SOUND_Scale(soundoptions.speech, 111));
    }
}

// The effects of the table: up to two patches at a volume, then an action.
struct SOUNDCOMMANDSTRUCT {
    int code;
    int patch, second; // -1 none
    int volume;
    // Null when the patches are all the command does.
    void (*action)(int argument);
};

// Searched from the top and the first match wins, so each code should appear once.
const SOUNDCOMMANDSTRUCT commands[] = {
    {1, -1, -1, 0, [](int a) { start(a); }},
    {2, -1, -1, 0, [](int) { shutdown(); }},
    {3, -1, -1, 0, [](int a) { loadbank(a == 1 ? 1 : 0); }},
    {4, -1, -1, 0, [](int) { unloadbank(); }},
    {5, -1, -1, 0, [](int a) { SOUND_StartStream(a); }},
    {6, -1, -1, 0, [](int a) { SOUND_QueueSpeech(a); }},
    {7, -1, -1, 0, [](int) { SOUND_StopStream(); }},
    // The clicks and thuds of play.
    {100, 64, -1, 127, nullptr},
    {101, 64, -1, 127, nullptr},
    {102, 64, -1, 127, nullptr},
    // A code entered: the chime, and the crowd back at its level.
    {103, 65, -1, 127, [](int) { crowdvolume(); }},
    // The front end's cues.
    {1000, 5, -1, 64, nullptr},
    {1001, 11, 2, 127, nullptr},
    {1002, 15, -1, 127, nullptr},
    {1003, 2, -1, 127, nullptr},
    {1004, 12, -1, 127, nullptr},
    {1005, 12, -1, 127, nullptr},
    {1006, 17, -1, 127, nullptr},
    {1007, 15, -1, 127, nullptr},
    {1008, 16, -1, 127, nullptr},
    // Menu music and the volumes the options screens change.
    {1014, -1, -1, 0, menustream},
    {1015, -1, -1, 0,
     [](int) {
         SOUND_StopStream();
         // Steps 0, 1, 2 and back to 0, so the next menu stream started with argument 3 plays a
         // different track.
         soundmanager.menutrack = (soundmanager.menutrack + 1) % 3;
     }},
    {1018, -1, -1, 0,
     [](int) {
         if (soundmanager.streamsetup)
             musicvolume();
     }},
    {1019, -1, -1, 0, [](int) { preview(); }},
    {1021, -1, -1, 0, [](int) { crowdvolume(); }},
};

} // namespace

int SOUND_Command(int command, int argument, int, int)
{
    // The hook runs before the table, so it sees the manager as it was before the start or stop.
    if (command == 1 || command == 2)
        NETFE_SoundCommandHook(command, argument);
    for (const SOUNDCOMMANDSTRUCT &c : commands) {
        if (c.code != command)
            continue;
        // Patch 0 is a valid number, so only negative values mean none.
        if (c.patch >= 0)
            SOUND_PlayEffect(c.patch, c.volume);
        if (c.second >= 0)
            SOUND_PlayEffect(c.second, c.volume);
        if (c.action != nullptr)
            c.action(argument);
        // The result is 0 even if the action failed; after a bank load, check
        // soundmanager.mainbank instead.
        return 0;
    }
    return 0; // codes the game sends that play nothing
}

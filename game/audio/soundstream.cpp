// The sound manager's audio stream: menu music from the music folder, the
// announcer's speech archive, and the menu music's rotation.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/audio/sound.h"
#include "game/records/install.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/msg.h"
#include "lib/snd/cdstream.h"
#include "lib/snd/snd.h"
#include "lib/sys/systask.h"
#include "lib/sys/timer.h"

namespace {

enum { STREAMIDS = 44 };

// The stream table: the music files by id. A club's stadium music is named
// by the club's four-letter code ("ZSTF" + code + ".ASF").
const char *const streamnames[STREAMIDS] = {
    "zodds.asf", "zodds.asf", "zodds.asf", "placeholder",
    "zmenu06.asf", "zmenu07.asf", "placeholder", "zpbypdem.big",
    "ZSTFCL08.ASF", "zmenu01.asf", "ZSTFCL10.ASF", "ZSTFCL11.ASF",
    "ZSTFCL12.ASF", "ZSTFCL13.ASF", "ZSTFCL14.ASF", "ZSTFCL15.ASF",
    "ZSTFCL16.ASF", "ZSTFCL17.ASF", "zmenu01.asf", "zmenu01.asf",
    "ZSTFCL20.ASF", "ZSTFCL21.ASF", "ZSTFCL22.ASF", "ZSTFCL23.ASF",
    "ZSTFCL24.ASF", "ZSTFCL25.ASF", "ZSTFCL26.ASF", "ZSTFCL27.ASF",
    "ZSTFCL28.ASF", "ZSTFCL29.ASF", "zmenu01.asf", "zmenu01.asf",
    "ZSTFCL32.ASF", "ZSTFCL33.ASF", "ZSTFCL34.ASF", "ZSTFCL35.ASF",
    "ZSTFCL36.ASF", "ZSTFCL37.ASF", "ZSTFCL38.ASF", "zmenu01.asf",
    "ZSTFCL40.ASF", "ZSTFCL41.ASF", "zmenu01.asf", "zmenu01.asf",
};

std::string streampath(int id)
{
    if (id == SOUND_SPEECHSTREAM)
        return INSTALL_PbypPath(streamnames[SOUND_SPEECHSTREAM]);
    char path[INSTALL_BUILTMAX + 64];
    int n = snprintf(path, sizeof path, "%s\\%s", INSTALL_Directory(INSTALLKEY_MUSIC), streamnames[id]);
    // A name the stream's request record cannot hold is no file at all.
    if (n < 0 || n >= CDSTREAM_NAMEBYTES)
        return std::string();
    return path;
}

bool exists(const std::string &path)
{
    int handle = 0;
    if (path.empty() || !fileopen(path.c_str(), FILEMODE_READING, 0, &handle))
        return false;
    fileclose(handle);
    return true;
}

// Whether a stream file is whole: chunk after chunk ('SCHl', 'SCDl', ...,
// each a tag and a little-endian size that counts its own 8 bytes) to the
// file's last byte, the last one the 'SCEl' that ends every file. Only the
// chunks' headers are read.
bool streamwhole(const std::string &path)
{
    int handle = 0, size = 0;
    if (path.empty() || !fileopen(path.c_str(), FILEMODE_READING, 0, &handle))
        return false;
    bool whole = false;
    if (fileinfo(handle, nullptr, nullptr, &size)) {
        int at = 0;
        uint8_t header[8] = {};
        while (at + 8 <= size && fileseek(handle, at) && fileread(handle, header, 8) == 8) {
            uint32_t length = (uint32_t)header[4] | (uint32_t)header[5] << 8 | (uint32_t)header[6] << 16 |
                              (uint32_t)header[7] << 24;
            if (length < 8 || length > (uint32_t)(size - at))
                break;
            at += (int)length;
            if (at == size) {
                whole = memcmp(header, "SCEl", 4) == 0;
                break;
            }
        }
    }
    fileclose(handle);
    return whole;
}

} // namespace

const char *SOUND_StreamName(int id)
{
    return id >= 0 && id < STREAMIDS ? streamnames[id] : "";
}

void SOUND_StartStream(int id)
{
    SOUNDMANAGERSTRUCT &m = soundmanager;
    SOUND_StopStream();
    // Ids come from callers' tables: one outside this table opens nothing.
    if (id < 0 || id >= STREAMIDS)
        return;
    std::string path = streampath(id);
    if (id == SOUND_SPEECHSTREAM && !SOUND_SpeechOn())
        return;
    // The game goes on in silence without its music; the log says why. The
    // speech archive is many sections, which the announcer checks itself.
    // A track starts at every menu and every game: what is wrong with it
    // is said once, not at every start.
    if (!exists(path)) {
        const char *fault = filefault(path.c_str());
        if (filenews("SOUND_StartStream", path.c_str(), fault))
            logmessage(nullptr, 0, "SOUND_StartStream - STREAM '%s' %s\n", streamnames[id], fault);
        return;
    }
    bool damaged = id != SOUND_SPEECHSTREAM && !streamwhole(path);
    if (filenews("SOUND_StartStream", path.c_str(), damaged ? "IS DAMAGED" : nullptr))
        logmessage(nullptr, 0, "SOUND_StartStream - STREAM '%s' IS DAMAGED: IT STOPS WHERE IT WAS CUT\n",
                   streamnames[id]);
    int volume = id == SOUND_SPEECHSTREAM ? SOUND_Scale(SOUND_SPEECHSTREAMSHARE, SOUND_Scale(soundoptions.speech, 127))
                                    : SOUND_Scale(soundoptions.music, 127);
    setstreamblocks(32);
    m.stream = newcdstream(m.streambuffer, 2048, 0);
    if (m.stream == nullptr)
        return;
    SNDPLAYDEFSTRUCT d;
    SNDplaysetdef(&d);
    d.volume = (int8_t)volume;
    SNDstreamsetup(m.stream, &d);
    SNDstreamplay(path.c_str(), 0);
    m.streamsetup = 1;
}

// Fades the stream out and lets it go: whenever one is set up, so that a
// game without speech never keeps the music's reader running.
void SOUND_StopStream(void)
{
    SOUNDMANAGERSTRUCT &m = soundmanager;
    if (!m.streamsetup)
        return;
    SNDstreamautovol(75, 0);
    // The fade takes 75 server ticks (3/4 s); the wait ends when it has, or
    // after twice that when no server runs.
    uint32_t start = getticks();
    uint32_t limit = (uint32_t)(timerhz.load() > 0 ? timerhz.load() * 3 / 2 : 150);
    for (int waited = 0; SNDstreamgetvol() > 0 && getticks() - start < limit && waited < 1500; waited++) {
        runsystemtasks(0);
        // A thread that paces the clock (the virtual one) holds the server
        // still while it waits here: the fade cannot move, and a sleep
        // would only cost the machine's time (1.5 s at every change of
        // track or stream).
        if (!timerpacing())
            sleepms(1);
    }
    SNDstreamrestore();
    delstream(m.stream);
    m.stream = nullptr;
    m.streamsetup = 0;
}

void SOUND_StopStreamNow(void)
{
    SNDstreamstop();
}

void SOUND_QueueSpeech(int offset)
{
    if (!SOUND_SpeechOn() || offset == -1 || !soundmanager.streamsetup)
        return;
    SNDstreamplay(streampath(SOUND_SPEECHSTREAM).c_str(), offset);
}

int SOUND_StreamIdle(void)
{
    return SOUND_SpeechOn() && streamidle() && SNDstreamqueued() <= 1;
}

void SOUND_Update(void)
{
    SOUNDMANAGERSTRUCT &m = soundmanager;
    runsystemtasks(0);
    SOUND_PollBankAsync();
    if (!SOUND_SpeechOn() || !m.menumusic || !m.streamsetup)
        return;
    uint32_t now = getticks();
    if (m.nexttrack != 0 && now >= m.nexttrack) {
        // Command 1015 steps the track once more: the tracks come round in
        // the order 0, 2, 1.
        m.nexttrack = 0;
        m.menutrack = (m.menutrack + 1) % 3;
        SOUND_Command(1015, -1);
        SOUND_Command(1014, m.menutrack);
    } else if (m.nexttrack == 0 && SOUND_StreamIdle()) {
        m.nexttrack = now + (uint32_t)std::lround(timerhz.load() * 3.5);
    }
}

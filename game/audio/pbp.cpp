// The announcer's engine: the speech index, the phrase ring with its
// admission rule, the per-frame pump and the silence filler.
//
// An utterance is a run of phrases closed by a terminator. When it closes
// it must outrank everything waiting ahead of it and what is playing, or it
// is dropped whole: the commentary stays on the play that matters, and a
// late remark never talks over a better one.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "game/audio/pbp.h"
#include "game/audio/sound.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/snd/snd.h"

PBPQUEUESTRUCT pbpqueue;

namespace {

int managercommand(int command, int argument, int unused1, int unused2)
{
    return SOUND_Command(command, argument, unused1, unused2);
}

// Only the voice of the speech stream is ramped; the stream's kept volume
// stays, so the phrases after the next reset sound at the set level.
void fadestreamvoice(int ticks, int volume)
{
    int handle = SNDstreamvoice();
    if (handle >= 0)
        SNDrampvol(handle, ticks, volume);
}

} // namespace

const PBPSOUNDSTRUCT pbpsoundmanager = {managercommand, SOUND_StopStreamNow, SOUND_StreamIdle, SOUND_Update,
                                        fadestreamvoice};
PBPSOUNDSTRUCT pbpsound = pbpsoundmanager;

const char pbpeventnames[30][PBP_NAMEBYTES] = {
    "UNUSED",          "PostPitchSwing",   "PostPitchNonhit", "PostPitchScore",   "IntroBatterColor",
    "PostHit",         "BallUp",           "BallDown",        "DuringPlay",       "UmpCalls",
    "Collision",       "HomeRun",          "PostPlay",        "Outs",             "Score",
    "IntroBatter",     "PrePitch",         "MakingCatch",     "PostPlayExtended", "SuggestRelief",
    "Relieving",       "AfterInning",      "AnnounceStadium", "CrowdWeather1",    "CrowdWeather2",
    "StartGame",       "PostGame",         "High1",           "High2",            "undescribed",
};

namespace {

int speechon(void)
{
    return commentaryavailable.load() != 0;
}

int simulated(void)
{
    return gamestate.play.b[PLAY_SEASONSIM] != 0;
}

int next(int i)
{
    return (i + 1) % PBP_RING;
}

int previous(int i)
{
    return (i + PBP_RING - 1) % PBP_RING;
}

void copyname(char *to, const char *from)
{
    std::strncpy(to, from != nullptr ? from : "", PBP_NAMEBYTES - 1);
    to[PBP_NAMEBYTES - 1] = 0;
}

void clearevent(void)
{
    pbpqueue.currenttype = PBP_NOEVENT;
    pbpqueue.currentname[0] = 0;
}

void emptyring(void)
{
    pbpqueue.readindex = pbpqueue.writeindex = 0;
    pbpqueue.handed = 0;
    pbpqueue.silence = 0;
}

// The byte offset of a phrase in the archive: three big-endian bytes in
// units of 256. -1 when the index is too short to hold the id.
int lookup(int id)
{
    const PBPQUEUESTRUCT &q = pbpqueue;
    if (q.index == nullptr || id < 0 || 3 * id + 3 > q.indexbytes)
        return -1;
    const uint8_t *p = q.index + 3 * id;
    return (int)(((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8));
}

// What the speech archive holds where the index places a phrase.
enum SECTIONKIND {
    SECTION_WHOLE, // a section: 'SCHl' first, stream chunks, 'SCEl' last
    SECTION_PAST,  // past the archive's end
    SECTION_CUT,   // a section the archive's end cuts
    SECTION_NONE,  // anything else: the library would end the program on it
};

// The archive's chunk headers read through a window, so that walking the
// sections in the order of their offsets reads the file once.
struct ARCHIVEREADER {
    int handle;
    int size;
    int windowat;
    int windowbytes;
    uint8_t window[65536];
};
ARCHIVEREADER archive;

// The 8 bytes of a chunk header at a position inside the archive; false
// when they cannot be read.
bool chunkheader(ARCHIVEREADER &r, int at, uint8_t header[8])
{
    if (at < r.windowat || at + 8 > r.windowat + r.windowbytes) {
        int want = std::min((int)sizeof r.window, r.size - at);
        if (!fileseek(r.handle, at) || fileread(r.handle, r.window, want) != want)
            return false;
        r.windowat = at;
        r.windowbytes = want;
    }
    memcpy(header, r.window + (at - r.windowat), 8);
    return true;
}

// What the archive holds at a phrase's offset (one past 2 GB reads as a
// negative number: past any archive's end), and, inside the archive, where
// what was read there ends.
SECTIONKIND sectionat(ARCHIVEREADER &r, int at, int *end)
{
    if (at < 0 || at >= r.size)
        return SECTION_PAST;
    static const char tags[][5] = {"SCHl", "SCCl", "SCDl", "SCLl", "SCEl"};
    for (bool first = true;; first = false) {
        uint8_t header[8];
        *end = std::min(at + 8, r.size);
        if (at + 8 > r.size)
            return SECTION_CUT;
        if (!chunkheader(r, at, header))
            return SECTION_NONE;
        uint32_t length = (uint32_t)header[4] | (uint32_t)header[5] << 8 | (uint32_t)header[6] << 16 |
                          (uint32_t)header[7] << 24;
        bool known = false;
        for (const char *tag : tags)
            known |= memcmp(header, tag, 4) == 0;
        if (!known || (first && memcmp(header, "SCHl", 4) != 0) || length < 8)
            return SECTION_NONE;
        if (length > (uint32_t)(r.size - at)) {
            *end = r.size;
            return SECTION_CUT;
        }
        at += (int)length;
        *end = at;
        if (memcmp(header, "SCEl", 4) == 0)
            return SECTION_WHOLE;
    }
}

// The speech archive beside the index: missing, cut inside a phrase the
// index places in it, or holding no section where the index places one, is
// said in the log; the phrases it cannot give are not spoken. Where the
// index places phrases where the archive has no section (or past its end,
// when no section is cut there), either file may be the damaged one: both
// are named. Opening the stream plays the archive's first section: without
// a whole one at its start the archive is named and 0 returned, for no
// commentary at all.
int checkspeechfile(void)
{
    PBPQUEUESTRUCT &q = pbpqueue;
    const char *name = SOUND_StreamName(SOUND_SPEECHSTREAM);
    std::string path = INSTALL_PbypPath(name);
    int size = fileexists(path.c_str()) ? filesize(path.c_str()) : -1;
    if (size < 0) {
        logmessage(nullptr, 0, "PBP_Init - SPEECH FILE '%s' %s: NO COMMENTARY\n", name, filefault(path.c_str()));
        return 1;
    }
    int ids = std::min(q.indexbytes / 3, PBP_LASTPHRASE + 1);
    std::vector<std::pair<int, int>> order; // offset, id
    for (int id = 0; id < ids; id++)
        order.push_back({lookup(id), id});
    std::sort(order.begin(), order.end());
    q.sections = static_cast<uint8_t *>(reservememadr("pbpsect", (ids + 7) / 8 + 1, 0));
    if (q.sections == nullptr)
        return 1;
    memset(q.sections, 0, (size_t)(ids + 7) / 8 + 1);
    ARCHIVEREADER &r = archive;
    r.size = size;
    r.windowat = r.windowbytes = 0;
    if (!fileopen(path.c_str(), FILEMODE_READING, 0, &r.handle))
        r.size = 0;
    int walked = 0;
    bool opens = sectionat(r, 0, &walked) == SECTION_WHOLE;
    int count[4] = {}, lost = 0;
    walked = 0;
    uint32_t first = UINT32_MAX, last = 0;
    SECTIONKIND kind = SECTION_PAST;
    for (size_t i = 0; i < order.size(); i++) {
        int at = order[i].first, id = order[i].second;
        // Sections do not overlap: a place inside what the last one read is
        // no section, and no byte of the archive is read twice.
        if (i == 0 || at != order[i - 1].first)
            kind = at >= 0 && at < walked ? SECTION_NONE : sectionat(r, at, &walked);
        count[kind]++;
        if (kind == SECTION_WHOLE) {
            q.sections[id / 8] |= (uint8_t)(1 << (id % 8));
            continue;
        }
        lost++;
        first = std::min(first, (uint32_t)at);
        last = std::max(last, (uint32_t)at);
    }
    if (r.size > 0)
        fileclose(r.handle);
    if (!opens) {
        logmessage(nullptr, 0, "PBP_Init - SPEECH FILE '%s' IS DAMAGED (%d BYTES, NO SECTION AT 0): NO COMMENTARY\n",
                   name, size);
        return 0;
    }
    if (count[SECTION_NONE] > 0 || (count[SECTION_PAST] > 0 && count[SECTION_CUT] == 0))
        logmessage(nullptr, 0, "PBP_Init - SPEECH INDEX 'zpbypdem.off' OR FILE '%s' IS DAMAGED (%d OF ITS PHRASES AT "
                               "NO SECTION, THE FIRST AT %u): THEY ARE NOT SPOKEN\n",
                   name, lost, first);
    else if (lost > 0)
        logmessage(nullptr, 0, "PBP_Init - SPEECH FILE '%s' IS DAMAGED (%d BYTES, A PHRASE AT %u): PHRASES PAST ITS "
                               "END ARE NOT SPOKEN\n",
                   name, size, last);
    return 1;
}

// Admission of the utterance whose terminator was just written.
void admit(int terminator)
{
    PBPQUEUESTRUCT &q = pbpqueue;
    // The utterance starts after the nearest earlier terminator, or at the
    // read index when nothing closed waits ahead of it.
    int start = terminator;
    while (start != q.readindex && q.offsets[previous(start)] != -1)
        start = previous(start);
    if (start != q.readindex) {
        int most = 0;
        for (int i = q.readindex; i != start; i = next(i))
            if (q.types[i] > most)
                most = q.types[i];
        if (q.currenttype <= most || q.currenttype <= q.playingtype)
            q.writeindex = start;
    }
    clearevent();
}

} // namespace

void PBP_SetEventType(int type)
{
    pbpqueue.currenttype = type;
}

void PBP_SetEventName(const char *name)
{
    copyname(pbpqueue.currentname, name);
}

int PBP_ColorCommentPlaying(void)
{
    return !pbpsound.streamidle() && pbpqueue.playingtype == PBP_COLORTYPE ? 1 : 0;
}

void PBP_QueuePhrase(int id)
{
    PBPQUEUESTRUCT &q = pbpqueue;
    if (!speechon() || simulated() || q.index == nullptr || soundoptions.speech == 0)
        return;
    int value = -1;
    if (id != PBP_CLOSE) {
        // An index shorter than the phrase set serves the ids it holds.
        value = id <= PBP_LASTPHRASE ? lookup(id) : -1;
        if (value >= 0 && q.sections != nullptr && !(q.sections[id / 8] & (1 << (id % 8))))
            value = -1;
        if (value < 0) {
            q.badids++;
            return;
        }
    } else if (q.readindex == q.writeindex || q.offsets[previous(q.writeindex)] == -1) {
        return;
    }
    if (PBP_ColorCommentPlaying())
        return;
    // A full ring refuses the phrase; the last free entry is kept for the
    // terminator, so the utterance being built can still close.
    int free = PBP_RING - 1 - (q.writeindex - q.readindex + PBP_RING) % PBP_RING;
    if (free == 0 || (free == 1 && id != PBP_CLOSE)) {
        q.overflows++;
        return;
    }
    int at = q.writeindex;
    q.offsets[at] = value;
    q.types[at] = q.currenttype;
    copyname(q.names[at], q.currentname);
    q.writeindex = next(at);
    if (id == PBP_CLOSE)
        admit(at);
}

void PBP_Update(int ticks)
{
    PBPQUEUESTRUCT &q = pbpqueue;
    pbpsound.update();
    if (!speechon() || simulated() || q.index == nullptr)
        return;
    bool handed = false;
    if (q.readindex != q.writeindex && pbpsound.streamidle()) {
        while (q.readindex != q.writeindex && q.offsets[q.readindex] != -1) {
            int i = q.readindex;
            pbpsound.command(SOUNDCMD_QUEUESPEECH, q.offsets[i], -1, -1);
            copyname(q.playingname, q.names[i]);
            q.playingtype = q.types[i];
            q.handed++;
            q.readindex = next(i);
        }
        if (q.readindex != q.writeindex)
            q.readindex = next(q.readindex);
        handed = true;
    }
    if (!pbpsound.streamidle() || handed) {
        q.silence = 0;
        return;
    }
    if (q.handed > 0) {
        q.handed--;
        return;
    }
    q.silence += ticks;
    if (q.silence >= PBP_SILENCETICKS) {
        PBP_QueuePhrase(PBP_FILLER);
        q.silence = 0;
    }
}

void PBP_Init(void)
{
    PBPQUEUESTRUCT &q = pbpqueue;
    if (simulated() || !speechon())
        return;
    emptyring();
    if (q.index != nullptr) {
        freemem(const_cast<uint8_t *>(q.index));
        q.index = nullptr;
    }
    if (q.sections != nullptr) {
        freememadr(q.sections);
        q.sections = nullptr;
    }
    std::string path = INSTALL_PbypPath("zpbypdem.off");
    if (!fileexists(path.c_str())) {
        logmessage(nullptr, 0, "PBP_Init - SPEECH INDEX 'zpbypdem.off' %s: NO COMMENTARY\n", filefault(path.c_str()));
        commentaryavailable = 0;
        return;
    }
    q.index = static_cast<const uint8_t *>(loadfile(path.c_str(), 0));
    if (q.index == nullptr) {
        logmessage(nullptr, 0, "PBP_Init - SPEECH INDEX 'zpbypdem.off' %s: NO COMMENTARY\n", filefault(path.c_str()));
        commentaryavailable = 0;
        return;
    }
    q.indexbytes = memblocksize(q.index);
    // An index that stops before the last phrase id serves the ids it holds;
    // the builders' phrases past it go unspoken.
    if (q.indexbytes < 3 * (PBP_LASTPHRASE + 1))
        logmessage(nullptr, 0, "PBP_Init - SPEECH INDEX 'zpbypdem.off' IS DAMAGED (%d BYTES, PHRASES 0 TO %d): THE "
                               "OTHERS ARE NOT SPOKEN\n",
                   (int)q.indexbytes, (int)q.indexbytes / 3 - 1);
    if (!checkspeechfile()) {
        freemem(const_cast<uint8_t *>(q.index));
        q.index = nullptr;
        freememadr(q.sections);
        q.sections = nullptr;
        commentaryavailable = 0;
        return;
    }
    pbpsound.command(SOUNDCMD_OPENSTREAM, SOUND_SPEECHSTREAM, -1, -1);
    q.playingtype = 0;
    q.playingname[0] = 0;
    clearevent();
}

void PBP_Reset(void)
{
    PBPQUEUESTRUCT &q = pbpqueue;
    if (!speechon())
        return;
    emptyring();
    pbpsound.stopnow();
    q.playingtype = 0;
    q.playingname[0] = 0;
    clearevent();
}

void PBP_Shutdown(void)
{
    PBPQUEUESTRUCT &q = pbpqueue;
    if (!speechon() || simulated() || q.index == nullptr)
        return;
    pbpsound.command(SOUNDCMD_STOPSTREAM, -1, -1, -1);
    freemem(const_cast<uint8_t *>(q.index));
    q.index = nullptr;
    q.indexbytes = 0;
    if (q.sections != nullptr)
        freememadr(q.sections);
    q.sections = nullptr;
}

void PBP_FadeVoice(int ticks, int volume)
{
    if (speechon())
        pbpsound.fade(ticks, volume);
}

void PBP_Idle(void)
{
}

int PBP_GetEventType(void)
{
    return speechon() ? pbpqueue.currenttype : 0;
}

const char *PBP_GetEventName(void)
{
    return pbpqueue.currentname;
}

const char *PBP_GetPlayingEventName(void)
{
    return speechon() ? pbpqueue.playingname : nullptr;
}

int PBP_PhraseOffset(int id)
{
    if (!speechon() || id == PBP_CLOSE)
        return -1;
    return lookup(id);
}

int PBP_CloseUtterance(void)
{
    PBP_QueuePhrase(PBP_CLOSE);
    return 1;
}

int PBP_QueueFiller(void)
{
    PBP_QueuePhrase(PBP_FILLER);
    return 0;
}

// A speaking announcer for tests: speech on, an index that puts phrase id
// at byte 256 x id, a sound manager whose speech stream is always idle and
// that records every phrase handed to it with the event it belongs to, and
// a scripted generator when one is given.
#ifndef GAME_AUDIO_PBPTEST_H
#define GAME_AUDIO_PBPTEST_H

#include <string>
#include <vector>

#include "game/audio/pbp.h"
#include "game/audio/sound.h"
#include "game/records/install.h"

struct PBPHEARDSTRUCT {
    std::string name;        // the event name of the utterance
    int type;
    std::vector<int> ids;    // its phrases
};

struct PBPTESTSTRUCT {
    std::vector<uint8_t> index;
    std::vector<PBPHEARDSTRUCT> heard;
    std::vector<int> commands;   // every sound command code sent
    int idle = 1;
    int newframe = 0;
};
inline PBPTESTSTRUCT pbptest;

// The pump calls the manager's service first in every frame, and a frame
// hands over at most one utterance: so each frame's phrases are one.
inline void pbptestupdate(void)
{
    pbptest.newframe = 1;
}

inline int pbptestcommand(int command, int argument, int, int)
{
    pbptest.commands.push_back(command);
    if (command == SOUNDCMD_QUEUESPEECH) {
        if (pbptest.newframe || pbptest.heard.empty())
            pbptest.heard.push_back({pbpqueue.names[pbpqueue.readindex], pbpqueue.types[pbpqueue.readindex], {}});
        pbptest.newframe = 0;
        pbptest.heard.back().ids.push_back(argument / 256);
    }
    return 0;
}

inline void pbptestnothing(void)
{
}

inline int pbptestidle(void)
{
    return pbptest.idle;
}

inline void pbptestfade(int, int)
{
}

// Entries: every phrase id the engine takes, at least.
inline void PBPTEST_Start(int entries = PBP_LASTPHRASE + 1)
{
    pbptest = PBPTESTSTRUCT{};
    for (int id = 0; id < entries; id++) {
        pbptest.index.push_back((uint8_t)(id >> 16));
        pbptest.index.push_back((uint8_t)(id >> 8));
        pbptest.index.push_back((uint8_t)id);
    }
    commentaryavailable = 1;
    soundoptions.speech = SOUND_DEFAULTVOLUME;
    pbpsound = {pbptestcommand, pbptestnothing, pbptestidle, pbptestupdate, pbptestfade};
    pbpqueue = PBPQUEUESTRUCT{};
    pbpqueue.index = pbptest.index.data();
    pbpqueue.indexbytes = (int32_t)pbptest.index.size();
    PBP_Reset();
}

inline void PBPTEST_Stop(void)
{
    pbpqueue = PBPQUEUESTRUCT{};
    pbpsound = pbpsoundmanager;
    commentaryavailable = 0;
}

// Hands over everything waiting, one utterance a frame.
inline void PBPTEST_Pump(void)
{
    for (int i = 0; i < PBP_RING && pbpqueue.readindex != pbpqueue.writeindex; i++)
        PBP_Update(1);
}

// The utterances heard of one event name.
inline int PBPTEST_Heard(const char *name)
{
    int n = 0;
    for (const PBPHEARDSTRUCT &h : pbptest.heard)
        n += h.name == name;
    return n;
}

#endif

// Test support for the motion player: banks built around hand-made
// sequences with the kit's skeletons and models, attached as the game
// would use them.
#ifndef GAME_RENDER_MOTIONTEST_H
#define GAME_RENDER_MOTIONTEST_H

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/render/motion.h"
#include "game/render/parkless.h"
#include "game/records/gamestate.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "tools/datakit/motion.h"

// One key-frame block of a sequence with J joints: its length shift, event
// flag, root sample and every joint's angles set to `angle` (block 0
// absolute, later blocks deltas).
inline std::vector<int16_t> motionblock(int joints, int shift, bool event, int rx, int ry, int rz, int angle)
{
    std::vector<int16_t> b(3 * joints + 4, 0);
    b[0] = static_cast<int16_t>(rx);
    b[1] = static_cast<int16_t>(ry);
    b[2] = static_cast<int16_t>(rz);
    for (int i = 0; i < 3 * joints; i++)
        b[3 + i] = static_cast<int16_t>(angle);
    b.back() = static_cast<int16_t>(shift | (event ? 0x100 : 0));
    return b;
}

inline KITSEQUENCESTRUCT motionsequence(int joints, int rate, int flags, std::vector<std::vector<int16_t>> blocks,
                                        int totalx = 0, int totalz = 0)
{
    KITSEQUENCESTRUCT s;
    s.joints = joints;
    s.rate = rate;
    s.flags = flags;
    s.totalx = totalx;
    s.totalz = totalz;
    s.blocks = std::move(blocks);
    return s;
}

// The kit's 216 sequences with some replaced.
inline std::vector<KITSEQUENCESTRUCT> kitsequences(void)
{
    std::vector<KITSEQUENCESTRUCT> all;
    for (int n = 0; n < MOTION_MAINSEQUENCES; n++)
        all.push_back(KIT_MotionSequence(n, 0));
    return all;
}

// Builds and attaches a main bank (kept alive for the test).
inline void attachbank(const std::vector<KITSEQUENCESTRUCT> &sequences)
{
    static std::vector<uint8_t> bytes;
    bytes = KIT_BuildMotionBank(sequences);
    ASSERT_EQ(MOTION_AttachBank(bytes.data(), bytes.size()), 1);
}

// A fresh game state whose figures are set up on the given bank.
inline void motionsetup(const std::vector<KITSEQUENCESTRUCT> &sequences)
{
    memset(static_cast<void *>(&gamestate), 0, sizeof gamestate);
    attachbank(sequences);
    MOTION_InitActors();
}

// A folder holding the kit's motion banks, current while the object lives:
// where the game's motion set-up finds them with no install.dat read. The
// bank loads into the library's pools, which are made when missing.
class MOTIONKITFOLDER {
public:
    MOTIONKITFOLDER()
    {
        if (fatalhook != parklessfatal) {
            parklessprevious() = fatalhook;
            fatalhook = parklessfatal;
            hooked = true;
        }
        if (mempools[0] == nullptr)
            initmemsize(MEM_RAMSIZE);
        char here[4096];
        previous = getcwd(here, sizeof here) != nullptr ? here : "/";
        std::string pattern = (std::filesystem::temp_directory_path() / "lbmotionkitXXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back(0);
        if (mkdtemp(name.data()) == nullptr)
            return;
        root = name.data();
        if (KIT_WriteMotion(root))
            ok = chdir((root + "/data").c_str()) == 0;
    }
    ~MOTIONKITFOLDER()
    {
        if (hooked)
            fatalhook = parklessprevious();
        if (chdir(previous.c_str()) == 0 && !root.empty())
            std::filesystem::remove_all(root);
    }
    bool ok = false;

private:
    std::string root, previous;
    bool hooked = false;
};

#endif

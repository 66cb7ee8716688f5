// The data kit's motion banks: the main bank (skeletons, 216 sequences of
// invented key-frame poses, the ball, base, bat and figure models) in both
// drawing-path variants, and the pitchers' delivery banks.
#ifndef TOOLS_DATAKIT_MOTION_H
#define TOOLS_DATAKIT_MOTION_H

#include <cstdint>
#include <string>
#include <vector>

// Run-codes n samples as a key-frame block: zero runs, 4-bit, 8-bit and
// 16-bit runs of at most 64 samples.
std::vector<uint8_t> KIT_CodeKeys(const std::vector<int16_t> &samples);

// A sequence as the kit builds it, before coding: per key (block) its
// length shift, event flag, root sample and joint samples (block 0
// absolute, later blocks deltas).
struct KITSEQUENCESTRUCT {
    int joints;
    int rate;
    int flags;
    int totalx, totalz;
    std::vector<std::vector<int16_t>> blocks; // each 3 x joints + 4 samples
};
// The kit's sequence number n of the main bank, or of a pitcher bank
// (n = 0x8000 + index; bank picks the pitcher's variation).
KITSEQUENCESTRUCT KIT_MotionSequence(int n, int bank);

// The whole main bank file and a pitcher bank file of the kit.
std::vector<uint8_t> KIT_MotionBank(void);
std::vector<uint8_t> KIT_PitcherBank(int bank);
// Where a bank of the main bank's kind keeps its regions (offsets from the
// file start, each region running to the next, the quads to the end) and
// which of the kit's meshes each model record names (0 ball, 1 base, 2 bat,
// 3-6 players' figures near to far, 7-10 umpires', 11 the preview's figure). Only the meshes named
// are stored.
struct KITMOTIONLAYOUTSTRUCT {
    size_t skeletons, parents, bones, sequences, blocklists, keys, models, jointcounts, vertices, blendcounts,
        blendlists, triangles, quads;
    std::vector<int> modelmesh;
};
// The game's main bank, and the front end's player preview bank (the bat
// and three dresses of the nearest figure).
extern const KITMOTIONLAYOUTSTRUCT KIT_MAINMOTIONLAYOUT;
extern const KITMOTIONLAYOUTSTRUCT KIT_PREVIEWMOTIONLAYOUT;
// The same files around given sequences (216 for the main bank, 4 for the
// preview, 1 or 2 for a pitcher bank), with the kit's skeletons and models.
std::vector<uint8_t> KIT_BuildMotionBank(const std::vector<KITSEQUENCESTRUCT> &sequences,
                                         const KITMOTIONLAYOUTSTRUCT &layout = KIT_MAINMOTIONLAYOUT);
// The preview's batting loop: stance, swing and back, the bat in both
// hands (its knob in the glove hand, joint 8).
KITSEQUENCESTRUCT KIT_PreviewSwing(void);
// "fe99mot.mot": four sequences, 2 a swing, 3 a stance.
std::vector<uint8_t> KIT_PreviewMotionBank(void);
std::vector<uint8_t> KIT_BuildPitcherBank(const std::vector<KITSEQUENCESTRUCT> &sequences);

// Writes "gm99mot.mot", "gm99motx.mot", "fe99mot.mot" and the pitchers' banks into the
// data folder of root. 1, or 0 on failure.
int KIT_WriteMotion(const std::string &root);

#endif

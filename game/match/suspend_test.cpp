/*
 * Checks that a running game survives being built into an image and put back, and that a replay
 * survives the trip through a packed slot file. The game tests set the global game state and
 * settings, build an image, change the globals and restore, so that a value that comes back must
 * have come from the image. The replay tests attach a hand-made block, write or build from it,
 * then read it back or feed damaged copies to the slot reader. The current replay is a pair of
 * pointers into memory owned elsewhere, so it has to be detached before that memory is used no
 * more.
 */
#include <filesystem>
#include <functional>

#include "game/league/btree.h"
#include "game/league/savetest.h"
#include "game/present/present.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/suspend.h"

namespace {

// A replay block as the replay system keeps it: the 972-byte header and a
// ring of `capacity` bytes right after it, the ring word holding 972.
struct REPLAYFIXTURE {
    // Owns the header and ring; attached pointers go straight into it, so the fixture must outlive
    // their use.
    SAVEBYTES block;
    explicit REPLAYFIXTURE(uint32_t capacity, uint32_t used, uint32_t write)
        : block(REPLAY_HEADERBYTES + capacity)
    {
        // A running pattern in the header makes a shifted or partly copied header show up in a
        // byte compare; the words with a meaning are then written over it.
        for (size_t i = 0; i < REPLAY_HEADERBYTES; i++)
            block[i] = (uint8_t)(i * 7);
        // A nonzero ring word matters: the saved header must have 0 here, which proves the word
        // was cleared and not merely empty.
        put(REPLAY_RINGAT, REPLAY_HEADERBYTES);
        put(REPLAY_RINGSIZEAT, capacity);
        put(REPLAY_RINGUSEDAT, used);
        put(REPLAY_WRITEPOSITIONAT, write);
        put(REPLAY_READPOSITIONAT, 0);
        // Stored low byte first, this gives the bytes 0, 0, 1, 0, so it also replaces the pattern
        // in the three bytes after the frames-behind byte.
        put(REPLAY_FRAMESBEHINDAT, 1u << 16); // one frame, the newest shown
        // Run-coded frames are mostly small counts; the unused rest of the
        // ring still holds old bytes, and is saved all the same.
        for (uint32_t i = 0; i < capacity; i++)
            block[REPLAY_HEADERBYTES + i] = (uint8_t)(i % 9 == 0 ? i / 9 : 0);
    }
    // Writes a word low byte first whatever the host's byte order: 500 (0x1F4) becomes F4 01 00
    // 00.
    void put(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; i++)
            block[at + i] = (uint8_t)(v >> (8 * i));
    }
};

} // namespace

// The replay a test attached is let go with the test's folder.
class SuspendTest : public SaveFolderTest {
    void TearDown() override
    {
        // A fixture local to the test body is already destroyed by now, so the replay pointers are
        // dropped before the base class cleans up.
        REPLAY_Attach(nullptr, nullptr);
        SaveFolderTest::TearDown();
    }
};

TEST_F(SuspendTest, TheImageHoldsTheGameStateSettingsAndManagerState)
{
    gamestate.flowstate = FLOW_BALLINPLAY;
    gamestate.play.b[PLAY_CLUB + 0] = 12;
    gamesettings.gamelength = 2;
    uint8_t *image = (uint8_t *)SAVE_BuildGameImage("a long name");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(blocksize(image), SAVEIMAGE_BYTES);
    EXPECT_STREQ(blockname(image), "savegame");
    // The cast on the top byte keeps a value of 0x80 or more from being shifted into the sign bit
    // of an int.
    EXPECT_EQ(image[0] | image[1] << 8 | image[2] << 16 | (uint32_t)image[3] << 24, SAVEIMAGE_MAGIC);
    // The builder copies at most SAVEIMAGE_NAMEBYTES and adds no terminator, so the field is
    // compared as bytes, not as a string.
    EXPECT_EQ(memcmp(image + SAVEIMAGE_NAMEAT, "a long n", 8), 0);
    for (int at :
         {(int)SAVEIMAGE_DATABASEAT, (int)SAVEIMAGE_CODEBASEAT, SAVEIMAGE_GAMESTATEAT + GAMESTATE_REPLAYWORDAT})
        EXPECT_EQ(image[at] | image[at + 1] | image[at + 2] | image[at + 3], 0) << at;
    // The image keeps the settings in packed form, so the expected bytes come from packing the
    // live settings again, not from the struct's memory.
    SAVEBYTES settings(SETTINGS_BYTES);
    SETTINGS_Pack(&gamesettings, settings.data());
    EXPECT_EQ(memcmp(image + SAVEIMAGE_SETTINGSAT, settings.data(), SETTINGS_BYTES), 0);

    // Restore: the game state and settings come back, the game runs again,
    // and a resumed game is never linked.
    gamestate.flowstate = FLOW_GAMESTART;
    gamestate.play.b[PLAY_CLUB + 0] = 0;
    gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_QUIT;
    // Both link flags are raised so that their clearing at the end of the restore can be seen.
    gamestate.linkplay = 1;
    gamesettings.gamelength = 4;
    gamesettings.linkedgame = 1;
    SAVE_SetGameImage(image);
    ASSERT_EQ(SAVE_RestoreGameImage(image), 1);
    EXPECT_EQ(gamestate.flowstate, FLOW_BALLINPLAY);
    EXPECT_EQ(gamestate.play.b[PLAY_CLUB + 0], 12);
    EXPECT_EQ(gamesettings.gamelength, 2);
    // The restore sets this after copying the game state, so it holds whatever run state the image
    // was built with.
    EXPECT_EQ(gamestate.play.b[PLAY_RUNSTATE], RUNSTATE_RUNNING);
    EXPECT_EQ(gamestate.linkplay, 0);
    EXPECT_EQ(gamesettings.linkedgame, 0);
}

TEST_F(SuspendTest, AnImageWithTheWrongMagicIsRefusedUntouched)
{
    uint8_t *image = (uint8_t *)SAVE_BuildGameImage("game");
    SAVE_SetGameImage(image);
    // Flips one bit of the magic's top byte; the same XOR further down puts it back.
    image[3] ^= 0x40;
    gamestate.flowstate = FLOW_PREPITCH;
    gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_QUIT;
    gamesettings.gamelength = 3;
    // The whole state is copied byte for byte, so a single changed byte after a refused restore
    // fails the compare.
    GAMESTATESTRUCT before;
    memcpy(&before, &gamestate, sizeof before);
    GAMESETTINGSSTRUCT settings = gamesettings;
    EXPECT_EQ(SAVE_RestoreGameImage(image), 0);
    EXPECT_EQ(SAVE_RestoreGameImage(nullptr), 0);
    EXPECT_EQ(memcmp(&before, &gamestate, sizeof before), 0);
    EXPECT_EQ(memcmp(&settings, &gamesettings, sizeof settings), 0);
    // An unknown flow state is refused the same way.
    image[3] ^= 0x40;
    // The magic is right again here, so the refusal can come only from the 70 in the first byte of
    // the game-state block.
    image[SAVEIMAGE_GAMESTATEAT] = 70;
    EXPECT_EQ(SAVE_RestoreGameImage(image), 0);
    EXPECT_EQ(memcmp(&before, &gamestate, sizeof before), 0);
}

TEST_F(SuspendTest, AnUnpluggedControllerHandsItsSideToTheKeyboardOnlyWhenItPlays)
{
    // Controllers 1-7 are absent here (only the keyboard is present).
    const uint8_t N = CONTROLSIDE_NONE;
    // Entry 0 is the keyboard and 1 to 7 are the controllers, visited in rising order. In the
    // third row the keyboard starts on side 1, takes 0 from controller 1, 1 from controller 3 and
    // 0 from controller 7, so it ends on 0. In the second row the keyboard has no side, so
    // controller 1's side is simply lost.
    struct {
        const char *what;
        uint8_t before[8];
        uint8_t after[8];
    } cases[] = {
        {"keyboard plays: it takes the side", {0, 1, N, N, N, N, N, N}, {1, N, N, N, N, N, N, N}},
        {"keyboard idle: the side is dropped", {N, 1, N, N, N, N, N, N}, {N, N, N, N, N, N, N, N}},
        {"the last missing controller wins", {1, 0, N, 1, N, N, N, 0}, {0, N, N, N, N, N, N, N}},
        {"nobody plays", {N, N, N, N, N, N, N, N}, {N, N, N, N, N, N, N, N}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The sides are set before the image is built, so they reach the restore through the
        // image.
        memcpy(gamestate.play.b + PLAY_CONTROLSIDE, c.before, 8);
        uint8_t *image = (uint8_t *)SAVE_BuildGameImage("game");
        ASSERT_EQ(SAVE_RestoreGameImage(image), 1);
        EXPECT_EQ(memcmp(gamestate.play.b + PLAY_CONTROLSIDE, c.after, 8), 0);
        // Restoring copies out of the image and does not free it; the caller still owns it.
        freememadr(image);
    }
}

TEST_F(SuspendTest, ReplaySlotsRoundTripByteForByte)
{
    // Uses the largest ring the builder accepts, filled only to 60000 bytes, so the compares below
    // also cover the unused tail.
    REPLAYFIXTURE replay(REPLAY_RINGBYTES, 60000, 60000);
    REPLAY_Attach(replay.block.data(), replay.block.data() + REPLAY_HEADERBYTES);
    // A replay is saved from the pause menu of a running game.
    gamestate.flowstate = FLOW_WALKORHITBATTER;
    // The restore forces this run state, so starting from it keeps the second save equal to the
    // first.
    gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
    gamestate.play.b[PLAY_CONTROLSIDE] = 1;
    // A game's slots are bound to their devices and its actors carry bit
    // 24 of the status word, as every restore of a suspended game leaves
    // them.
    CONTROL_ResetSlots();
    // Set before the first save: a bit that appeared only on restore would make the second file
    // differ.
    for (ACTORSTRUCT &a : gamestate.actors)
        a.status |= 1u << 24;
    ASSERT_EQ(SAVE_WriteReplaySlot(0, "the catch"), SAVE_DONE);
    SAVEBYTES file = readbytes(slotpath(SAVEKIND_REPLAY, 0));
    EXPECT_EQ(btreesize(file.data(), (int)file.size()), SAVEREPLAY_RINGAT + REPLAY_RINGBYTES);
    EXPECT_EQ(SAVE_SlotFileValid(SAVEKIND_REPLAY, 0), 1);

    // Detaching and changing the flow state first means that what is found afterwards came from
    // the slot.
    REPLAY_Attach(nullptr, nullptr);
    gamestate.flowstate = FLOW_GAMESTART;
    ASSERT_EQ(SAVE_ReadReplaySlot(0), SAVE_DONE);
    uint8_t *loaded = (uint8_t *)SAVE_GetReplayBuffer();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(blocksize(loaded), SAVEREPLAY_RINGAT + REPLAY_RINGBYTES);
    // The builder leaves 0 in this first word, so the version found here was added on the way
    // through the slot.
    EXPECT_EQ(get32(SAVEBYTES(loaded, loaded + 4), 0), (uint32_t)SAVEREPLAY_VERSION);
    // The header and the whole ring, as the block held them.
    EXPECT_EQ(memcmp(loaded + SAVEREPLAY_HEADERAT, replay.block.data(), REPLAY_RINGAT), 0);
    EXPECT_EQ(memcmp(loaded + SAVEREPLAY_RINGAT, replay.block.data() + REPLAY_HEADERBYTES, REPLAY_RINGBYTES), 0);

    // Watching it attaches the header and the ring inside the image, and
    // restores the game it belongs to. The ring's address is never stored.
    ASSERT_EQ(SAVE_RestoreReplayImage(loaded), 1);
    // The replay now points into the loaded buffer, not at a copy, so that buffer must stay in
    // place while the replay is attached.
    EXPECT_EQ(REPLAY_GetBlock(), loaded + SAVEREPLAY_HEADERAT);
    EXPECT_EQ(REPLAY_GetRing(), loaded + SAVEREPLAY_RINGAT);
    EXPECT_EQ(get32(SAVEBYTES(loaded, loaded + SAVEREPLAY_RINGAT), SAVEREPLAY_HEADERAT + REPLAY_RINGAT), 0u);
    EXPECT_EQ(gamestate.flowstate, FLOW_WALKORHITBATTER);

    // Saved again from there: the same file.
    ASSERT_EQ(SAVE_WriteReplaySlot(1, "again"), SAVE_DONE);
    // The two saves were given different names, so equal files also show that the name makes no
    // difference to the bytes.
    EXPECT_EQ(readbytes(slotpath(SAVEKIND_REPLAY, 1)), file);
}

TEST_F(SuspendTest, AReplayImageHoldsExactlyTheRingCapacity)
{
    // A ring far below the limit, with 20 of its 500 bytes used: the image size must follow the
    // capacity, not the used count or the maximum.
    REPLAYFIXTURE replay(500, 20, 20);
    REPLAY_Attach(replay.block.data(), replay.block.data() + REPLAY_HEADERBYTES);
    int size = 0;
    uint8_t *image = (uint8_t *)SAVE_BuildReplayImage("r", &size);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(size, SAVEREPLAY_RINGAT + 500);
    EXPECT_EQ(blocksize(image), size);
    EXPECT_STREQ(blockname(image), "savereplay");
    EXPECT_EQ(memcmp(image + SAVEREPLAY_RINGAT, replay.block.data() + REPLAY_HEADERBYTES, 500), 0);
    freememadr(image);
    REPLAY_Attach(nullptr, nullptr);
    EXPECT_EQ(SAVE_BuildReplayImage("r", &size), nullptr);
    // With no replay attached the builder returns null, and the slot writer reports that as
    // SAVE_EMEMORY, the same code as for a lack of memory.
    EXPECT_EQ(SAVE_WriteReplaySlot(0, "none"), SAVE_EMEMORY);
}

TEST_F(SuspendTest, ReplayFilesAreCheckedWhole)
{
    // Capacity 3000, used 2000 and write position 1500 all differ, so each limit below can be
    // passed by itself: 3001 used, write at 3000, read at 2001.
    REPLAYFIXTURE replay(3000, 2000, 1500);
    REPLAY_Attach(replay.block.data(), replay.block.data() + REPLAY_HEADERBYTES);
    ASSERT_EQ(SAVE_WriteReplaySlot(0, "r"), SAVE_DONE);
    uint8_t *image = (uint8_t *)SAVE_BuildReplayImage("r", nullptr);
    ASSERT_NE(image, nullptr);
    const int size = SAVEREPLAY_RINGAT + 3000;
    SAVEBYTES good(image, image + size);
    freememadr(image);
    // The builder leaves the version word 0; without this every damaged copy would be open to
    // refusal for its version instead of its own fault.
    put32(good, 0, SAVEREPLAY_VERSION);

    // Packs into a buffer of the worst-case size, then trims it to the length the encoder returns.
    auto packed = [](const SAVEBYTES &b) {
        SAVEBYTES out(btreepackbound((int)b.size()));
        out.resize(btreeencode(b.data(), (int)b.size(), out.data(), (int)out.size(), nullptr));
        return out;
    };
    const size_t h = SAVEREPLAY_HEADERAT;
    struct {
        const char *what;
        std::function<void(SAVEBYTES &)> patch;
        int expected;
    } cases[] = {
        {"version", [](SAVEBYTES &b) { put32(b, 0, 513); }, SAVE_EVERSION},
        {"ring larger than a replay block's",
         [&](SAVEBYTES &b) {
             // The size word and the image grow together, so they still agree and only the ring
             // limit is broken.
             put32(b, h + REPLAY_RINGSIZEAT, REPLAY_RINGBYTES + 1);
             b.resize(SAVEREPLAY_RINGAT + REPLAY_RINGBYTES + 1);
         },
         SAVE_EBAD},
        {"ring size not the image's", [&](SAVEBYTES &b) { put32(b, h + REPLAY_RINGSIZEAT, 2999); }, SAVE_EBAD},
        {"image cut before the ring", [](SAVEBYTES &b) { b.resize(SAVEREPLAY_RINGAT - 1); }, SAVE_EBAD},
        {"used beyond the ring", [&](SAVEBYTES &b) { put32(b, h + REPLAY_RINGUSEDAT, 3001); }, SAVE_EBAD},
        {"write position at the end", [&](SAVEBYTES &b) { put32(b, h + REPLAY_WRITEPOSITIONAT, 3000); }, SAVE_EBAD},
        {"read position beyond the used bytes", [&](SAVEBYTES &b) { put32(b, h + REPLAY_READPOSITIONAT, 2001); },
         SAVE_EBAD},
        {"shown frame behind the oldest",
         [&](SAVEBYTES &b) {
             // With 3 frames kept, a shown frame 4 behind the newest would lie before the oldest
             // one.
             b[h + REPLAY_FRAMECOUNTAT] = 3;
             b[h + REPLAY_FRAMESBEHINDAT] = 4;
         },
         SAVE_EBAD},
        {"no frame, not even the base snapshot",
         [&](SAVEBYTES &b) {
             b[h + REPLAY_FRAMECOUNTAT] = 0;
             b[h + REPLAY_FRAMESBEHINDAT] = 0;
         },
         SAVE_EBAD},
        {"game image magic", [](SAVEBYTES &b) { b[SAVEREPLAY_IMAGEAT] ^= 1; }, SAVE_EBAD},
        {"game image flow state", [](SAVEBYTES &b) { b[(size_t)SAVEREPLAY_IMAGEAT + SAVEIMAGE_GAMESTATEAT] = 99; },
         SAVE_EBAD},
    };
    void *held = SAVE_GetReplayBuffer();
    ASSERT_EQ(held, nullptr);
    ASSERT_EQ(SAVE_ReadReplaySlot(0), SAVE_DONE);
    // A good replay is held from here on; a refused read must leave this same buffer in place, not
    // free or replace it.
    held = SAVE_GetReplayBuffer();
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the good image for every case, so damages do not add up.
        SAVEBYTES bad = good;
        c.patch(bad);
        writebytes(slotpath(SAVEKIND_REPLAY, 2), packed(bad));
        EXPECT_EQ(SAVE_ReadReplaySlot(2), c.expected);
        EXPECT_EQ(SAVE_GetReplayBuffer(), held);
    }

    // Streams that do not unpack: cut, or a size the header does not keep.
    SAVEBYTES stream = packed(good);
    // 9 bytes is just long enough to be taken for a stream, so it is refused as bad, while the
    // 8-byte file below counts as no file. The last cut loses a single byte.
    for (size_t cut : {(size_t)9, (size_t)40, stream.size() / 2, stream.size() - 1}) {
        SCOPED_TRACE(cut);
        writebytes(slotpath(SAVEKIND_REPLAY, 3), SAVEBYTES(stream.begin(), stream.begin() + (long)cut));
        EXPECT_EQ(SAVE_ReadReplaySlot(3), SAVE_EBAD);
        EXPECT_EQ(SAVE_GetReplayBuffer(), held);
    }
    // A deleted slot's stub and anything shorter than a stream: no replay.
    EXPECT_EQ(SAVE_DeleteGameSlot(SAVEKIND_REPLAY, 4), SAVE_DONE);
    EXPECT_EQ(SAVE_SlotFileValid(SAVEKIND_REPLAY, 4), 0);
    EXPECT_EQ(SAVE_ReadReplaySlot(4), SAVE_ENOFILE);
    writebytes(slotpath(SAVEKIND_REPLAY, 5), SAVEBYTES(stream.begin(), stream.begin() + 8));
    EXPECT_EQ(SAVE_SlotFileValid(SAVEKIND_REPLAY, 5), 0);
    EXPECT_EQ(SAVE_ReadReplaySlot(5), SAVE_ENOFILE);
    // Slot 6 was never written, and it gives the same answer as the deleted and the too short one.
    EXPECT_EQ(SAVE_ReadReplaySlot(6), SAVE_ENOFILE);
    EXPECT_EQ(SAVE_GetReplayBuffer(), held);
}

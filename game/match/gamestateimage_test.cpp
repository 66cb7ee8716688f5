// The game-state block's stored image: its layout, the round trip through
// a suspended game, and the images a restore refuses.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "game/league/save.h"
#include "game/league/settings.h"
#include "game/present/emanager.h"
#include "game/render/motiontest.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/game.h"
#include "game/records/gamelog.h"
#include "game/records/gamelogtest.h"
#include "game/records/gamestate.h"
#include "game/match/gamestateimage.h"
#include "game/match/suspend.h"
#include "game/sim/pitching.h"
#include "lib/cmn/mem.h"

namespace {

typedef std::vector<uint8_t> IMAGE;

void put32(IMAGE &image, int at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        image[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

int actorat(int i)
{
    return GAMESTATEIMAGE_ACTORS + GAMESTATEIMAGE_ACTORBYTES * i;
}

int slotat(int s)
{
    return GAMESTATEIMAGE_SLOTS + GAMESTATEIMAGE_SLOTBYTES * s;
}

// The figure records that begin with a motion state, and its callback word.
std::vector<int> motionrecords(void)
{
    std::vector<int> at;
    for (int i = 0; i < GAME_ACTORS; i++)
        at.push_back(actorat(i));
    for (int i = 0; i < GAME_UMPIRES; i++)
        at.push_back(15116 + 160 * i);
    for (int i = 0; i < GAME_EXTRAS; i++)
        at.push_back(15756 + 160 * i);
    return at;
}

IMAGE store(void)
{
    IMAGE image(GAMESTATE_IMAGEBYTES);
    GAMESTATE_StoreImage(image.data());
    return image;
}

// Random bytes in every field, with each reference, callback and count put
// back in its range, and what a restore sets again already so: a stored
// image as a game could have left it.
IMAGE randomimage(uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> coverage(GAMESTATE_IMAGEBYTES);
    GAMESTATE_ImageCoverage(coverage.data());
    IMAGE image(GAMESTATE_IMAGEBYTES);
    for (int i = 0; i < GAMESTATE_IMAGEBYTES; i++)
        image[i] = coverage[i] ? static_cast<uint8_t>(random()) : 0;
    put32(image, 0, random() % 53);
    for (int at = 12; at < 100; at += 4)
        put32(image, at, random() % (GAME_ACTORS + 1));
    for (int at = 108; at < 160; at += 4)
        put32(image, at, random() % (GAME_ACTORS + 1));
    for (int at : {524, 528})
        put32(image, at, random() % (GAME_ACTORS + 1));
    put32(image, 160, random() % (GAME_UMPIRES + 1));
    put32(image, 204, random() % (GAME_ACTORS + 1));
    for (int at = 500; at < 520; at += 4)
        put32(image, at, random() % (GAME_ACTORS + 1));
    for (int at : motionrecords())
        put32(image, at + 40, random() % (GAMESTATE_CALLBACKCOUNT + 1));
    for (int i = 0; i < GAME_ACTORS; i++) {
        image[actorat(i) + GAMESTATEIMAGE_ACTORCONTROL] = 0;
        image[actorat(i) + 155] |= 1; // bit 24 of the status word
        image[actorat(i) + 706] = 0; // the appearance byte: a restore keeps this run's
    }
    for (int s = 0; s < GAME_CONTROLSLOTS; s++)
        put32(image, slotat(s), 0);
    // Slot 2 drives actor 13, slot 6 actor 4.
    put32(image, slotat(2), 14);
    image[actorat(13) + GAMESTATEIMAGE_ACTORCONTROL] = 3;
    put32(image, slotat(6), 5);
    image[actorat(4) + GAMESTATEIMAGE_ACTORCONTROL] = 7;
    for (int n = 0; n < 2 * STATS_SIDESLOTS; n++)
        image[111132 + 32 * n + 31] = 0;
    // The pitch clock's waits: ticks still to wait, no more than it waits.
    put32(image, 748, random() % (PITCHCLOCK_LONGESTWAIT + 1));
    put32(image, 752, random() % (PITCHCLOCK_LONGESTWAIT + 1));
    image[GAMESTATEIMAGE_PLAYSTATE] = static_cast<uint8_t>(random() % 35);
    image[GAMESTATEIMAGE_PLAYSTATE + 1] = static_cast<uint8_t>(random() % 35);
    int used = static_cast<int>(random() % (GAMELOG_BYTES + 1));
    image[GAMESTATEIMAGE_LOG + 4096] = static_cast<uint8_t>(used);
    image[GAMESTATEIMAGE_LOG + 4097] = static_cast<uint8_t>(used >> 8);
    for (int at : {4098, 4102, 4104}) {
        int v = used > 0 ? static_cast<int>(random() % used) : 0;
        image[GAMESTATEIMAGE_LOG + at] = static_cast<uint8_t>(v);
        image[GAMESTATEIMAGE_LOG + at + 1] = static_cast<uint8_t>(v >> 8);
    }
    return image;
}

struct GameStateImage : ::testing::Test {
    MOTIONKITFOLDER motionkit; // the game's reset loads the motion bank
    void SetUp() override
    {
        gamestate = GAMESTATESTRUCT{};
        gameticks.ticksrun = 0;
    }
};

// No byte of the image is stored by two fields, and every field lies
// inside it.
TEST_F(GameStateImage, FieldsDoNotOverlap)
{
    std::vector<uint8_t> coverage(GAMESTATE_IMAGEBYTES);
    GAMESTATE_ImageCoverage(coverage.data());
    int stored = 0;
    for (int i = 0; i < GAMESTATE_IMAGEBYTES; i++) {
        ASSERT_LE(coverage[i], 1) << "byte " << i;
        stored += coverage[i];
    }
    // The set-up tables alone fill most of the block.
    EXPECT_GT(stored, 100000);
    EXPECT_EQ(coverage[0], 1);
    EXPECT_EQ(coverage[GAMESTATEIMAGE_FLOWSTATE], 1);
    EXPECT_EQ(coverage[GAMESTATEIMAGE_LOG + 4105], 1);
}

TEST_F(GameStateImage, RoundTripsByteForByte)
{
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        IMAGE image = randomimage(seed);
        ASSERT_EQ(GAMESTATE_CheckImage(image.data()), 1) << seed;
        GAMESTATE_RestoreImage(image.data(), 1);
        EXPECT_EQ(store(), image) << seed;
    }
}

// Every field of the game-state block must come back from its image: a
// field missing from the image's table (gamestateimage.cpp) would be lost
// when a game is suspended and resumed. The block is filled with a pattern,
// stored, filled with the pattern's complement and restored; every byte
// must hold the pattern again, except the compiler's padding and the
// fields named in unsavedfields with the reason.
struct UNSAVEDFIELD {
    size_t at, size;
    const char *why;
};

template <class T> UNSAVEDFIELD unsaved(const T &field, const char *why)
{
    return {static_cast<size_t>(reinterpret_cast<const uint8_t *>(&field) - reinterpret_cast<const uint8_t *>(&gamestate)),
            sizeof field, why};
}

[[maybe_unused]] std::vector<UNSAVEDFIELD> unsavedfields(void)
{
    GAMESTATESTRUCT &g = gamestate;
    const char *const POINTER = "a pointer: stored as an index or id (RoundTripsByteForByte covers it)";
    const char *const LINK = "rebuilt on restore from this run's records";
    const char *const RUN = "belongs to this run: cleared on restore";
    const char *const POSE = "the pose cache, rebuilt by the first pose after a restore";
    const char *const AIM = "the look-at's last call, alike in every run";
    const char *const PITCH = "a pitch's own, set at its release: no pitch is in flight in a suspended game";
    const char *const LOOKS = "stored, but this run's: its start sets up the art set and the mark to paint";
    const char *const BOX = "the box score's order of the pitchers: kept out of the image, whose layout the saved "
                            "games share; a resumed game's list begins at its resumption";
    std::vector<UNSAVEDFIELD> list = {
        unsaved(g.handler, POINTER),     unsaved(g.fielding, POINTER),   unsaved(g.batting, POINTER),
        unsaved(g.holder, POINTER),      unsaved(g.pitcher, POINTER),    unsaved(g.runners, POINTER),
        unsaved(g.batter, POINTER),      unsaved(g.ondeck, POINTER),     unsaved(g.expected, POINTER),
        unsaved(g.receiver, POINTER),    unsaved(g.catcher, POINTER),    unsaved(g.firstbase, POINTER),
        unsaved(g.secondbase, POINTER),  unsaved(g.thirdbase, POINTER),  unsaved(g.shortstop, POINTER),
        unsaved(g.leftfield, POINTER),   unsaved(g.centrefield, POINTER), unsaved(g.rightfield, POINTER),
        unsaved(g.thrower, POINTER),     unsaved(g.nextbatter, POINTER), unsaved(g.lastholder, POINTER),
        unsaved(g.lastthrower, POINTER), unsaved(g.nearest, POINTER),    unsaved(g.previousbatter, POINTER),
        unsaved(g.umpire, POINTER),      unsaved(g.simprogress, RUN),    unsaved(g.playhook, RUN),
        unsaved(g.coverers, POINTER),    unsaved(g.designated, POINTER), unsaved(g.chaser, POINTER),
        unsaved(g.secondman, POINTER),   unsaved(g.pitchersin, BOX),
    };
    auto motion = [&](MOTIONSTATESTRUCT &m) {
        list.push_back(unsaved(m.actor, LINK));
        list.push_back(unsaved(m.umpire, LINK));
        list.push_back(unsaved(m.extra, LINK));
        list.push_back(unsaved(m.callback, POINTER));
        // The pose cache: a restore sets the posed sequence and frame to -1
        // and the joints dirty, so the first pose after it rebuilds these.
        list.push_back(unsaved(m.posedSequence, POSE));
        list.push_back(unsaved(m.posedFrame, POSE));
        list.push_back(unsaved(m.jointsDirty, POSE));
        list.push_back(unsaved(m.jointsFacing, POSE));
        list.push_back(unsaved(m.jointsPosition, POSE));
        list.push_back(unsaved(m.interpState, POSE));
        list.push_back(unsaved(m.frameTotal, POSE));
        list.push_back(unsaved(m.blockIndex, POSE));
        list.push_back(unsaved(m.stepCount, POSE));
        list.push_back(unsaved(m.stepLast, POSE));
        list.push_back(unsaved(m.angleSteps, POSE));
        list.push_back(unsaved(m.rootStep, POSE));
        list.push_back(unsaved(m.nextKey, POSE));
        list.push_back(unsaved(m.nextRoot, POSE));
        list.push_back(unsaved(m.decodedFrame, POSE));
        list.push_back(unsaved(m.accumX, POSE));
        list.push_back(unsaved(m.accumZ, POSE));
        list.push_back(unsaved(m.stepX, POSE));
        list.push_back(unsaved(m.stepZ, POSE));
        list.push_back(unsaved(m.pendingEvent, POSE));
        // The look-at's last call and the head angles it set: the same
        // call sets the same angles in any run, so whatever a restore
        // leaves there stays true.
        list.push_back(unsaved(m.lookMemo, AIM));
        list.push_back(unsaved(m.lookGiven, AIM));
        list.push_back(unsaved(m.lookYaw, AIM));
        list.push_back(unsaved(m.lookPitch, AIM));
        list.push_back(unsaved(m.skeleton, LINK));
        list.push_back(unsaved(m.angles, LINK));
        list.push_back(unsaved(m.jointPositions, LINK));
        list.push_back(unsaved(m.renderRecords, LINK));
        list.push_back(unsaved(m.jointMatrices, LINK));
    };
    list.push_back(unsaved(g.ball.pitchBreak, PITCH));
    for (ACTORSTRUCT &a : g.actors) {
        motion(a.motion);
        list.push_back(unsaved(a.card, LINK));
        list.push_back(unsaved(a.appearance, LOOKS));
        list.push_back(unsaved(a.control, POINTER));
    }
    for (UMPIRESTRUCT &u : g.umpires)
        motion(u.motion);
    for (EXTRAACTORSTRUCT &e : g.extras)
        motion(e.motion);
    for (CONTROLSLOTSTRUCT &c : g.slots) {
        list.push_back(unsaved(c.actor, POINTER));
        list.push_back(unsaved(c.actiontable, LINK));
    }
    return list;
}

// The block's members by name, so that a lost byte is named by its member
// and the padding between members is known (a gap wider than any member's
// alignment is a member missing from this list).
struct BLOCKMEMBER {
    const char *name;
    size_t at, size;
    void (*clearpadding)(void); // clears the padding inside the member
};
#define MEMBER(m) {#m, offsetof(GAMESTATESTRUCT, m), sizeof gamestate.m, [] { __builtin_clear_padding(&gamestate.m); }},
#define BLOCKMEMBERS \
    MEMBER(handler) MEMBER(fielding) MEMBER(batting) MEMBER(holder) MEMBER(pitcher) MEMBER(actors) \
    MEMBER(umpires) MEMBER(extras) MEMBER(ball) MEMBER(park) MEMBER(derbymode) MEMBER(scenevariant) \
    MEMBER(flowstate) MEMBER(linkplay) MEMBER(uniform) MEMBER(windspeed) MEMBER(windheading) MEMBER(play) MEMBER(cards) MEMBER(ratings) MEMBER(stats) \
    MEMBER(battingorder) MEMBER(orderslots) MEMBER(positionslots) MEMBER(currentday) MEMBER(restdays) \
    MEMBER(runs) MEMBER(hits) MEMBER(errors) MEMBER(homeruns) MEMBER(runners) MEMBER(batter) MEMBER(ondeck) \
    MEMBER(names) MEMBER(photos) MEMBER(decisionflags) MEMBER(derbysetup) MEMBER(derbyresults) MEMBER(othergames) MEMBER(expected) MEMBER(receiver) \
    MEMBER(fieldpoints) MEMBER(plans) MEMBER(pitcherhold) MEMBER(simprogress) MEMBER(playhook) MEMBER(catcher) \
    MEMBER(firstbase) MEMBER(secondbase) MEMBER(thirdbase) MEMBER(shortstop) MEMBER(leftfield) \
    MEMBER(centrefield) MEMBER(rightfield) MEMBER(thrower) MEMBER(nextbatter) MEMBER(lastholder) \
    MEMBER(lastthrower) MEMBER(nearest) MEMBER(previousbatter) MEMBER(umpire) MEMBER(slots) \
    MEMBER(positionwords) MEMBER(firstslot) MEMBER(hiddenaction) MEMBER(hiddenused) MEMBER(previousnote) \
    MEMBER(statetimer) MEMBER(playballdelay) MEMBER(steplength) MEMBER(momentum) MEMBER(pickofftimes) \
    MEMBER(log) MEMBER(playruns) MEMBER(playouterror) MEMBER(outsbeforeplay) MEMBER(spectacularcatch) \
    MEMBER(thirdbasetagout) MEMBER(ballfour) MEMBER(savesituation) MEMBER(warming) \
    MEMBER(pitchersin) MEMBER(spotedit) MEMBER(pitchcounts) MEMBER(leadheld) MEMBER(coverers) \
    MEMBER(designated) MEMBER(deadballticks) MEMBER(pitchzone) MEMBER(pitchaim) \
    MEMBER(pitchmph) MEMBER(pitchflight) MEMBER(meterheld) MEMBER(meterelapsed) MEMBER(meterresult) \
    MEMBER(meterflag) MEMBER(selectwait) MEMBER(deliverywait) MEMBER(energyfraction) MEMBER(speedaverage) \
    MEMBER(batteraim) MEMBER(swingoneshot) MEMBER(chaser) MEMBER(secondman) MEMBER(nearesttimes) \
    MEMBER(droppedfly) MEMBER(forcedoutcome) MEMBER(heldticks) MEMBER(ranking)

TEST_F(GameStateImage, EveryFieldOfTheBlockComesBack)
{
#if !defined(__has_builtin) || !__has_builtin(__builtin_clear_padding)
    GTEST_SKIP() << "the compiler cannot show the block's padding (__builtin_clear_padding): the g++ build runs this";
#else
    const BLOCKMEMBER members[] = {BLOCKMEMBERS};
    const size_t size = sizeof(GAMESTATESTRUCT);
    uint8_t *block = reinterpret_cast<uint8_t *>(&gamestate);
    // The padding: bytes no member holds. (Member by member: g++ 12 clears
    // the wrong bytes when asked for the whole block at once.)
    memset(block, 0xFF, size);
    std::vector<uint8_t> skip(size, 1);
    size_t end = 0;
    for (const BLOCKMEMBER &m : members) {
        ASSERT_LT(m.at - end, 8u) << "bytes " << end << " to " << m.at - 1
                                  << " hold a member missing from BLOCKMEMBERS, before " << m.name;
        m.clearpadding();
        for (size_t i = m.at; i < m.at + m.size; i++)
            skip[i] = block[i] == 0;
        end = m.at + m.size;
    }
    ASSERT_LT(size - end, 8u) << "a member after log is missing from BLOCKMEMBERS";
    for (const UNSAVEDFIELD &f : unsavedfields())
        for (size_t i = 0; i < f.size; i++)
            skip[f.at + i] = 1;
    auto membername = [&](size_t at) {
        for (const BLOCKMEMBER &m : members)
            if (at >= m.at && at < m.at + m.size)
                return std::string(m.name) + " + " + std::to_string(at - m.at);
        return std::string("?");
    };

    // The pattern: no byte 0 and none equal to its complement; pointers
    // null and the counts a restore pulls into range already in range.
    std::vector<uint8_t> pattern(size);
    for (size_t i = 0; i < size; i++)
        pattern[i] = static_cast<uint8_t>((i * 151 + i / 251 + 1) % 255 + 1);
    memcpy(block, pattern.data(), size);
    for (const UNSAVEDFIELD &f : unsavedfields())
        memset(block + f.at, 0, f.size);
    for (auto &side : gamestate.names)
        for (auto &name : side)
            name[sizeof name - 1] = 0;
    gamestate.play.b[PLAY_CLUB + 0] = 3;
    gamestate.play.b[PLAY_CLUB + 1] = 17;
    gamestate.log.used = 3000;
    gamestate.log.cursor = 2000;
    gamestate.log.inning4at = 1000;
    gamestate.log.inning7at = 2500;
    gameticks.ticksrun = 0x01020304;
    gamestate.selectwait = gameticks.ticksrun + 29;
    gamestate.deliverywait = gameticks.ticksrun + 301;
    memcpy(pattern.data(), block, size);

    IMAGE image = store();
    ASSERT_EQ(GAMESTATE_CheckImage(image.data()), 1);
    for (size_t i = 0; i < size; i++)
        block[i] = static_cast<uint8_t>(~pattern[i]);
    GAMESTATE_RestoreImage(image.data(), 2);

    std::string lost;
    for (size_t i = 0; i < size; i++) {
        if (skip[i] || block[i] == pattern[i])
            continue;
        end = i;
        while (end < size && !skip[end] && block[end] != pattern[end])
            end++;
        lost += "\n  bytes " + std::to_string(i) + " to " + std::to_string(end - 1) + " of the block (" +
                membername(i) + ")";
        i = end;
    }
    EXPECT_TRUE(lost.empty()) << "fields the image does not bring back: list each in blockfields() in "
                                 "game/match/gamestateimage.cpp at its image offset, or name it in "
                                 "unsavedfields() here with the reason:"
                              << lost;
#endif
}

// The manager record's members by name, as BLOCKMEMBERS lists the block's.
#define EMMEMBER(m) {#m, offsetof(EMANAGERSTRUCT, m), sizeof emanager.m},
#define MANAGERMEMBERS \
    EMMEMBER(active) EMMEMBER(layoutOpen) EMMEMBER(panelState) EMMEMBER(peerReady) EMMEMBER(tickGuard) \
    EMMEMBER(statsPeriod) EMMEMBER(userOnOffence) EMMEMBER(resetInningTop) EMMEMBER(resetInningBottom) \
    EMMEMBER(chatOpen) EMMEMBER(resumeChat) EMMEMBER(autoUsed) EMMEMBER(pendingPitcher) \
    EMMEMBER(offRosterPage) EMMEMBER(offStatsView) EMMEMBER(offExtended) EMMEMBER(offListPeriod) \
    EMMEMBER(offBattingTop) EMMEMBER(offBattingMore) EMMEMBER(offDefenceTop) EMMEMBER(offDefenceMore) \
    EMMEMBER(offBullpenTop) EMMEMBER(offBullpenMore) EMMEMBER(situationSplit) EMMEMBER(situationStat) \
    EMMEMBER(offBattingSel) EMMEMBER(offDefenceSel) EMMEMBER(offBullpenSel) EMMEMBER(offOpponentPage) \
    EMMEMBER(offOpponentLists) EMMEMBER(offControlPage) EMMEMBER(swingChoice) EMMEMBER(buntChoice) \
    EMMEMBER(stealChoice) EMMEMBER(strategyChoice) EMMEMBER(runChoice) EMMEMBER(leadChoice) \
    EMMEMBER(lookForChoice) EMMEMBER(zoneChoice) EMMEMBER(lookForCount) EMMEMBER(chartCount) EMMEMBER(chart) \
    EMMEMBER(lastPitchType) EMMEMBER(lastPitchSpeed) EMMEMBER(pitchRecorded) EMMEMBER(defRosterPage) \
    EMMEMBER(defOwnLists) EMMEMBER(defLineupSel) EMMEMBER(defDefenceSel) EMMEMBER(defBullpenSel) \
    EMMEMBER(holdChoice) EMMEMBER(defOpponentPage) EMMEMBER(hitChartShown) EMMEMBER(defOpponentLists) \
    EMMEMBER(effortChoice) EMMEMBER(locationChoice) EMMEMBER(pitchChoice) EMMEMBER(infieldDepth) \
    EMMEMBER(infieldPosition) EMMEMBER(infieldShade) EMMEMBER(outfieldDepth) EMMEMBER(outfieldPosition) \
    EMMEMBER(outfieldShade) EMMEMBER(fieldView) EMMEMBER(pitchButtonCount) EMMEMBER(dragX) EMMEMBER(dragY) \
    EMMEMBER(fieldScaleDiagonal) EMMEMBER(fieldScaleCentre) EMMEMBER(remoteChatUntil) \
    EMMEMBER(pinchNoticeUntil) EMMEMBER(sprayClass)

// Every member of the manager record comes back with a suspended game:
// the record is filled with a pattern (each checked field a value it can
// hold, none its start value), kept in the game's image, overwritten and
// brought back by the game's start. The fields this run owns are named
// with the reason and the value they take instead.
TEST_F(GameStateImage, EveryMemberOfTheManagerRecordComesBack)
{
    struct { const char *name; size_t at, size; } const members[] = {MANAGERMEMBERS};
    size_t end = 0;
    for (const auto &m : members) {
        ASSERT_EQ(m.at, end) << "bytes before " << m.name << " hold a member missing from MANAGERMEMBERS";
        end = m.at + m.size;
    }
    ASSERT_EQ(end, sizeof(EMANAGERSTRUCT)) << "a member after sprayClass is missing from MANAGERMEMBERS";

    ASSERT_GT(initmemsize(MEM_RAMSIZE), 0);
    EMANAGERSTRUCT &e = emanager;
    uint8_t *record = reinterpret_cast<uint8_t *>(&e);
    for (size_t i = 0; i < sizeof e; i++)
        record[i] = static_cast<uint8_t>((i * 151 + 7) % 251 + 1);
    // Values the checked fields can hold, none of them the start value a
    // refused one gets.
    e.active = e.layoutOpen = 1; // the old game's
    e.statsPeriod = 2;
    e.offRosterPage = 4, e.offStatsView = 3, e.offExtended = 1, e.offListPeriod = 1;
    int32_t row = 3;
    for (int32_t *p : {&e.offBattingTop, &e.offBattingMore, &e.offDefenceTop, &e.offDefenceMore, &e.offBullpenTop,
                       &e.offBullpenMore, &e.offBattingSel, &e.offDefenceSel, &e.offBullpenSel, &e.defLineupSel,
                       &e.defDefenceSel, &e.defBullpenSel, &e.pendingPitcher})
        *p = row++;
    for (int i = 0; i < 6; i++) {
        e.offOpponentLists[i] = 1 + i;
        e.defOwnLists[i] = 8 + i;
        e.defOpponentLists[i] = 16 + i;
    }
    e.offOpponentPage = 7, e.offControlPage = 2;
    e.swingChoice = 5, e.buntChoice = 11, e.strategyChoice = 56;
    for (int b = 0; b < 3; b++) {
        e.stealChoice[b] = 15 + 3 * b;
        e.leadChoice[b] = 23 + 5 * b;
        e.runChoice[b] = 41 + 5 * b;
        e.holdChoice[b] = 98 + 4 * b;
    }
    e.lookForChoice = 4300, e.zoneChoice = 781, e.lookForCount = 3, e.chartCount = 7;
    e.defRosterPage = 10, e.defOpponentPage = 13, e.hitChartShown = 1;
    e.effortChoice = 72, e.locationChoice = 90, e.pitchChoice = 66;
    e.infieldDepth = 544, e.infieldPosition = 5, e.infieldShade = 110;
    e.outfieldDepth = 656, e.outfieldPosition = 4, e.outfieldShade = 113;
    e.fieldView = 1, e.pitchButtonCount = 2;
    e.sprayClass[0] = 0, e.sprayClass[1] = 2, e.sprayClass[2] = 0;
    EMANAGER_SetPanelState(EMSTATE_OPEN);
    const EMANAGERSTRUCT pattern = e;

    // This run's own fields and the value each has after the start.
    struct { const char *name; int32_t EMANAGERSTRUCT::*field; int32_t value; const char *why; } const reset[] = {
        {"active", &EMANAGERSTRUCT::active, 0, "this game's, not the image's"},
        {"layoutOpen", &EMANAGERSTRUCT::layoutOpen, 0, "this game's, not the image's"},
        {"tickGuard", &EMANAGERSTRUCT::tickGuard, 0, "a guard kept mid-tick would stop every tick"},
        {"peerReady", &EMANAGERSTRUCT::peerReady, 0, "the old game's peer"},
        {"chatOpen", &EMANAGERSTRUCT::chatOpen, 0, "the old game's chat"},
        {"resumeChat", &EMANAGERSTRUCT::resumeChat, 0, "the old game's chat"},
    };
    void *image = SAVE_BuildGameImage("manager");
    ASSERT_NE(image, nullptr);
    for (size_t i = 0; i < sizeof e; i++)
        record[i] = static_cast<uint8_t>(~reinterpret_cast<const uint8_t *>(&pattern)[i]);
    e.active = e.layoutOpen = 0; // this game's; the start then draws nothing
    EMANAGER_StartGame(image);
    freememadr(image);
    exitmem();

    const uint8_t *want = reinterpret_cast<const uint8_t *>(&pattern);
    std::string lost;
    for (const auto &m : members) {
        bool runs = std::string(m.name) == "remoteChatUntil" || std::string(m.name) == "pinchNoticeUntil";
        for (const auto &r : reset)
            runs |= std::string(m.name) == r.name;
        if (!runs && memcmp(record + m.at, want + m.at, m.size) != 0)
            lost += std::string(" ") + m.name;
    }
    EXPECT_TRUE(lost.empty()) << "members the image does not bring back:" << lost;
    EXPECT_EQ(e.remoteChatUntil, 0u) << "the old game's deadline";
    EXPECT_EQ(e.pinchNoticeUntil, 0u) << "the old game's deadline";
    for (const auto &r : reset)
        EXPECT_EQ(e.*r.field, r.value) << r.name << ": " << r.why;
    EXPECT_EQ(EMANAGER_PanelState(), EMSTATE_OPEN) << "a game left with its panels open resumes there";
    EMANAGER_ClearState();
}

// A game in progress, through the suspended game's own build and restore.
TEST_F(GameStateImage, ASuspendedGameComesBackAsItWasLeft)
{
    ASSERT_GT(initmemsize(MEM_RAMSIZE), 0);
    gamesettings = GAMESETTINGSSTRUCT{};
    gamesettings.gamelength = 4;
    gamestate.play.b[PLAY_CLUB + 0] = 12;
    gamestate.play.b[PLAY_CLUB + 1] = 30;
    gamestate.play.b[PLAY_CONTROLSIDE] = 1;
    for (int s = 1; s < GAME_CONTROLSLOTS; s++)
        gamestate.play.b[PLAY_CONTROLSIDE + s] = CONTROLSIDE_NONE;
    FLOW_Init();
    FLOW_SetRoles();
    for (int i = 0; i < GAME_ACTORS; i++)
        gamestate.actors[i].lineupword = static_cast<uint32_t>(i % 10) | static_cast<uint32_t>(i / 10) << 5 | 0x40;
    FLOW_SetBatter();
    CONTROL_Attach(gamestate.batter, &gamestate.slots[0]);
    FLOW_Goto(FLOW_PITCHRESULT);
    gamestate.runners[2] = &gamestate.actors[3];
    logstart();
    logquickhalf();
    logappearance(0x05, {{2, 0x5A, 0x80}});
    for (ACTORSTRUCT &a : gamestate.actors)
        a.status |= 1u << 24;
    IMAGE before = store();

    void *image = SAVE_BuildGameImage("game");
    ASSERT_NE(image, nullptr);
    gamestate = GAMESTATESTRUCT{};
    ASSERT_EQ(SAVE_RestoreGameImage(image), 1);
    freememadr(image);
    EXPECT_EQ(store(), before);
    EXPECT_EQ(gamestate.handler, FLOW_State12);
    EXPECT_EQ(gamestate.batter->control, &gamestate.slots[0]);
    EXPECT_EQ(gamestate.actors[13].card, &gamestate.cards[1][3]);
    EXPECT_EQ(gamestate.slots[0].actiontable, CONTROL_ActionTable(0));
    exitmem();
}

// Unknown state numbers and references out of range are refused, and the
// game state is left as it was.
TEST_F(GameStateImage, RefusesWhatItCannotMapBack)
{
    struct Case {
        const char *what;
        void (*spoil)(IMAGE &);
    };
    const Case cases[] = {
        {"state 53", [](IMAGE &m) { put32(m, 0, 53); }},
        {"state 82", [](IMAGE &m) { put32(m, 0, 82); }},
        {"state 84", [](IMAGE &m) { put32(m, 0, 84); }},
        {"state 0x10000", [](IMAGE &m) { put32(m, 0, 0x10000); }},
        {"an unknown handler", [](IMAGE &m) { put32(m, 0, 0xFFFFFFFE); }},
        {"batter 21", [](IMAGE &m) { put32(m, 28, 21); }},
        {"runner slot 21", [](IMAGE &m) { put32(m, 152, 21); }},
        {"umpire 5", [](IMAGE &m) { put32(m, 160, 5); }},
        {"callback beyond the table", [](IMAGE &m) { put32(m, actorat(7) + 40, GAMESTATE_CALLBACKCOUNT + 1); }},
        {"slot 9", [](IMAGE &m) { m[actorat(2) + GAMESTATEIMAGE_ACTORCONTROL] = 9; }},
        {"a slot's actor 21", [](IMAGE &m) { put32(m, slotat(1), 21); }},
        {"a link one way", [](IMAGE &m) { put32(m, slotat(5), 8); }},
        {"links that disagree", [](IMAGE &m) { m[actorat(4) + GAMESTATEIMAGE_ACTORCONTROL] = 3; }},
        {"club 35", [](IMAGE &m) { m[GAMESTATEIMAGE_PLAYSTATE + 1] = 35; }},
    };
    const IMAGE good = randomimage(5);
    ASSERT_EQ(GAMESTATE_CheckImage(good.data()), 1);
    for (const Case &c : cases) {
        IMAGE image = good;
        c.spoil(image);
        EXPECT_EQ(GAMESTATE_CheckImage(image.data()), 0) << c.what;
        gamestate = GAMESTATESTRUCT{};
        gamestate.play.b[PLAY_INNING] = 7;
        GAMESTATE_RestoreImage(image.data(), 1);
        EXPECT_EQ(gamestate.play.b[PLAY_INNING], 7) << c.what;
        EXPECT_EQ(gamestate.handler, nullptr) << c.what;
    }
    // A block that was never started has no handler, and that is fine.
    IMAGE idle = good;
    put32(idle, 0, 0xFFFFFFFF);
    EXPECT_EQ(GAMESTATE_CheckImage(idle.data()), 1);
}

TEST_F(GameStateImage, PartialRestoreTakesOnlyTheClubs)
{
    IMAGE image = randomimage(8);
    gamestate.play.b[PLAY_INNING] = 3;
    GAMESTATE_RestoreImage(image.data(), 0);
    EXPECT_EQ(gamestate.play.b[PLAY_CLUB + 0], image[GAMESTATEIMAGE_PLAYSTATE + 0]);
    EXPECT_EQ(gamestate.play.b[PLAY_CLUB + 1], image[GAMESTATEIMAGE_PLAYSTATE + 1]);
    EXPECT_EQ(gamestate.play.b[PLAY_INNING], 3);
    EXPECT_EQ(gamestate.handler, nullptr);
}

// The pitch clock's two waits are times on the game's logic tick count,
// which a resumed game counts again from 0: each comes back as far ahead of
// the count as it was when the game was left, so that the pitch menu and
// the pitch come as soon as they would have had the game gone on. A wait
// already over stays over; a time an image kept from a count long gone (a
// file of an older build, a damaged one) holds nobody up.
TEST_F(GameStateImage, ThePitchClockWaitsAsLongAfterARestoreAsItHadLeft)
{
    struct Case {
        const char *what;
        uint32_t leftat;          // the tick count when the game was left
        int32_t select, delivery; // the waits then, from that count
        uint32_t resumedat;       // the tick count at the restore
        uint32_t wantselect, wantdelivery;
    };
    const Case cases[] = {
        {"left late in a long game, resumed at 0", 125000, 20, 360, 0, 20, 360},
        {"a computer with runners on", 98765, 180, 360, 0, 180, 360},
        {"both waits over", 125000, -40, -1, 0, 0, 0},
        {"one over, one running", 125000, -300, 77, 0, 0, 77},
        {"due this very tick", 125000, 0, 1, 0, 0, 1},
        {"a count that wrapped", 0xFFFFFFF0u, 100, 240, 0, 100, 240},
        {"resumed at a later count", 500, 30, 120, 9000, 9030, 9120},
    };
    for (const Case &c : cases) {
        gamestate = GAMESTATESTRUCT{};
        gameticks.ticksrun = c.leftat;
        gamestate.selectwait = c.leftat + static_cast<uint32_t>(c.select);
        gamestate.deliverywait = c.leftat + static_cast<uint32_t>(c.delivery);
        IMAGE image = store();
        ASSERT_EQ(GAMESTATE_CheckImage(image.data()), 1) << c.what;
        gamestate = GAMESTATESTRUCT{};
        gameticks.ticksrun = c.resumedat;
        GAMESTATE_RestoreImage(image.data(), 1);
        EXPECT_EQ(gamestate.selectwait, c.wantselect) << c.what;
        EXPECT_EQ(gamestate.deliverywait, c.wantdelivery) << c.what;
    }

    // Times kept as they were on the first session's count.
    IMAGE image = store();
    put32(image, 748, 12566);
    put32(image, 752, 0xFFFFFFFF);
    ASSERT_EQ(GAMESTATE_CheckImage(image.data()), 1);
    gameticks.ticksrun = 0;
    GAMESTATE_RestoreImage(image.data(), 1);
    EXPECT_EQ(gamestate.selectwait, 0u);
    EXPECT_EQ(gamestate.deliverywait, 0u);
    gameticks.ticksrun = 0;
}

// A log that says it holds more than it can is started again; a cursor or
// a shortcut beyond the bytes in use is pulled back.
TEST_F(GameStateImage, ARestoredLogStaysInsideItsBytes)
{
    IMAGE image = randomimage(11);
    put32(image, GAMESTATEIMAGE_LOG + 4096, 5000 | 4000u << 16);
    GAMESTATE_RestoreImage(image.data(), 1);
    EXPECT_EQ(gamestate.log.used, 0);
    EXPECT_EQ(gamestate.log.cursor, 0);
    EXPECT_EQ(gamestate.log.bytes[0], 0xFF);
    EXPECT_EQ(GAMELOG_Last(), GAMELOG_NONE);

    image = randomimage(12);
    put32(image, GAMESTATEIMAGE_LOG + 4096, 100 | 300u << 16);
    put32(image, GAMESTATEIMAGE_LOG + 4102, 200 | 4000u << 16);
    GAMESTATE_RestoreImage(image.data(), 1);
    EXPECT_EQ(gamestate.log.used, 100);
    EXPECT_EQ(gamestate.log.cursor, 100);
    EXPECT_EQ(gamestate.log.inning4at, 0);
    EXPECT_EQ(gamestate.log.inning7at, 0);
}

} // namespace

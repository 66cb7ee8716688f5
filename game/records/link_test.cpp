// The link layer, its handshakes, the input exchange and the chat line.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "game/records/link.h"
#include "game/records/linktest.h"
#include "lib/sys/timer.h"
#include "platform/clock.h"

namespace {

// Two machines in one process: every LINK_ operation works on linkcurrent.
struct Machines : ::testing::Test {
    // Static, so one pair serves all the tests of the fixture and SetUp has to bring both back to
    // their load state.
    static LINKSTRUCT a, b;
    LOOPBACKSTRUCT pair;
    LOOPBACKEND ends[2];
    void SetUp() override
    {
        LINK_InitRecord(&a);
        LINK_InitRecord(&b);
        // Has to follow LINK_InitRecord, which puts the empty transport in and would cut the pair
        // again. The roles come later for the same reason: the initialisation sets them to -1.
        loopconnect(&pair, ends, &a, &b);
        a.role = 1;
        b.role = 0;
        // Both machines share this one game state, so link play is switched on for the two of them
        // at once.
        gamestate = GAMESTATESTRUCT{};
        gamestate.linkplay = 1;
    }
    // The tests without the fixture expect linkcurrent to be linkmachine.
    void TearDown() override { linkcurrent = &linkmachine; }
    static void on(LINKSTRUCT &m) { linkcurrent = &m; }
};
LINKSTRUCT Machines::a;
LINKSTRUCT Machines::b;

TEST(LinkLayer, ModemTable)
{
    EXPECT_EQ(LINK_ModemCount(), 22);
    // 22 is the first index past the table. Comparing the pointers shows that the very same entry
    // comes back, not just equal text.
    for (int i : {22, -1, 1000, -1000})
        EXPECT_EQ(LINK_ModemEntry(i), LINK_ModemEntry(0)) << i;
    EXPECT_STREQ(LINK_ModemEntry(0)->name, "Null modem");
    EXPECT_STREQ(LINK_ModemEntry(0)->init, "");
    // The blank at the end belongs to the name in the table.
    EXPECT_STREQ(LINK_ModemEntry(11)->name, "Hayes Accura ");
    EXPECT_STREQ(LINK_ModemEntry(12)->init, "AT&F&M0\\G0\\C0\\N0\\Q3%C0\"H03");
    EXPECT_STREQ(LINK_ModemEntry(21)->name, "Zoom 28.8");
    EXPECT_STREQ(LINK_ModemEntry(21)->init, "AT&F&K3&Q6%C0");
}

TEST(LinkLayer, ChecksumVectors)
{
    struct Case {
        std::vector<uint8_t> bytes;
        int length;
        uint16_t check;
    };
    // A length of -1 never enters the loop, so the bytes present do not count. Three times 0x80
    // adds up to 0x180, kept as 0x80, and the exclusive or is 0x80 as well. The eight letters add
    // up to 0x330, kept as 0x30, with an exclusive or of 0x32.
    const Case cases[] = {
        {{}, 0, 0},
        {{1, 2, 3}, -1, 0},
        {{1, 2, 3}, 3, 0x0600},
        {{0xFF, 0x01}, 2, 0x00FE},
        {{0x80, 0x80, 0x80}, 3, 0x8080},
        {{'L', 'o', 'f', 't', 'b', 'a', 'l', 'l'}, 8, 0x3032},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LINK_Checksum(c.bytes.data(), c.length), c.check);
}

TEST(LinkLayer, TheEmptyTransportConnectsNothing)
{
    EXPECT_EQ(LINK_Dial(1, 1, 5, LINK_ModemEntry(3)->init, "", "555-0100", 1), 0);
    EXPECT_EQ(LINK_GetStatus(), 0);
    uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(LINK_Send(bytes, 8), 0);
    EXPECT_EQ(LINK_Receive(bytes, 8), 0);
    // Nonzero words are planted here so that the clearing done by LINK_Open can be seen below.
    linkmachine.state[3] = 9;
    linkmachine.state[7] = 5;
    EXPECT_EQ(LINK_PeerWord(), 5u);
    EXPECT_EQ(LINK_Open(), 1);
    EXPECT_EQ(linkmachine.state[3], 0u);
    EXPECT_EQ(LINK_PeerWord(), 0u);
    // Every handshake fails at once on the short transfer, and the chat
    // line is not sent.
    EXPECT_EQ(LINK_StartExchange(), 0);
    EXPECT_EQ(LINK_ReadyExchange(0), 0);
    EXPECT_EQ(LINK_PrePitchExchange(), 0);
    EXPECT_EQ(GAME_SendChatLine("hello"), 0);
    char line[CHAT_TEXTBYTES];
    EXPECT_EQ(GAME_TakeChatLine(line), 0);
}

TEST(LinkLayer, RequestsGoToTheTransportAndTheEmptyOneAnswersNothing)
{
    LINKREQUESTSTRUCT a = {};
    for (int kind = LINKREQ_HOST; kind <= LINKREQ_JOINLOBBY; kind++)
        EXPECT_EQ(LINK_Request(kind, &a), 0) << kind;
    // A dial is a request with its arguments.
    static LINKREQUESTSTRUCT seen;
    // Static, because the lambda has to be free of captures to convert to the transport's plain
    // function pointer.
    static int seenkind;
    LINKTRANSPORTSTRUCT keep = linkmachine.transport;
    linkmachine.transport.request = [](void *, int kind, const LINKREQUESTSTRUCT *r) {
        seenkind = kind;
        // The structure is copied since it is a local of LINK_Dial and gone after the call. Its
        // strings are literals here, so the copied pointers stay good for the checks below.
        seen = *r;
        return 3;
    };
    EXPECT_EQ(LINK_Dial(0, 2, 11, "ATZ", "70*", "555-0100", 1), 3);
    // linkmachine is shared with the other tests, so its empty transport goes back before anything
    // is checked.
    linkmachine.transport = keep;
    EXPECT_EQ(seenkind, LINKREQ_DIAL);
    EXPECT_EQ(seen.role, 0);
    EXPECT_EQ(seen.port, 2);
    EXPECT_EQ(seen.baud, 11);
    EXPECT_STREQ(seen.init, "ATZ");
    EXPECT_STREQ(seen.callwaiting, "70*");
    EXPECT_STREQ(seen.phone, "555-0100");
    EXPECT_EQ(seen.tone, 1);
}

TEST(LinkLayer, RoleErrorAndReset)
{
    // Relies on no earlier test leaving a role on linkmachine; the fixture's tests set theirs on a
    // and b.
    EXPECT_EQ(LINK_GetRole(), -1);
    LINK_SetRole(1);
    EXPECT_EQ(LINK_GetRole(), 1);
    LINK_SetError();
    EXPECT_NE(LINK_ErrorPending(), 0);
    LINK_ClearError();
    EXPECT_EQ(LINK_ErrorPending(), 0);
    LINK_MarkTimeout();
    EXPECT_EQ(linkmachine.state[3], 2u);
    LINK_Reset();
    EXPECT_EQ(LINK_GetRole(), -1);
    EXPECT_EQ(LINK_LocalSlot(0), -1);
}

TEST_F(Machines, SlotsInAndOutOfLinkPlay)
{
    on(a);
    gamestate.linkplay = 0;
    for (int slot = 0; slot < 8; slot++) {
        EXPECT_TRUE(LINK_IsLocalSlot(slot));
        EXPECT_FALSE(LINK_IsRemoteSlot(slot));
        EXPECT_TRUE(LINK_IsHostSlot(slot));
    }
    gamestate.linkplay = 1;
    const int local[8] = {1, 1, 0, 0, 0, 0, 0, 0};
    const int remote[8] = {0, 0, 1, 1, 0, 0, 0, 0};
    for (int slot = 0; slot < 8; slot++) {
        EXPECT_EQ(LINK_IsLocalSlot(slot), local[slot]) << slot;
        EXPECT_EQ(LINK_IsRemoteSlot(slot), remote[slot]) << slot;
        // The round before left b current. The two checks above do not look at the role, so it
        // matters only from here on.
        on(a);
        EXPECT_EQ(LINK_IsHostSlot(slot), local[slot]) << slot;
        on(b);
        // For slots 4 to 7, which are neither local nor remote, the joining machine is expected to
        // answer yes and the host no.
        EXPECT_EQ(LINK_IsHostSlot(slot), !local[slot]) << slot;
    }
}

TEST_F(Machines, LocalSlotListFollowsTheSides)
{
    on(a);
    // A side of 0 is a real side, as slot 1 below shows, so a cleared game state does not mean
    // that the slots are free.
    for (int i = 0; i < 8; i++)
        gamestate.play.b[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
    gamestate.play.b[PLAY_CONTROLSIDE + 5] = 1;
    LINK_UpdateLocalSlots(5);
    LINK_UpdateLocalSlots(5); // listed once
    gamestate.play.b[PLAY_CONTROLSIDE + 1] = 0;
    LINK_UpdateLocalSlots(1);
    gamestate.play.b[PLAY_CONTROLSIDE + 6] = 0;
    LINK_UpdateLocalSlots(6); // no room
    EXPECT_EQ(LINK_LocalSlot(0), 5);
    EXPECT_EQ(LINK_LocalSlot(1), 1);
    // The answer is the place in the list, not the slot number: 5 was listed first and gives 0, 1
    // came second and gives 1.
    EXPECT_EQ(LINK_SlotInput(5), 0);
    EXPECT_EQ(LINK_SlotInput(1), 1);
    EXPECT_EQ(LINK_SlotInput(6), -1);
    EXPECT_EQ(LINK_SlotInput(2), 0); // the peer's
    EXPECT_EQ(LINK_SlotInput(3), 1);
    gamestate.play.b[PLAY_CONTROLSIDE + 5] = CONTROLSIDE_NONE;
    LINK_UpdateLocalSlots(5);
    EXPECT_EQ(LINK_LocalSlot(0), -1);
    // Slot 1 stays in the second entry although the first is free again.
    EXPECT_EQ(LINK_LocalSlot(1), 1);
    EXPECT_EQ(LINK_LocalSlot(2), -1);
}

TEST_F(Machines, StartHandshakeHandsTheHostsStateToTheJoiningMachine)
{
    for (int i = 0; i < 8; i++)
        gamestate.play.b[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
    gamestate.play.b[PLAY_CONTROLSIDE + 0] = 1;
    // The host plays in slot 0 and the joining machine in slot 1. These lists are set by hand
    // because LINK_UpdateLocalSlots is not called here.
    a.localslots[0] = 0;
    b.localslots[0] = 1;
    const uint32_t host[6] = {10, 20, 30, 40, 50, 60};
    // The joining machine speaks first and, with no timer to wait by,
    // gives up at once; the host then finds its message and answers.
    on(b);
    for (uint32_t &w : gamerandom)
        w = 0;
    EXPECT_EQ(LINK_StartExchange(), 0);
    on(a);
    // gamerandom is shared by both machines in this process, so the host's seed words are put in
    // just before its turn.
    for (int i = 0; i < 6; i++)
        gamerandom[i] = host[i];
    EXPECT_EQ(LINK_StartExchange(), 1);
    on(b);
    // Wiped again, or the check below would find the host's words even if nothing had been
    // transferred.
    for (uint32_t &w : gamerandom)
        w = 0;
    // This second call finds the answer that the host left waiting.
    EXPECT_EQ(LINK_StartExchange(), 1);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(gamerandom[i], host[i]) << i;
    EXPECT_EQ(b.presence[0], 1);
    // The joining side answers from slotmap, which the handshake filled. Its own slot 1 and the
    // host's slot 2 both give 0, each being the first word of its own machine's record.
    EXPECT_EQ(LINK_SlotInput(1), 0); // its own slot
    EXPECT_EQ(LINK_SlotInput(2), 0); // the host's first
    EXPECT_EQ(LINK_SlotInput(0), -1);
}

TEST_F(Machines, AShortTransferFailsTheHandshake)
{
    // 40 bytes are fewer than the 84 of LINK_STARTBYTES, so the start message cannot go out whole.
    pair.sendlimit = 40;
    on(a);
    EXPECT_EQ(LINK_StartExchange(), 0);
    EXPECT_EQ(a.state[3], 0u); // not a time-out
    EXPECT_TRUE(pair.messages[1].empty());
}

// Each machine's words for its one local slot: a different pattern each.
uint32_t acount, bcount;
// Never 0x80, the word of a record that has not arrived.
uint32_t readA(int, int)
{
    // The shift binds before the or, so the top byte of the product lands in 0x100 to 0x1FF: count
    // 0 gives 0x100, count 1 gives 0x19E.
    return 0x100 | (acount++ * 2654435761u) >> 24;
}
uint32_t readB(int, int)
{
    // Bit 15 is set in each word, which keeps them clear of readA's range, so a word taken from
    // the wrong machine's ring cannot match by chance. Count 1 gives 0x9E37.
    return 0x8000 | ((bcount++ * 40503u) & 0x7FFF);
}

TEST_F(Machines, TwoLoopsStayInLockstepFor10000Ticks)
{
    acount = bcount = 0;
    a.readcontroller = readA;
    b.readcontroller = readB;
    a.localslots[0] = 0;
    b.localslots[0] = 0;
    // No start handshake runs here, so the joining side's map is filled by hand: its own slot 0
    // has word 0, the host's slots 2 and 3 have words 0 and 1. The host needs no map.
    b.slotmap[0] = 0;
    b.slotmap[2] = 0;
    b.slotmap[3] = 1;
    LINKSTRUCT *machines[2] = {&a, &b};
    for (LINKSTRUCT *m : machines) {
        on(*m);
        LINK_MarkFrame();
    }
    // Per machine and tick: its own word and the peer's, as the game reads
    // them at that tick.
    std::vector<std::pair<uint32_t, uint32_t>> seen[2];
    uint32_t ticks[2] = {0, 0};
    const uint32_t TARGET = 10000;
    // The bound on timer rounds makes a stalled exchange end in the size checks below instead of
    // looping for ever.
    for (int timer = 0; timer < 100000 && (ticks[0] < TARGET || ticks[1] < TARGET); timer++) {
        for (int k = 0; k < 2; k++) {
            on(*machines[k]);
            LINK_TickExchange();
        }
        // One frame per timer tick on each machine: the ticks both have
        // confirmed, two per record.
        for (int k = 0; k < 2; k++) {
            on(*machines[k]);
            // With 3 records confirmed, ticks 0 to 5 may run, and the machine then waits for the
            // next record.
            uint32_t available = 2 * LINK_ConfirmedCount();
            while (ticks[k] < available && ticks[k] < TARGET) {
                // Slot 0 is the machine's own and slot 2 the peer's on both sides, so the same two
                // reads serve either machine.
                uint32_t own = LINK_ReadSlotInput(0), peer = LINK_ReadSlotInput(2);
                ASSERT_NE(own, 0x80u) << k << " " << ticks[k];
                ASSERT_NE(peer, 0x80u) << k << " " << ticks[k];
                seen[k].push_back({own, peer});
                LINK_PollTick();
                ticks[k]++;
            }
        }
    }
    ASSERT_EQ(seen[0].size(), TARGET);
    ASSERT_EQ(seen[1].size(), TARGET);
    for (uint32_t t = 0; t < TARGET; t++) {
        // Lockstep means that what one machine read as its own word at tick t, the other read as
        // its peer's word at the same tick.
        ASSERT_EQ(seen[0][t].first, seen[1][t].second) << t;
        ASSERT_EQ(seen[0][t].second, seen[1][t].first) << t;
    }
    // The words did change from record to record, and every record came
    // in its turn.
    std::set<uint32_t> words;
    for (auto &w : seen[0])
        words.insert(w.first);
    // readA can give at most 256 different words, so more than 200 means that nearly its whole
    // range came through.
    EXPECT_GT(words.size(), 200u);
    EXPECT_EQ(a.mismatchreceived + b.mismatchreceived, 0u);
    // A lag count would mean that the receiver had reached its limit; here both sides consume as
    // fast as records are confirmed.
    EXPECT_EQ(a.lag + b.lag, 0u);
}

TEST_F(Machines, ARecordNotYetHereReadsAs0x80)
{
    b.localslots[0] = 0;
    b.slotmap[0] = 0;
    b.slotmap[2] = 0;
    b.slotmap[3] = 1;
    b.readcontroller = readB;
    on(b);
    LINK_MarkFrame();
    for (int i = 0; i < 30; i++)
        LINK_TickExchange(); // sends, but the host never answers
    EXPECT_GT(b.sent.load(), 0u);
    // Sending alone confirms nothing: a record counts as confirmed only with the peer's input for
    // it, so the count stays at 0.
    EXPECT_EQ(LINK_ConfirmedCount(), 0u);
    EXPECT_EQ(LINK_ReadSlotInput(2), 0x80u);
    EXPECT_EQ(LINK_ReadSlotInput(3), 0x80u);
}

TEST_F(Machines, WithoutTheFrameMarkTheExchangeStartsOver)
{
    a.localslots[0] = 0;
    on(a);
    LINK_MarkFrame();
    // Nine timer calls are enough for at least one record to go out, which the next check makes
    // sure of before the mark is taken away.
    for (int i = 0; i < 9; i++)
        LINK_TickExchange();
    EXPECT_GT(a.sent.load(), 0u);
    LINK_EndFrames();
    for (int i = 0; i < 3; i++)
        LINK_TickExchange();
    EXPECT_EQ(a.sent.load(), 0u);
    EXPECT_EQ(a.confirmed.load(), 0u);
}

TEST_F(Machines, TheReceiverNeverRunsMoreThan248RecordsAhead)
{
    a.localslots[0] = 0;
    b.localslots[0] = 0;
    b.slotmap[0] = 0;
    b.slotmap[2] = 0;
    for (LINKSTRUCT *m : {&a, &b}) {
        on(*m);
        LINK_MarkFrame();
    }
    // b never consumes: a keeps sending as long as b confirms.
    for (int timer = 0; timer < 6000; timer++) {
        // The two machines take turns within a round, so what a sends can reach b in the same
        // round.
        on(a);
        LINK_TickExchange();
        on(b);
        LINK_TickExchange();
    }
    // The unsigned difference is the number of records b holds unread. The limit of 248 plus one
    // receive batch of 8 makes the ring's 256 records, so unread ones are not overwritten.
    EXPECT_LE(b.received.load() - b.consumed.load(), (uint32_t)LINK_LAGLIMIT);
    // Shows that the limit was really met; without it the check above would also pass on an
    // exchange that hardly moved.
    EXPECT_GT(b.lag, 0u);
}

TEST_F(Machines, ChatLinesAreCutAndEnded)
{
    on(a);
    gamestate.linkplay = 1;
    std::string longline(150, 'x');
    ASSERT_EQ(GAME_SendChatLine(longline.c_str()), 1);
    on(b);
    LINK_HandleMessage();
    char line[CHAT_TEXTBYTES];
    ASSERT_EQ(GAME_TakeChatLine(line), 1);
    // The 150 characters are cut to 99, which with the ending zero fill the CHAT_TEXTBYTES of the
    // buffer.
    EXPECT_EQ(std::string(line), std::string(99, 'x'));
    EXPECT_EQ(GAME_TakeChatLine(line), 0); // handed out once

    // A peer that sends 100 characters without an end still gives a line
    // that ends.
    uint8_t raw[CHAT_BYTES];
    // The message is built by hand, two bytes of type and then the text, and goes out through
    // LINK_Send. That passes by the cutting in GAME_SendChatLine, so the end of the line must come
    // from the receiving side.
    raw[0] = CHAT_TYPE;
    raw[1] = 0;
    memset(raw + 2, 'y', CHAT_TEXTBYTES);
    on(a);
    ASSERT_EQ(LINK_Send(raw, CHAT_BYTES), CHAT_BYTES);
    on(b);
    LINK_HandleMessage();
    ASSERT_EQ(GAME_TakeChatLine(line), 1);
    EXPECT_EQ(std::string(line), std::string(99, 'y'));
}

TEST_F(Machines, MessageHandlerLeavesThePrePitchMessageAndDropsOthers)
{
    uint8_t prepitch[LINK_PREPITCHBYTES] = {LINKMSG_PREPITCH, 0};
    uint8_t other[4] = {0x55, 0, 1, 2};
    on(a);
    // The unknown message goes first: the pre-pitch one stays at the head of the queue when
    // handled, and nothing behind it would be reached.
    LINK_Send(other, 4);
    LINK_Send(prepitch, LINK_PREPITCHBYTES);
    on(b);
    LINK_HandleMessage(); // the manager panels decline it: dropped
    LINK_HandleMessage(); // left for the pre-pitch exchange
    ASSERT_EQ(pair.messages[1].size(), 1u);
    EXPECT_EQ(pair.messages[1].front()[0], LINKMSG_PREPITCH);
}

TEST_F(Machines, AFailedLinkEndsTheGameAsAQuit)
{
    on(a);
    gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
    // With the link up the check must leave the game running; this is the case the failed link is
    // measured against.
    LINK_CheckGame();
    EXPECT_EQ(gamestate.play.b[PLAY_RUNSTATE], RUNSTATE_RUNNING);
    pair.failed = 1;
    LINK_CheckGame();
    EXPECT_EQ(gamestate.play.b[PLAY_RUNSTATE], RUNSTATE_QUIT);
    EXPECT_NE(LINK_ErrorPending(), 0);
    EXPECT_EQ(GAME_SendChatLine("hi"), 0);
}

// With the timer running on the virtual clock: the handshakes give up after
// their time, measured in timer ticks.
struct LinkThreaded : Machines {
    void SetUp() override
    {
        // The base fixture comes first, then the clock is chosen and set to 0 before the timer
        // starts on it. TearDown undoes this in reverse, stopping the timer before linkcurrent
        // changes.
        Machines::SetUp();
        ASSERT_TRUE(platclockselect("virtual"));
        virtualclockreset(0, 0);
        inittimer(100);
    }
    void TearDown() override
    {
        stoptimer();
        Machines::TearDown();
    }
};

TEST_F(LinkThreaded, HandshakesWithNoAnswerFailAfterTheirTime)
{
    struct Case {
        const char *name;
        int (*call)(void);
        uint32_t ticks;
        uint32_t mark;
    };
    // The lambdas fix the argument of LINK_ReadyExchange, as the table holds functions without
    // one. Only the waits at the start leave the time-out mark 2; the one at the end gives up
    // after 500 ticks and leaves word 3 alone.
    const Case cases[] = {
        {"start", LINK_StartExchange, 6000, 2},
        {"ready at the start", [] { return LINK_ReadyExchange(0); }, 6000, 2},
        {"ready at the end", [] { return LINK_ReadyExchange(1); }, 500, 0},
    };
    for (const Case &c : cases) {
        on(a);
        // Cleared for each case, or the 2 of the case before would pass for this one's mark and
        // spoil the last case, which expects 0.
        a.state[3] = 0;
        uint32_t start = getticks();
        EXPECT_EQ(c.call(), 0) << c.name;
        uint32_t waited = getticks() - start;
        EXPECT_GE(waited, c.ticks) << c.name;
        EXPECT_EQ(a.state[3], c.mark) << c.name;
    }
}

TEST_F(LinkThreaded, ChatGivesUpAfterTwentyAttempts)
{
    // 10 bytes are fewer than a chat message's 102, so each attempt comes up short and is tried
    // again.
    pair.sendlimit = 10;
    on(a);
    uint32_t start = getticks();
    EXPECT_EQ(GAME_SendChatLine("hello"), 0);
    uint32_t waited = getticks() - start;
    EXPECT_GE(waited, 190u); // nineteen waits of 10 ticks between the attempts
}

} // namespace

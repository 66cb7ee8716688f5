// The network game set-up run whole with the peer played by the test at
// the other end of a loopback link: the joiner takes the host's options,
// park and club; both ready leads to the controller screen; a message that
// cannot be trusted ends linked play; the messages' byte images.
#include <cstring>
#include <vector>

#include "game/fe/feflow.h"
#include "game/league/settings.h"
#include "game/league/statmatchup.h"
#include "game/screens/netfe.h"
#include "game/screens/screens.h"
#include "game/screens/seasontest.h"
#include "game/records/link.h"
#include "game/records/linktest.h"

namespace {

// Pins the exact bytes of the settings and chat messages, since two machines must agree on them.
// After the kind each settings field takes four bytes, low byte first, so options[4] lies at 4 + 4
// * 4 = 20. The version takes two bytes, at 52 from the host and at 54 from the joiner.
TEST(NetMessages, SettingsAndChatByteImages)
{
    NETSETTINGSSTRUCT m = {{4, 2, 1, 0, 3, 1, 0, 1}, 12, 9, 2, 1, NETFE_VERSION};
    uint8_t host[LINKMSG_SETTINGSBYTES], joiner[LINKMSG_SETTINGSBYTES];
    NETFE_EncodeSettings(&m, 1, host);
    NETFE_EncodeSettings(&m, 0, joiner);
    const uint8_t hostimage[56] = {4, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0,
                                   0, 0, 0, 1, 0, 0, 0, 12, 0, 0, 0, 9, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0x35, 0x12, 0, 0};
    // The same record sent by a joiner: options and park go out as zeros, while club, category and
    // ready keep their places at 40, 44 and 48.
    const uint8_t joinerimage[56] = {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0x35, 0x12};
    EXPECT_EQ(memcmp(host, hostimage, 56), 0);
    EXPECT_EQ(memcmp(joiner, joinerimage, 56), 0);
    NETSETTINGSSTRUCT back;
    ASSERT_EQ(NETFE_DecodeSettings(host, 56, 1, &back), 1);
    EXPECT_EQ(back.park, 12);
    EXPECT_EQ(back.options[4], 3);
    // A message one byte short gives 0, which receive skips, and not the -1 that ends linked play.
    EXPECT_EQ(NETFE_DecodeSettings(host, 55, 1, &back), 0);
    ASSERT_EQ(NETFE_DecodeSettings(joiner, 56, 0, &back), 1);
    EXPECT_EQ(back.team, 9);

    uint8_t chat[LINKMSG_CHATBYTES];
    NETFE_EncodeChat("HELLO THERE, THIS LINE RUNS ON PAST FORTY LETTERS", chat);
    EXPECT_EQ(chat[0], 2);
    EXPECT_EQ(chat[1], 0);
    // The line is cut to 39 characters, which leaves room for the closing zero in a field of
    // forty.
    EXPECT_EQ(strlen((const char *)chat + 2), 39u);
    char text[64];
    ASSERT_EQ(NETFE_DecodeChat(chat, LINKMSG_CHATBYTES, text, sizeof text), 1);
    EXPECT_EQ(strlen(text), 39u);
    EXPECT_EQ(NETFE_DecodeChat(chat, 101, text, sizeof text), 0);
    memset(chat + 2, 'Z', 100); // no end inside the message
    // With no zero anywhere in the text the decoder must stop by itself, at the same 39
    // characters, and still close the string.
    ASSERT_EQ(NETFE_DecodeChat(chat, LINKMSG_CHATBYTES, text, sizeof text), 1);
    EXPECT_EQ(strlen(text), 39u);
}

// The record keeps one array per field, but the message groups the fields by player: 16 bytes for
// each after the kind. A field lies at 4 + 16 * player + 4 * field, so the second player's device
// is at 4 + 16 + 12 = 32.
TEST(NetMessages, ControllerAndManagerByteImages)
{
    NETCONTROLLERSSTRUCT c = {{1, 2}, {3, 0}, {1, 0}, {4, 0}, 1};
    uint8_t b[LINKMSG_CONTROLLERBYTES];
    NETFE_EncodeControllers(&c, b);
    const uint8_t image[40] = {3, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0,
                               2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(memcmp(b, image, 40), 0);
    NETCONTROLLERSSTRUCT back;
    ASSERT_EQ(NETFE_DecodeControllers(b, 40, &back), 1);
    EXPECT_EQ(back.side[1], 2);
    EXPECT_EQ(back.device[0], 4);
    EXPECT_EQ(back.ready, 1);
    EXPECT_EQ(NETFE_DecodeControllers(b, 39, &back), 0);
    // A side outside 0..2, a control mode other than 0 or 3, a device
    // outside 0..4: the peer cannot be trusted.
    for (const auto &[at, value] : {std::pair<int, int>{4, 3}, {20, -1}, {8, 1}, {24, 2}, {16, 5}, {32, -1}}) {
        uint8_t bad[LINKMSG_CONTROLLERBYTES];
        memcpy(bad, b, sizeof bad);
        // Writes the value low byte first; -1 becomes four bytes of 0xFF, which shows that the
        // fields are read as signed.
        for (int i = 0; i < 4; i++)
            bad[at + i] = (uint8_t)((uint32_t)value >> (8 * i));
        EXPECT_EQ(NETFE_DecodeControllers(bad, 40, &back), -1) << at << " " << value;
    }

    NETMANAGERSTRUCT m = {7, 1, 1};
    uint8_t mb[LINKMSG_MANAGERBYTES];
    NETFE_EncodeManager(&m, mb);
    const uint8_t mimage[16] = {5, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(memcmp(mb, mimage, 16), 0);
    NETMANAGERSTRUCT mback;
    ASSERT_EQ(NETFE_DecodeManager(mb, 16, &mback), 1);
    EXPECT_EQ(mback.value, 7);
    EXPECT_EQ(NETFE_DecodeManager(mb, 15, &mback), 0);
    // Byte 8 starts the field after the value. A 9 there is refused with -1, whereas the short
    // message above merely gives 0.
    mb[8] = 9;
    EXPECT_EQ(NETFE_DecodeManager(mb, 16, &mback), -1);
}

// Each case encodes a fresh message, spoils one field by its byte offset and expects -1. The
// options and the park are spoiled in host messages only, as a joiner's are not used. The offsets
// follow the layout above: injuries is options[7], at 4 + 4 * 7 = 32.
TEST(NetMessages, UntrustedSettingsAreRefused)
{
    const struct {
        const char *what;
        int at, value, fromhost;
    } cases[] = {{"host version", 52, 0x1234, 1}, {"joiner version", 54, 0x1234, 0}, {"team 40", 40, 40, 1},
                 {"team -1", 40, -1, 0},          {"category 7", 44, 7, 0},         {"park 33", 36, 33, 1},
                 {"length 5", 4, 5, 1},           {"DH 3", 8, 3, 1},                {"difficulty 4", 20, 4, 1},
                 {"injuries -1", 32, -1, 1}};
    for (const auto &c : cases) {
        NETSETTINGSSTRUCT m = {{4, 2, 1, 1, 1, 1, 1, 1}, 5, 5, 6, 0, NETFE_VERSION};
        uint8_t b[LINKMSG_SETTINGSBYTES];
        NETFE_EncodeSettings(&m, c.fromhost, b);
        // The version fields are two bytes wide. Four bytes written at 52 would run into the
        // joiner's version at 54, and at 54 past the end of the message.
        if (c.at >= 52)
            b[c.at] = (uint8_t)c.value, b[c.at + 1] = (uint8_t)(c.value >> 8);
        else
            for (int i = 0; i < 4; i++)
                b[c.at + i] = (uint8_t)((uint32_t)c.value >> (8 * i));
        NETSETTINGSSTRUCT out;
        EXPECT_EQ(NETFE_DecodeSettings(b, sizeof b, c.fromhost, &out), -1) << c.what;
    }
}

// A league to rank and set up the game from (the season screens' fixture).
struct NetSetup : SeasonScreens {
    // Joins the screen's own link to the test's peer. messages[0] holds what waits for the screen
    // and messages[1] what the screen has sent.
    LOOPBACKSTRUCT pair;
    LOOPBACKEND ends[2];
    LINKSTRUCT peer;
    void SetUp() override
    {
        SeasonScreens::SetUp();
        gamesettings.femode = gamesettings.gamemode = GAMEMODE_EXHIBITION;
        LINK_InitRecord(&peer);
        // linkmachine is the link the screen uses, so ends[0] is the screen's end and the test
        // speaks through ends[1].
        loopconnect(&pair, ends, &linkmachine, &peer);
        gamesettings.linkedgame = 1;
        FESCREEN_SetFlow(netiphostflow, 3);
    }
    void TearDown() override
    {
        // linkmachine outlives the fixture while the loopback pair does not, so the transport must
        // be taken out before the pair goes.
        linkmachine.transport = linkemptytransport;
        LINK_SetRole(-1);
        gamesettings.linkedgame = 0;
        SeasonScreens::TearDown();
    }
    // host tells which role the peer plays: 1 when the screen under test is the joiner, 0 when it
    // is the host.
    void peersends(const NETSETTINGSSTRUCT &m, int host)
    {
        uint8_t b[LINKMSG_SETTINGSBYTES];
        NETFE_EncodeSettings(&m, host, b);
        loopsend(&ends[1], LINKCHANNEL_MESSAGE, b, sizeof b);
    }
    // The settings messages the screen sent, their bodies after the kind.
    std::vector<std::vector<uint8_t>> sent(void)
    {
        std::vector<std::vector<uint8_t>> all;
        // The size is tested before the first byte is read, and chat is left out. Messages are
        // kept whole, so the offsets used by the tests count from the kind: the club is at 40.
        for (const auto &m : pair.messages[1])
            if (m.size() >= 2 && m[0] == LINKMSG_SETTINGS)
                all.push_back(m);
        return all;
    }
};

TEST_F(NetSetup, TheJoinerTakesTheHostsChoicesAndBothReadyGoOnToTheControllers)
{
    LINK_SetRole(0);
    // Queued before the screen opens, so it is there on the first pass. It already says ready, so
    // a single FORWARD from the joiner is enough to go on.
    peersends({{0, 1, 0, 1, 3, 0, 1, 0}, 12, 9, 2, 1, NETFE_VERSION}, 1);
    char city[PARK_TEXTBYTES];
    STADIUMFE_GetCityName(12, city);
    int next = run(23, {pause(10), check([&] {
                            EXPECT_EQ(text("GAMELENTEXT"), "1 INNING");
                            EXPECT_EQ(text("DHRULETEXT"), "ALWAYS ON");
                            EXPECT_EQ(text("DIFFICULTYTEXT"), "ALLSTAR");
                            EXPECT_EQ(text("STADIUM"), city);
                            EXPECT_EQ(FELAYOUT_FindElement(felayoutroot, "LOGOBOTTOM")->state, 9);
                            // The joiner's own club stays at its starting value of 26; the host's
                            // message moves only the bottom side.
                            EXPECT_EQ(FELAYOUT_FindElement(felayoutroot, "LOGOTOP")->state, 26);
                            EXPECT_EQ(text("TEXTSORTBOTTOM"), "POWER");
                            // Only the host changes the options and the park.
                            EXPECT_FALSE(shown("GAMELENUP"));
                            EXPECT_FALSE(shown("STADIUMBUTTON"));
                            EXPECT_FALSE(shown("BOXBOTTOM"));
                        }),
                        snap(),
                        clickstep("FORWARD")});
    EXPECT_EQ(next, 6);
    EXPECT_EQ(FEFLOWLIST, networksetupflow);
    EXPECT_EQ(feflowposition, 2); // [2, 15, 6] from position 1, on to the controllers
    // The settings as written for the linked game.
    EXPECT_EQ(gamesettings.gamelength, 0);
    EXPECT_EQ(gamesettings.designatedhitter, 1);
    EXPECT_EQ(gamesettings.presetindex, 3);
    EXPECT_EQ(gamesettings.errors, 0);
    EXPECT_EQ(gamesettings.fieldingaid, 1);
    EXPECT_EQ(gamesettings.injuries, 0);
    EXPECT_EQ(gamesettings.sky, 2);
    EXPECT_EQ(gamesettings.skychoice, 0);
    EXPECT_EQ(gamesettings.timeofday, 0);
    EXPECT_EQ(gamesettings.cameras[0], 3);
    EXPECT_EQ(gamesettings.cameras[1], 2);
    EXPECT_EQ(MATCHUP_GetTeam(0), 9);
    EXPECT_EQ(MATCHUP_GetTeam(1), 26);
    EXPECT_EQ(MATCHUP_GetStadium(), 12);
    // The joiner's last message: its club, ready, its version at 54.
    auto messages = sent();
    ASSERT_FALSE(messages.empty());
    const std::vector<uint8_t> &last = messages.back();
    ASSERT_EQ(last.size(), (size_t)LINKMSG_SETTINGSBYTES);
    EXPECT_EQ(last[40], 26);
    EXPECT_EQ(last[48], 1);
    // The host's version field stays zero in a joiner's message.
    EXPECT_EQ(last[52] | last[53] << 8, 0);
    EXPECT_EQ(last[54] | last[55] << 8, NETFE_VERSION);
}

TEST_F(NetSetup, AMessageThatCannotBeTrustedEndsLinkedPlay)
{
    const struct {
        const char *what;
        NETSETTINGSSTRUCT m;
    } cases[] = {{"version", {{4, 2, 1, 1, 1, 1, 1, 1}, 5, 5, 6, 0, 0x1234}},
                 {"team 40", {{4, 2, 1, 1, 1, 1, 1, 1}, 5, 40, 6, 0, NETFE_VERSION}},
                 {"park 33", {{4, 2, 1, 1, 1, 1, 1, 1}, 33, 5, 6, 0, NETFE_VERSION}}};
    for (const auto &c : cases) {
        // The case before has ended linked play and moved the flow, so role, flag, flow and queue
        // are set afresh for each.
        LINK_SetRole(0);
        gamesettings.linkedgame = 1;
        FESCREEN_SetFlow(netiphostflow, 3);
        pair.messages[0].clear();
        peersends(c.m, 1);
        int bad = 0;
        // The overlay is noted while it is up and checked after the run, as the screen is gone by
        // then.
        int next = run(23, {pause(4), check([&] { bad = shown("OVBADVERSION"); }), snap(),
                            clickstep("OVBADVERSION", "BADVERSIONOK")});
        EXPECT_TRUE(bad) << c.what;
        EXPECT_EQ(next, 15) << c.what;
        EXPECT_EQ(gamesettings.linkedgame, 0) << c.what;
    }
}

TEST_F(NetSetup, AHostsClubChangeMovesTheParkAndGoesToThePeer)
{
    LINK_SetRole(1);
    int team = -1;
    // teambar looks at the club bar at most every quarter second, so the test waits well past that
    // before it reads the logo.
    int next = run(24, {pause(4),
                        {2,
                         [&] {
                             // The host's club bar two ranks on.
                             FELAYOUTSTRUCT *bar = FELAYOUT_FindElement(felayoutroot, "SBRANKBOTTOM");
                             FESCREEN_SetScrollPos(bar, FESCREEN_GetScrollPos("SBRANKBOTTOM") + 2, 1);
                         }},
                        pause(40), check([&] { team = FELAYOUT_FindElement(felayoutroot, "LOGOBOTTOM")->state; }),
                        clickstep("BACK"), clickstep("OVEXITPROMPT", "EXITCLOSE")});
    EXPECT_EQ(next, 15);
    EXPECT_EQ(gamesettings.linkedgame, 0);
    // The host starts with club 5, so any other value shows that the bar's move was taken.
    ASSERT_NE(team, 5);
    auto messages = sent();
    // One message from entry and at least one from the club change.
    ASSERT_GE(messages.size(), 2u);
    const std::vector<uint8_t> &last = messages.back();
    EXPECT_EQ(last[40], team);
    EXPECT_EQ(last[36], MATCHUP_HomeStadium(team));
    EXPECT_EQ(last[52] | last[53] << 8, NETFE_VERSION);
    // The settings are written even when the link is dropped, so the park followed the club into
    // the matchup as well.
    EXPECT_EQ(MATCHUP_GetStadium(), MATCHUP_HomeStadium(team));
}

TEST_F(NetSetup, ChatLinesGoToThePeerAndTheMenuButtonAsksBeforeLeaving)
{
    LINK_SetRole(1);
    uint8_t chat[LINKMSG_CHATBYTES];
    NETFE_EncodeChat("GOOD LUCK", chat);
    // The screen is the host here, so a line from the peer belongs to the top side.
    loopsend(&ends[1], LINKCHANNEL_MESSAGE, chat, sizeof chat);
    std::string received;
    int next = run(24, {pause(4), check([&] {
                            received = text("CHAT2TOP");
                            EXPECT_TRUE(shown("CHATGRPTOP"));
                        }),
                        clickstep("CHATBUTTON"), pause(4),
                        {12, [] {
                             // The letters are queued after the CHATBUTTON click, and the pause
                             // that follows gives the screen time to read them before SENDBOTTOM.
                             for (char c : std::string("HI"))
                                 queuekey((uint8_t)c, 0, 0);
                         }},
                        pause(8), clickstep("SENDBOTTOM"), snap(), pause(4), clickstep("SETUP"),
                        clickstep("OVEXITPROMPT", "EXITCLOSE")});
    EXPECT_EQ(received, "GOOD LUCK");
    // The menu button leads to screen 2, the mode menu, where BACK through the same prompt gives
    // 15.
    EXPECT_EQ(next, 2);
    int chats = 0;
    // The full size is tested before the text after the two byte kind is read as a string.
    for (const auto &m : pair.messages[1])
        if (m.size() == LINKMSG_CHATBYTES && m[0] == LINKMSG_CHAT) {
            chats++;
            EXPECT_STREQ((const char *)m.data() + 2, "HI");
        }
    EXPECT_EQ(chats, 1);
}

// The host picks the park: the ballpark opens from the set-up, keeps the
// chat going (a set-up message from the joiner is left for the set-up
// screen), and comes back to the set-up, which keeps both clubs and takes
// the park.
TEST_F(NetSetup, TheBallparkComesBackToTheSetUpWithTheClubsKept)
{
    LINK_SetRole(1);
    int next = run(23, {pause(4), clickstep("STADIUMBUTTON")});
    ASSERT_EQ(next, 4);
    // Leaving for the ballpark has written the clubs to the matchup, so the host's club can be
    // read there.
    int host = MATCHUP_GetTeam(0);
    peersends({{4, 2, 1, 1, 1, 1, 1, 1}, 5, 11, 3, 0, NETFE_VERSION}, 0);
    uint8_t chat[LINKMSG_CHATBYTES];
    NETFE_EncodeChat("PICK A BIG ONE", chat);
    loopsend(&ends[1], LINKCHANNEL_MESSAGE, chat, sizeof chat);
    // Turns [settings, chat] into [chat, settings], so that the chat can be read while the
    // settings stay queued.
    pair.messages[0].push_front(pair.messages[0].back()); // the chat first, the settings behind it
    pair.messages[0].pop_back();
    felastscreen = FESCREEN_NETSETUPADDRESS;
    std::string received;
    int chatbutton = 0, facts = 1;
    next = run(4, {pause(4), check([&] {
                       received = text("CHAT2REMOTE");
                       chatbutton = shown("CHATBUTTON");
                       facts = shown("STADINFO");
                   }),
                   snap(), clickstep("GROUP4"), clickstep("FORWARD")});
    EXPECT_EQ(received, "PICK A BIG ONE");
    EXPECT_TRUE(chatbutton);
    EXPECT_FALSE(facts);
    EXPECT_EQ(next, 23);
    // Had the ballpark taken this message, the joiner's change of club would be lost to the
    // set-up.
    ASSERT_EQ(pair.messages[0].size(), 1u) << "the set-up's message waits for it";
    int park = MATCHUP_GetStadium();
    // The pick must differ from the home park, or the last check could not tell a kept park from a
    // reset one.
    EXPECT_NE(park, MATCHUP_HomeStadium(host)) << "the park picked";
    // entry keeps the clubs and takes the picked park only when this was the last screen;
    // otherwise it would start again from clubs 5 and 26.
    felastscreen = FESCREEN_STADIUMPICK;
    int joinerteam = -1;
    next = run(23, {pause(6), check([&] { joinerteam = FELAYOUT_FindElement(felayoutroot, "LOGOTOP")->state; }),
                    clickstep("BACK"), clickstep("OVEXITPROMPT", "EXITCLOSE")});
    EXPECT_EQ(next, 15);
    // Club 11 comes from the message that waited in the queue; the joiner's kept club was still
    // 26.
    EXPECT_EQ(joinerteam, 11) << "the joiner's club change, read on return";
    EXPECT_EQ(MATCHUP_GetTeam(0), host);
    EXPECT_EQ(MATCHUP_GetTeam(1), 11);
    EXPECT_EQ(MATCHUP_GetStadium(), park);
}

// On the ballpark in linked play the menu button asks first, and a lost
// link says so; either way the link is given up and the connection type
// screen follows.
TEST_F(NetSetup, TheBallparkLeavesLinkedPlayOnlyWhenAsked)
{
    const struct {
        const char *what, *click, *overlay, *ok;
        int fail;
    } cases[] = {{"menu", "SETUP", "OVEXITPROMPT", "EXITCLOSE", 0}, {"lost link", nullptr, "OVLINKERROR", "LINKERROROK", 1}};
    for (const auto &c : cases) {
        // The case before has cleared linkedgame and moved the flow, so both are set again.
        LINK_SetRole(1);
        gamesettings.linkedgame = 1;
        FESCREEN_SetFlow(netiphostflow, 4);
        // Set for each case, so the link works for the menu button and fails only for the second
        // one.
        pair.failed = c.fail;
        int overlay = 0;
        std::vector<ScreenRun::STEP> steps = {pause(4)};
        // The lost link needs no click, as its overlay has to come up by itself.
        if (c.click != nullptr)
            steps.push_back(clickstep(c.click));
        steps.push_back(pause(4));
        steps.push_back(check([&] { overlay = shown(c.overlay); }));
        steps.push_back(snap());
        steps.push_back(clickstep(c.overlay, c.ok));
        int next = run(4, steps);
        EXPECT_TRUE(overlay) << c.what;
        // Both ways end on screen 15. The ballpark's menu button thus differs from the set-up's,
        // which goes to the mode menu.
        EXPECT_EQ(next, 15) << c.what;
        EXPECT_EQ(gamesettings.linkedgame, 0) << c.what;
    }
}

} // namespace

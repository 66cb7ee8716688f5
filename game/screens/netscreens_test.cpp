// The linked-play connection screens run whole on the kit's layouts: every
// attempt on the empty transport ends in its error overlay, empty or bad
// fields are refused before the link is asked, and a transport of the
// test's own that answers shows where a link leads.
#include <cstring>
#include <vector>

#include "game/fe/feflow.h"
#include "game/fe/fegrid.h"
#include "game/league/settings.h"
#include "game/screens/netfe.h"
#include "game/screens/screens.h"
#include "game/screens/screenstest.h"
#include "game/records/link.h"

namespace {

// The requests the screens made, and the answers the test gives.
struct ASKED {
    int kind, role, port, baud, tone;
    std::string address, name, init, callwaiting, phone;
    // Stays at -1, with the record empty, when a request carries no argument, which sets it apart
    // from a real level 0.
    int level = -1;
    std::vector<uint8_t> record;
};
// Every request in the order it came, status polls included, so asked[0] is the very first thing a
// screen asked of the link.
std::vector<ASKED> asked;
// Indexed by the kind of request. The default 0 makes an attempt fail, so a test sets just the
// answers it wants to succeed.
int answers[16];
// One entry for each place in the game list, null for a free one. The pointers are read anew at
// each listing, so a test can take a game away while the screen runs.
const char *listed[LINK_GAMENAMES];

// The transport's request function for these tests: it notes the request, fills in the game names
// when a list is asked for, and returns the answer set for that kind.
int answer(void *, int kind, const LINKREQUESTSTRUCT *a)
{
    ASKED q = {kind, 0, 0, 0, 0, "", "", "", "", "", -1, {}};
    if (a != nullptr) {
        q.role = a->role;
        q.port = a->port;
        q.baud = a->baud;
        q.tone = a->tone;
        // The texts are copied out, so the log stays good after the request is gone. A null text
        // is noted as an empty one, and tests cannot tell the two apart.
        q.address = a->address ? a->address : "";
        q.name = a->name ? a->name : "";
        q.init = a->init ? a->init : "";
        q.callwaiting = a->callwaiting ? a->callwaiting : "";
        q.phone = a->phone ? a->phone : "";
        q.level = a->level;
        if (a->record != nullptr)
            q.record.assign(a->record, a->record + LINK_LOBBYRECORDBYTES);
        // Free places are left as the caller handed them over, so clearing the names beforehand is
        // the asker's part. Names too long for their place are cut by snprintf.
        if (kind == LINKREQ_LISTGAMES)
            for (int i = 0; i < LINK_GAMENAMES; i++)
                if (listed[i] != nullptr)
                    snprintf(a->names[i], LINK_GAMENAMEBYTES, "%s", listed[i]);
    }
    asked.push_back(q);
    return answers[kind];
}

// Runs the connection screens against the recording transport. Since every answer starts at 0, a
// test that sets none sees its attempts fail; one that sets an answer sees the way on.
struct NetScreens : ScreenRun {
    void SetUp() override
    {
        ScreenRun::SetUp();
        asked.clear();
        // The log, answers and names are globals, so what one test set would otherwise decide the
        // next one's outcome.
        memset(answers, 0, sizeof answers);
        memset(listed, 0, sizeof listed);
        linkmachine.transport = linkemptytransport;
        // Only the request function is replaced; the rest of the transport stays that of the empty
        // one.
        linkmachine.transport.request = answer;
        gamesettings.linkedgame = 0;
    }
    void TearDown() override
    {
        // Takes the test's request function out before the base class tears down, and clears the
        // flag a successful link has set.
        linkmachine.transport = linkemptytransport;
        gamesettings.linkedgame = 0;
        ScreenRun::TearDown();
    }
    // Puts a text straight into an element without typing. Only the pointers are captured, so both
    // texts must live until the run ends; the callers pass literals.
    static STEP settext(const char *name, const char *text)
    {
        return {2, [=] { FELAYOUT_SetText(FELAYOUT_FindElement(felayoutroot, name), text); }};
    }
    static STEP expectshown(const char *name)
    {
        return check([=] { EXPECT_TRUE(shown(name)) << name; });
    }
    static STEP pause(int frames) { return {frames, nullptr}; }
    // Keys typed into the text being edited.
    static STEP type(std::string text)
    {
        return {12, [text] {
                    for (char c : text)
                        queuekey((uint8_t)c, 0, 0);
                }};
    }
    // The kinds asked for, in order, without the status polls, so that a test can compare whole
    // lists without counting how often a screen polled.
    static std::vector<int> kinds(void)
    {
        std::vector<int> k;
        for (const ASKED &q : asked)
            if (q.kind != LINKREQ_POLL)
                k.push_back(q.kind);
        return k;
    }
};

TEST_F(NetScreens, TheConnectionTypeButtonsLeadToTheirScreens)
{
    // The numbers are those of the screens that run() takes below: 16 and 17 for the modem, 18 and
    // 19 by address, 20 and 21 on the local network, 22 the lobby. SETUP and BACK lead to the same
    // screen from here.
    const struct {
        const char *button;
        int next;
    } cases[] = {{"MODEMDIAL", 16}, {"MODEMWAIT", 17}, {"IPHOST", 18}, {"IPJOIN", 19}, {"IPXHOST", 20},
                 {"IPXJOIN", 21},   {"GAMEHALL", 22},  {"SETUP", 2},   {"BACK", 2}};
    for (const auto &c : cases) {
        int next = run(15, {clickstep(c.button)});
        EXPECT_EQ(next, c.next) << c.button;
        EXPECT_EQ(FEFLOWLIST, netconnectionflow) << c.button;
    }
}

TEST_F(NetScreens, AnIconLightsWhileThePointerIsOverEitherOfItsButtons)
{
    // No expected state is -1, so a check that never ran cannot pass.
    int internet = -1, modem = -1, lan = -1;
    run(15, {{12,
              [] {
                  FELAYOUTSTRUCT *b = FELAYOUT_FindElement(felayoutroot, "IPJOIN");
                  // The pointer only rests on the button and does not click, as a click would
                  // leave the screen.
                  pointat(b->x + b->width / 2, b->y + b->height / 2);
              }},
             check([&] {
                 internet = FELAYOUT_FindElement(felayoutroot, "INTERNETICON")->state;
                 modem = FELAYOUT_FindElement(felayoutroot, "MODEMICON")->state;
                 lan = FELAYOUT_FindElement(felayoutroot, "LANICON")->state;
                 EXPECT_EQ(FESCREEN_GetButtonState(FELAYOUT_FindElement(felayoutroot, "FORWARD")), FEBUTTON_DISABLED);
             }),
             snap(),
             clickstep("BACK")});
    // Each icon has state numbers of its own, so the three are compared separately; the pointer on
    // IPJOIN may change the internet icon alone.
    EXPECT_EQ(internet, 4);
    EXPECT_EQ(modem, 1);
    EXPECT_EQ(lan, 7);
}

TEST_F(NetScreens, HostingByAddressFailsAndBackReturnsToTheConnectionScreen)
{
    // Both port fields hold 10003 at entry, though only the host's part is shown. The attempt must
    // end with OVCONNERRHOST up and OVCONNECTING gone, and closing the error must leave the player
    // on the screen, so that BACK is what leads to 15.
    int next = run(18, {check([] {
                            EXPECT_TRUE(shown("HOST"));
                            EXPECT_FALSE(shown("JOIN"));
                            EXPECT_STREQ(FELAYOUT_GetText(FELAYOUT_FindElement(felayoutroot, "HOSTPORT")), "10003");
                            EXPECT_STREQ(FELAYOUT_GetText(FELAYOUT_FindElement(felayoutroot, "JOINPORT")), "10003");
                            EXPECT_EQ(FELAYOUT_FindElement(felayoutroot, "SUBSUBLIST")->state, 2);
                        }),
                        clickstep("FORWARD"), pause(4), expectshown("OVCONNERRHOST"), snap(),
                        check([] { EXPECT_FALSE(shown("OVCONNECTING")); }), clickstep("OVCONNERRHOST", "ERRCONNHOSTOK"),
                        pause(4), check([] { EXPECT_FALSE(shown("OVCONNERRHOST")); }), clickstep("BACK")});
    EXPECT_EQ(next, 15);
    EXPECT_EQ(FEFLOWLIST, netiphostflow);
    // Exactly one host request for one click. The lines below read asked[0], which also counts on
    // no poll having come before that request.
    ASSERT_EQ(kinds(), std::vector<int>{LINKREQ_HOST});
    EXPECT_EQ(asked[0].port, 10003);
    EXPECT_EQ(asked[0].role, 1);
    EXPECT_EQ(gamesettings.linkedgame, 0);
}

TEST_F(NetScreens, PortsOutsideOneTo65535AreRefusedBeforeTheLinkIsAsked)
{
    // 65536 and 70000 need more than 16 bits: cut down to them they would be 0 and 4464, so the
    // range has to be checked on the full number. The empty text must count as no port too.
    for (const char *port : {"70000", "0", "", "65536"}) {
        asked.clear();
        int refused = 0;
        run(18, {settext("HOSTPORT", port), clickstep("FORWARD"), pause(4), check([&] { refused = shown("OVNOPORT"); }), snap(),
                 clickstep("OVNOPORT", "NOPORTOK"), pause(4),
                 check([] { EXPECT_EQ(FESCREEN_GetEditElement(), FELAYOUT_FindElement(felayoutroot, "HOSTPORT")); }),
                 clickstep("BACK")});
        EXPECT_TRUE(refused) << port;
        EXPECT_TRUE(kinds().empty()) << port;
    }
    // Both ends of the range are taken. A text with anything but digits is refused whole and not
    // read as 12; 0 can stand for a refusal because it is no valid port.
    EXPECT_EQ(NETFE_ParsePort("65535"), 65535);
    EXPECT_EQ(NETFE_ParsePort("1"), 1);
    EXPECT_EQ(NETFE_ParsePort("12a"), 0);
}

TEST_F(NetScreens, JoiningByAddressNeedsAnAddressThenFails)
{
    // Starts with an empty buffer. A later step writes 77 into it while the error is up, so the 0
    // found at the end shows that the way back cleared it.
    LINK_ClearBuffer();
    // The address field has the cursor at entry and the typed address lands in it after the
    // overlay closes, without a click. Only the second FORWARD may reach the link, so a single
    // join request is expected. Port 4000 differs from the 10003 at entry, which shows that the
    // join takes its own field.
    int next = run(19, {check([] {
                            EXPECT_TRUE(shown("JOIN"));
                            EXPECT_FALSE(shown("HOST"));
                            EXPECT_EQ(FESCREEN_GetEditElement(), FELAYOUT_FindElement(felayoutroot, "IPADDRESS"));
                        }),
                        clickstep("FORWARD"), pause(4), expectshown("OVNOADDRESS"), snap(),
                        clickstep("OVNOADDRESS", "NOADDRESSOK"), pause(4), type("10.0.0.2"), pause(12),
                        settext("JOINPORT", "4000"), clickstep("FORWARD"), pause(4), expectshown("OVCONNERRJOIN"), snap(),
                        check([] { linkmachine.state[5] = 77; }), clickstep("OVCONNERRJOIN", "ERRCONNJOINOK"),
                        pause(4), clickstep("BACK")});
    EXPECT_EQ(next, 15);
    ASSERT_EQ(kinds(), std::vector<int>{LINKREQ_JOIN});
    EXPECT_EQ(asked[0].address, "10.0.0.2");
    EXPECT_EQ(asked[0].port, 4000);
    EXPECT_EQ(gamesettings.linkedgame, 0);
    EXPECT_EQ(linkmachine.state[5], 0u); // the buffer cleared on the way back
}

TEST_F(NetScreens, TheJoinAnswersChooseTheirOverlays)
{
    // -1 and -2 have overlays of their own. 0 and a value with no meaning of its own, here -7,
    // both fall to the general join error.
    const struct {
        int answer;
        const char *overlay;
    } cases[] = {{0, "OVCONNERRJOIN"}, {-1, "OVNORAS"}, {-2, "OVCONNERRHOST"}, {-7, "OVCONNERRJOIN"}};
    for (const auto &c : cases) {
        answers[LINKREQ_JOIN] = c.answer;
        int seen = 0;
        run(19, {type("host"), pause(8), clickstep("FORWARD"), pause(4),
                 check([&] { seen = shown(c.overlay); }), clickstep(c.overlay, nullptr), pause(2),
                 {2, [] {
                      // The overlay's own OK.
                      for (const char *ok : {"ERRCONNJOINOK", "ERRCONNHOSTOK", "NORASOK"}) {
                          // The overlays have differently named buttons, so each name is tried and
                          // the one on show is pressed through its own handler. Unless the overlay
                          // is closed, BACK could not end the run.
                          FELAYOUTSTRUCT *b = FELAYOUT_FindElement(felayoutroot, ok);
                          if (b != nullptr && b->activate != nullptr && shown(b->name))
                              b->activate(b);
                      }
                  }},
                 pause(4), clickstep("BACK")});
        EXPECT_TRUE(seen) << c.answer;
    }
}

TEST_F(NetScreens, AStatusPollThatAnswersClosesTheErrorInsteadOfShowingIt)
{
    // The host request itself still gets 0, so without this answer the attempt would end in
    // OVCONNERRHOST.
    answers[LINKREQ_POLL] = 1;
    // Starts at 1 so that the test fails if the check never runs.
    int error = 1;
    run(18, {clickstep("FORWARD"), pause(6), check([&] { error = shown("OVCONNERRHOST") || shown("OVCONNECTING"); }),
             clickstep("BACK")});
    EXPECT_EQ(error, 0);
}

TEST_F(NetScreens, ALinkThatComesUpGoesOnToTheNetworkSetUp)
{
    answers[LINKREQ_HOST] = 1;
    // There is no BACK step: a link that comes up takes the screen onward by itself, to 23 and
    // with the host's role.
    int next = run(18, {clickstep("FORWARD")});
    EXPECT_EQ(next, 23);
    EXPECT_EQ(gamesettings.linkedgame, 1);
    EXPECT_EQ(LINK_GetRole(), 1);
}

TEST_F(NetScreens, ALocalNetworkHostNeedsAGameNameThenFails)
{
    // The cursor is in GAMENAME at entry, so the name can be typed without a click. FORWARD
    // without a name must ask nothing of the link, which is why one announcement is expected from
    // two clicks.
    int next = run(20, {check([] { EXPECT_EQ(FESCREEN_GetEditElement(), FELAYOUT_FindElement(felayoutroot, "GAMENAME")); }),
                        clickstep("FORWARD"), pause(4), expectshown("OVNOGAME"), snap(), clickstep("OVNOGAME", "NOGAMEOK"),
                        pause(4), type("FRIDAY GAME"), pause(15), clickstep("FORWARD"), pause(4),
                        expectshown("OVCONNERRHOST"), clickstep("OVCONNERRHOST", "ERRCONNHOSTOK"), pause(4),
                        clickstep("BACK")});
    EXPECT_EQ(next, 15);
    EXPECT_EQ(FEFLOWLIST, netlanhostflow);
    ASSERT_EQ(kinds(), std::vector<int>{LINKREQ_ANNOUNCE});
    EXPECT_EQ(asked[0].name, "FRIDAY GAME");
}

TEST_F(NetScreens, ALocalNetworkJoinerWithNothingListedIsRefusedBeforeAnyJoin)
{
    int next = run(21, {clickstep("FORWARD"), pause(4), expectshown("OVINVALID"), snap(), clickstep("OVINVALID", "INVALIDOK"),
                        pause(4), clickstep("BACK")});
    EXPECT_EQ(next, 15);
    // The list is asked for once at entry. No join request follows, so the refusal was made on the
    // screen.
    EXPECT_EQ(kinds(), std::vector<int>{LINKREQ_LISTGAMES});
}

TEST_F(NetScreens, TheGameListKeepsItsSelectionWhileListedAndLosesItWhenGone)
{
    // The games lie at places 2 and 5 with free ones around them, so a place in the list and a
    // count of games cannot be mixed up.
    listed[2] = "ALPHA";
    listed[5] = "BRAVO";
    // Tries to join and closes the error. The answer to a join stays 0, so the screen remains and
    // the same steps serve for the second try.
    auto join = [] { return std::vector<STEP>{clickstep("FORWARD"), pause(4), clickstep("OVCONNERRJOIN", "ERRCONNJOINOK"), pause(4)}; };
    std::vector<STEP> steps = {{12, [] {
                                    // Row 5 of the list.
                                    FELAYOUTSTRUCT *g = FELAYOUT_FindElement(felayoutroot, "GAMELIST");
                                    // The middle of row 5, where BRAVO is.
                                    int y = g->y + g->grid->rowheight * 5 + g->grid->rowheight / 2;
                                    pointat(g->x + 20, y);
                                    click(g->x + 20, y);
                                }},
                               pause(4)};
    for (const STEP &s : join())
        steps.push_back(s);
    // The game goes away on the transport's side first; the screen learns of it when POLLSERVER
    // asks for the list again.
    steps.push_back({2, [] { listed[5] = nullptr; }});
    steps.push_back(clickstep("POLLSERVER"));
    steps.push_back(pause(4));
    for (const STEP &s : join())
        steps.push_back(s);
    steps.push_back(clickstep("BACK"));
    run(21, steps);
    // The first listed game at entry, BRAVO once clicked, ALPHA again once
    // BRAVO has gone from the list.
    std::vector<std::string> joins;
    // Listings are in the log as well, so only the join requests are picked out, in the order they
    // were made.
    for (const ASKED &q : asked)
        if (q.kind == LINKREQ_JOINGAME)
            joins.push_back(q.name);
    EXPECT_EQ(joins, (std::vector<std::string>{"BRAVO", "ALPHA"}));
}

// A little over the 400 frames the lobby may wait for its service, so the wait is over whichever
// way it ended.
enum { SERVICEFRAMES = 410 };

TEST(NetLobby, TheServiceRecordByteImage)
{
    uint8_t b[LINK_LOBBYRECORDBYTES];
    NETFE_LobbyRecord(2, b);
    // The whole record is compared with a zeroed one that has five bytes set, so a stray value
    // anywhere in it fails. The level passed in, 2, is at byte 40, where the lobby test below
    // reads it.
    std::vector<uint8_t> expect(LINK_LOBBYRECORDBYTES, 0);
    expect[40] = 2;
    expect[48] = 2;
    expect[52] = 1;
    expect[56] = 32;
    expect[112] = 1;
    EXPECT_EQ(std::vector<uint8_t>(b, b + LINK_LOBBYRECORDBYTES), expect);
}

TEST_F(NetScreens, AnUnreachableLobbyReturnsToTheConnectionScreen)
{
    // The service gets a second (100 library ticks, at most 400 frames) to
    // answer after its overlay is up.
    int next = run(22, {pause(SERVICEFRAMES), expectshown("OVCONNERRHOST"), snap(), clickstep("OVCONNERRHOST", "ERRCONNHOSTOK")});
    // Closing the error is enough to leave; the lobby needs no BACK when its service did not
    // answer.
    EXPECT_EQ(next, 15);
    EXPECT_EQ(FEFLOWLIST, netlobbyflow);
    EXPECT_EQ(gamesettings.linkedgame, 0);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].kind, LINKREQ_QUERY);
    EXPECT_EQ(asked[0].level, 0);
}

TEST_F(NetScreens, TheLobbyQueriesOnlyForTheJoinerAndRefreshesOnceAtATime)
{
    // With the query answered the lobby stays open and its buttons can be used.
    answers[LINKREQ_QUERY] = 1;
    listed[0] = "EVENING GAME";
    auto count = [](int kind) {
        int n = 0;
        for (const ASKED &q : asked)
            n += q.kind == kind;
        return n;
    };
    int lists = -1, queries = -1, hostqueries = -1;
    // The second click on POLLBUTTON comes while the first refresh is still under way, and the
    // count is looked at twice to catch a late one. After that the player changes to hosting,
    // which must ask no query, and back to joining, which must.
    run(22, {pause(SERVICEFRAMES), check([&] { lists = count(LINKREQ_LISTGAMES); }), clickstep("POLLBUTTON"), pause(20),
             clickstep("POLLBUTTON"), pause(36),
             // 70 frames after the first click: its refresh has come, the
             // second click started none of its own.
             check([&] {
                 EXPECT_EQ(count(LINKREQ_LISTGAMES), lists + 1);
                 // Taken just before HOSTBUTTON, so that the difference counts only what changing
                 // to hosting asked.
                 queries = count(LINKREQ_QUERY);
             }),
             pause(40), check([&] { EXPECT_EQ(count(LINKREQ_LISTGAMES), lists + 1); }), clickstep("HOSTBUTTON"),
             pause(4), check([&] {
                 hostqueries = count(LINKREQ_QUERY) - queries;
                 EXPECT_TRUE(shown("HOST"));
                 EXPECT_FALSE(shown("HOSTBUTTON"));
             }),
             clickstep("JOINBUTTON"), pause(4), clickstep("JOINPRO"), pause(4), snap(), clickstep("BACK")});
    EXPECT_EQ(lists, 2); // the query's and the first refresh's
    EXPECT_EQ(hostqueries, 0);
    ASSERT_GE(asked.size(), 2u);
    // Back to joining: a query at the join level, then one at PRO.
    std::vector<int> levels;
    for (const ASKED &q : asked)
        if (q.kind == LINKREQ_QUERY)
            levels.push_back(q.record.size() > 40 ? q.record[40] : -1);
    EXPECT_EQ(levels, (std::vector<int>{0, 0, 1}));
}

TEST(NetGameList, ASelectionIsKeptDroppedOrTakenFromTheFirstListedGame)
{
    // This test has no fixture, so it sets the transport, names and answers itself and does not
    // rely on what an earlier test left.
    linkmachine.transport = linkemptytransport;
    linkmachine.transport.request = answer;
    char names[LINK_GAMENAMES][LINK_GAMENAMEBYTES];
    memset(listed, 0, sizeof listed);
    memset(answers, 0, sizeof answers);
    listed[3] = "ONE";
    listed[7] = "TWO";
    // The second argument is the place selected so far, -1 for none. None gives the first listed
    // game, 3; 7 is kept while listed although 3 comes before it; once 7 is gone the choice falls
    // back to 3; with nothing listed it is -1.
    EXPECT_EQ(NETFE_AskGameList(names, -1), 3);
    EXPECT_EQ(NETFE_AskGameList(names, 7), 7);
    listed[7] = nullptr;
    EXPECT_EQ(NETFE_AskGameList(names, 7), 3);
    listed[3] = nullptr;
    EXPECT_EQ(NETFE_AskGameList(names, 3), -1);
    // The empty transport lists nothing.
    linkmachine.transport = linkemptytransport;
    // Filled with letters because this transport writes no names: the empty first name shows that
    // NETFE_AskGameList clears the list itself.
    memset(names, 'x', sizeof names);
    EXPECT_EQ(NETFE_AskGameList(names, -1), -1);
    EXPECT_EQ(names[0][0], 0);
}

} // namespace

// The menu button leaves every connection screen for the main menu with the
// link dropped: the address, new-game and modem screens take it with their
// input, the lobby once the service has answered and the screen is idle.
TEST_F(NetScreens, TheMenuButtonLeavesEveryConnectionScreenWithTheLinkDropped)
{
    // The lobby needs its long wait before it takes a click; four frames do for the others.
    const struct {
        int screen;
        int wait;
    } cases[] = {{16, 4}, {17, 4}, {18, 4}, {19, 4}, {20, 4}, {21, 4}, {22, SERVICEFRAMES}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.screen);
        answers[LINKREQ_QUERY] = 1;
        // The flag is set by hand once the screen is up, as no link really came up here. Finding 0
        // afterwards is therefore the work of the SETUP button and not a value left from the
        // start.
        int next = run(c.screen, {pause(c.wait), check([] { gamesettings.linkedgame = 1; }), clickstep("SETUP")});
        EXPECT_EQ(next, 2);
        EXPECT_EQ(gamesettings.linkedgame, 0);
    }
}

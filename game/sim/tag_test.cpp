#include "game/sim/fieldingtest.h"

#include "game/audio/pbp.h"
#include "game/league/stats.h"

namespace {

using TagTest = FieldingFixture;

TEST_F(TagTest, BaseBoxes)
{
    struct {
        int32_t dx, dz;
        int at;
    } cases[] = {{0, 0, 1}, {40, 40, 1}, {-40, -40, 1}, {41, 0, 0}, {0, -41, 0}, {40, 41, 0}};
    for (const auto &c : cases)
        for (int b = 0; b <= 4; b++) {
            int32_t p[3] = {base(b)[0] + c.dx, 0, base(b)[2] + c.dz};
            EXPECT_EQ(RUNNER_IsAtBase(p, b), c.at) << b << " " << c.dx << "," << c.dz;
        }
    int32_t home[3] = {base(0)[0], 0, base(0)[2]};
    EXPECT_EQ(RUNNER_IsAtBase(home, 5), 0);
    EXPECT_EQ(RUNNER_IsAtBase(home, -1), 0);
    EXPECT_EQ(RUNNER_GetBaseAt(home), 4);     // home answers 4
    int32_t nowhere[3] = {-700, 0, 700};
    EXPECT_EQ(RUNNER_GetBaseAt(nowhere), BASE_NOBASE);
    EXPECT_EQ(RUNNER_GetActorBase(nullptr), BASE_NOBASE);
    place(fielder(SLOT_SHORTSTOP), base(2)[0] + 10, base(2)[2]);
    EXPECT_EQ(FIELDER_FindAtBase(2), SLOT_SHORTSTOP);
    EXPECT_EQ(FIELDER_FindAtBase(3), 11);
}

TEST_F(TagTest, NearestFielder)
{
    int32_t p[3] = {-1600, 0, 1650};
    EXPECT_EQ(FIELDER_NearestTo(p, 0), fielder(SLOT_SECOND));
    gamestate.fielding[SLOT_SECOND].control = &gamestate.slots[0];
    EXPECT_NE(FIELDER_NearestTo(p, 1), fielder(SLOT_SECOND));
    int32_t far[3] = {40000, 0, 40000};
    EXPECT_EQ(FIELDER_NearestTo(far, 0), fielder(0));
}

// The holder reaching second with the runner from first forced there and
// still on his way: he is out that moment, and not before.
TEST_F(TagTest, ForceOutWhenHolderReachesBase)
{
    ACTORSTRUCT *r = runner(1, 1, 2, true, -700, 1430);
    ACTORSTRUCT *h = fielder(SLOT_SHORTSTOP);
    place(h, -1300, 1200);
    gamestate.holder = h;
    RUNNER_ForceAtHolderBase();
    EXPECT_FALSE(RULES_IsOut(r));
    place(h, base(2)[0] + 30, base(2)[2] - 30);
    RUNNER_ForceAtHolderBase();
    EXPECT_TRUE(RULES_IsOut(r));
    EXPECT_EQ(gamestate.play.b[PLAY_FORCEOUT], 1);
    EXPECT_EQ(gamestate.play.b[PLAY_OUTS], 1);
    // Put-out to the shortstop, marked as a force of a runner behind.
    EXPECT_EQ(PLAY_FielderChainEntry(0), SLOT_SHORTSTOP | CHAIN_FORCEBEHIND | (CHAIN_BASE0 << 1));
    // Once the play is over nothing more is called.
    ACTORSTRUCT *b = runner(0, 0, 1, true, -10, 700);
    place(h, base(1)[0], base(1)[2]);
    gamestate.play.b[PLAY_PLAYOVER] = 1;
    RUNNER_ForceAtHolderBase();
    EXPECT_FALSE(RULES_IsOut(b));
}

// An assist goes to the fielder who threw in this play: a throw of an
// earlier play (here the second baseman's) earns none once the next pitch
// is released, whether the out is a force, a tag or a catch.
TEST_F(TagTest, AThrowOfAnEarlierPlayEarnsNoAssist)
{
    auto assists = [](int slot) { return STATS_Get(0, slot, 1, 27, 0); };
    auto putouts = [](int slot) { return STATS_Get(0, slot, 1, 26, 0); };
    ACTORSTRUCT *second = fielder(SLOT_SECOND), *shortstop = fielder(SLOT_SHORTSTOP);
    FIELDER_BeginThrow(second, shortstop, -1, 20 << 16, 0, 0, -1, 65536);
    ASSERT_EQ(gamestate.lastthrower, second);
    // Within the same play his throw counts for the shortstop's force.
    ACTORSTRUCT *r = runner(1, 1, 2, true, -700, 1430);
    place(shortstop, base(2)[0], base(2)[2]);
    gamestate.holder = shortstop;
    RUNNER_ForceAtHolderBase();
    ASSERT_TRUE(RULES_IsOut(r));
    EXPECT_EQ(assists(SLOT_SECOND), 1);
    EXPECT_EQ(putouts(SLOT_SHORTSTOP), 1);
    // The next pitch: the shortstop's unassisted force is his alone.
    PITCHER_MarkPitchReleased();
    EXPECT_EQ(gamestate.lastthrower, nullptr);
    r->status = 0;
    r->lineupword |= RUNNER_FORCED;
    place(r, -700, 1430);
    RUNNER_ForceAtHolderBase();
    ASSERT_TRUE(RULES_IsOut(r));
    EXPECT_EQ(assists(SLOT_SECOND), 1);
    EXPECT_EQ(putouts(SLOT_SHORTSTOP), 2);
}

// The fielders' choice is marked when a runner ahead of the batter is put
// out after a batted ball that a fielder went for him on: forced off his
// base, or the ball fielded in the infield; not for a runner thrown out
// going for an extra base on a ball hit through the infield, nor without a
// batted ball.
TEST_F(TagTest, TheFieldersChoiceIsMarkedByTheOut)
{
    struct Case {
        const char *what;
        int contact, fieldedby;
        bool forced, force;
        int choice;
    } const cases[] = {
        {"forced out at second", 2, SLOT_SHORTSTOP, true, true, 1},
        {"forced runner tagged", 2, SLOT_SECOND, true, false, 1},
        {"tagged going for third after an infielder fielded it", 2, SLOT_SHORTSTOP, false, false, 1},
        {"thrown out going for third on a single to left", 2, 6, false, false, 0},
        {"thrown out going for third on a fly to right", 1, 8, false, false, 0},
        {"caught stealing", 0, SLOT_CATCHER, false, false, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        gamestate.play.b[PLAY_CONTACTKIND] = static_cast<uint8_t>(c.contact);
        PLAY_AddToFielderChain(fielder(c.fieldedby), nullptr, 0);
        int to = c.forced ? 2 : 3;
        ACTORSTRUCT *r = runner(1, to - 1, to, c.forced, base(to)[0] - 300, base(to)[2] + 300);
        ACTORSTRUCT *h = fielder(to == 2 ? SLOT_SHORTSTOP : SLOT_THIRD);
        place(h, base(to)[0], base(to)[2]);
        gamestate.holder = h;
        if (c.force)
            RUNNER_ForceAtHolderBase();
        else
            RUNNER_CallAtBase(r, 1, to);
        ASSERT_TRUE(RULES_IsOut(r));
        EXPECT_EQ(gamestate.play.b[PLAY_FIELDERSCHOICE], c.choice);
    }
}

TEST_F(TagTest, TagNearHolder)
{
    ACTORSTRUCT *r = runner(2, 2, 3, false, -1400, 700);
    ACTORSTRUCT *h = fielder(SLOT_THIRD);
    place(h, -1380, 720);
    gamestate.holder = h;
    RUNNER_SlideOrTag();
    EXPECT_TRUE(RULES_IsOut(r));
    EXPECT_EQ(PLAY_FielderChainEntry(0) & (0xFF | CHAIN_TAGOUT), SLOT_THIRD | CHAIN_TAGOUT);
    // A runner standing on his own base is safe, once.
    ACTORSTRUCT *s = runner(1, 1, 1, false, base(1)[0], base(1)[2]);
    place(h, base(1)[0] + 20, base(1)[2]);
    RUNNER_SlideOrTag();
    EXPECT_FALSE(RULES_IsOut(s));
    EXPECT_TRUE(s->lineupword & RUNNER_SAFECALLED);
}

// A runner going back to his base is still off it: the holder's tag gets
// him (a pickoff that beats him, a runner doubled off after a catch). Only
// one the rules are placing on the bag after his slide, or one standing on
// it, is safe.
TEST_F(TagTest, ARunnerGoingBackIsOutWhenTheBallBeatsHim)
{
    enum { RUNSBACK, RETOUCHES, ARRIVING, ONTHEBAG };
    struct {
        const char *what;
        int how;
        bool out;
    } cases[] = {
        {"running back to first on a pickoff", RUNSBACK, true},
        {"going back to first after a caught fly", RETOUCHES, true},
        {"being placed on first after his slide", ARRIVING, false},
        {"standing on first", ONTHEBAG, false},
    };
    for (const auto &c : cases) {
        SetUp();
        // First base's bag is at (-20, 1420); he is 3 ft short of it
        // toward second, the baseman on the bag with the ball.
        int32_t x = c.how == ONTHEBAG ? base(1)[0] : base(1)[0] - 44;
        ACTORSTRUCT *r = runner(1, 1, 1, false, x, base(1)[2]);
        if (c.how == RUNSBACK)
            r->runticks = 6;
        if (c.how == RETOUCHES)
            r->lineupword |= RUNNER_RETOUCH;
        if (c.how == ARRIVING)
            r->status |= STATUS_ARRIVING;
        ACTORSTRUCT *h = fielder(SLOT_FIRST);
        place(h, base(1)[0], base(1)[2]);
        gamestate.holder = h;
        gamestate.play.b[PLAY_PICKOFFACTIVE] = c.how == RUNSBACK ? 1 : 0;
        RUNNER_SlideOrTag();
        EXPECT_EQ(RULES_IsOut(r) != 0, c.out) << c.what;
        if (c.out) {
            EXPECT_EQ(PLAY_FielderChainEntry(0) & (0xFF | CHAIN_TAGOUT), SLOT_FIRST | CHAIN_TAGOUT) << c.what;
        }
    }
}

// The announcer hears a tag play as (1, tag kind, holder id). A force
// says 2 with the runner nearly in, else 1; a tag says 2 only for a runner
// who keeps his forced mark through the out, one who must retouch, near
// the base he goes back to.
struct TAGCALL {
    int kind = -9, tagkind = -9, player = -9, count = -9;
};
TAGCALL heard;

TEST_F(TagTest, TagPlaysReachTheAnnouncerAsKindOne)
{
    tagplaybyplay = [](int kind, int tagkind, int player, int count) { heard = {kind, tagkind, player, count}; };
    enum { FORCE, TAG, RETOUCHOUT };
    struct {
        const char *what;
        int how;
        bool forced;
        int32_t before; // the runner's distance short of second base
        int tagkind;
    } cases[] = {
        {"force, runner nearly in", FORCE, true, 50, 2},
        {"force, runner far off", FORCE, true, 400, 1},
        {"tag of a forced runner near the bag", TAG, true, 45, 0},
        {"tag of a runner not forced", TAG, false, 300, 0},
        {"a must-retouch runner out near the bag", RETOUCHOUT, true, 45, 2},
        {"a must-retouch runner out far from it", RETOUCHOUT, true, 200, 0},
    };
    for (const auto &c : cases) {
        SetUp();
        heard = {};
        ACTORSTRUCT *h = fielder(SLOT_SHORTSTOP);
        ACTORSTRUCT *r = runner(1, 1, 2, c.forced, base(2)[0] + c.before, base(2)[2]);
        gamestate.holder = h;
        if (c.how == FORCE) {
            place(h, base(2)[0], base(2)[2]);
            RUNNER_ForceAtHolderBase();
        } else if (c.how == TAG) {
            place(h, r->position[0] + 10, r->position[2]);
            RUNNER_SlideOrTag();
        } else {
            // Off second when the fly was caught: he must go back to it.
            r->basereached = 2;
            r->lineupword |= RUNNER_RETOUCH;
            place(h, r->position[0] + 10, r->position[2]);
            RUNNER_CallAtBase(r, 1, BASE_NOBASE);
        }
        EXPECT_TRUE(RULES_IsOut(r)) << c.what;
        EXPECT_EQ(heard.kind, 1) << c.what;
        EXPECT_EQ(heard.tagkind, c.tagkind) << c.what;
        EXPECT_EQ(heard.player, -1) << c.what; // the empty league's id
        EXPECT_STREQ(PBP_GetEventName(), "TagPlayByPlay") << c.what;
    }
    tagplaybyplay = PBP_TagPlayByPlay;
}

// One safe signal a runner a play, not a game: the forces set at the next
// batted ball (and his next arrival) take the mark away.
TEST_F(TagTest, TheSameRunnerIsCalledSafeAgainOnALaterPlay)
{
    ACTORSTRUCT *s = runner(1, 1, 1, false, base(1)[0], base(1)[2]);
    auto safecall = [&] {
        PBP_SetEventName("");
        RUNNER_CallAtBase(s, 0, 1);
        return strcmp(PBP_GetEventName(), "SafeAtBase") == 0;
    };
    EXPECT_TRUE(safecall());
    EXPECT_FALSE(safecall()) << "twice on one play";
    RULES_SetForces();
    EXPECT_FALSE(s->lineupword & RUNNER_SAFECALLED);
    EXPECT_TRUE(safecall()) << "again after the next batted ball";
    s->targetbase = 2;
    RULES_RunnerArrives(s);
    EXPECT_TRUE(safecall()) << "again after he arrived";
}

TEST_F(TagTest, OutBoxShownOnce)
{
    ACTORSTRUCT *r = runner(1, 1, 2, false, -700, 1430);
    RUNNER_ShowOutCall(r);
    EXPECT_TRUE(r->status & STATUS_OUTCALLSHOWN);
    r->status &= ~STATUS_OUTCALLSHOWN;
    // The umpire's out signal marks the runner so that no second box shows
    // (without a motion bank the signal does not start: nothing is marked).
    EXPECT_EQ(RUNNER_UmpireCall(r, 0, 0), 0);
    EXPECT_EQ(RUNNER_UmpireCall(r, 15, 0), 0);
    gamestate.play.b[PLAY_OUTS] = 3;
    EXPECT_EQ(RUNNER_UmpireCall(r, 2, 1), 0);
}

// The chain keeps the nine newest entries, the newest last; a fielder who
// handles the ball twice in a row keeps one entry.
TEST_F(TagTest, FielderChain)
{
    EXPECT_EQ(PLAY_FielderChainEntry(0), -1);
    for (int i = 0; i < 12; i++)
        PLAY_AddToFielderChain(fielder(i % 2 == 0 ? SLOT_SECOND : SLOT_FIRST), nullptr, i == 11 ? CHAIN_TAGOUT : 0);
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(PLAY_FielderChainEntry(i) & 0xFF, (i + 3) % 2 == 0 ? SLOT_SECOND : SLOT_FIRST);
    EXPECT_EQ(PLAY_FielderChainEntry(8), SLOT_FIRST | CHAIN_TAGOUT);
    // The chain's nine words never reach the pitch kind byte after them.
    EXPECT_EQ(gamestate.play.b[PLAY_PITCHKIND], 0);
    PITCHER_MarkPitchReleased();
    PLAY_AddToFielderChain(fielder(SLOT_CATCHER), nullptr, 0);
    PLAY_AddToFielderChain(fielder(SLOT_CATCHER), nullptr, CHAIN_TAGOUT);
    EXPECT_EQ(PLAY_FielderChainEntry(0), SLOT_CATCHER | CHAIN_TAGOUT);
    EXPECT_EQ(PLAY_FielderChainEntry(1), -1);
}

TEST_F(TagTest, LooseBallChanceStaysInRange)
{
    ACTORSTRUCT *h = fielder(SLOT_CATCHER), *r = runner(3, 3, 4, false, -100, 100);
    struct {
        int field, hweight, rweight, chance;
    } cases[] = {{99, 240, 150, 0}, {10, 150, 240, 30}, {70, 175, 175, 15}, {50, 190, 190, 18}};
    for (const auto &c : cases) {
        PLAYERDB_SetCardField(h->card, 21, c.field);
        PLAYERDB_SetCardField(h->card, 3, c.hweight);
        PLAYERDB_SetCardField(r->card, 3, c.rweight);
        EXPECT_EQ(RUNNER_LooseBallChance(r, h), c.chance) << c.field;
    }
}

// A collision at the plate: both go down; a sure-handed, heavy catcher
// against a light runner never loses the ball, so the runner is out. A
// receiver still waiting for the throw is knocked off it.
TEST_F(TagTest, CollisionAtTheBase)
{
    ACTORSTRUCT *c = fielder(SLOT_CATCHER), *r = runner(3, 3, 4, false, base(0)[0] - 20, base(0)[2] + 20);
    PLAYERDB_SetCardField(c->card, 21, 99);
    PLAYERDB_SetCardField(c->card, 3, 240);
    PLAYERDB_SetCardField(r->card, 3, 150);
    place(c, base(0)[0], base(0)[2]);
    gamestate.holder = c;
    RUNNER_TagAtBase(r, c);
    EXPECT_EQ(c->fieldstatus, FIELDSTATUS_KNOCKEDDOWN);
    EXPECT_EQ(r->fieldstatus, FIELDSTATUS_KNOCKEDDOWN);
    EXPECT_TRUE(RULES_IsOut(r));
    EXPECT_EQ(gamestate.holder, c);

    ACTORSTRUCT *r2 = runner(2, 2, 4, false, base(0)[0] - 30, base(0)[2] + 30);
    gamestate.holder = nullptr;
    gamestate.receiver = c;
    c->fieldstatus = 0;
    gamestate.play.b[PLAY_CATCHSTYLE] = 1;
    RUNNER_TagAtBase(r2, c);
    EXPECT_FALSE(RULES_IsOut(r2));
    EXPECT_EQ(gamestate.play.b[PLAY_CATCHSTYLE], 0);
    EXPECT_EQ(gamestate.play.b[PLAY_THROWOUTCOME], 1);
}

// A runner coming home held up while the catcher stands on the plate with
// the ball is not tagged where he stands: he is marked, and when he
// reaches the plate the two collide; a catcher with sure hands keeps the
// ball, so he is out and no run scores. So also when a slide was chosen
// for him that the hold kept him from starting. A runner not held, or
// ready to slide, is tagged at once, as is one near a catcher off the
// plate.
TEST_F(TagTest, HeldRunnerComingHomeCollidesWithTheCatcher)
{
    struct {
        const char *name;
        int16_t hold;
        bool slideready, catcherhome, marked, outatonce;
        uint32_t slide;
    } cases[] = {
        {"held", 15, false, true, true, false, 0},
        {"held, a slide chosen", 15, false, true, true, false, RUNNER_FEETFIRST},
        {"not held", 0, false, true, false, true, 0},
        {"held, ready to slide", 15, true, true, false, true, 0},
        {"catcher off the plate", 15, false, false, false, true, 0},
    };
    for (const auto &c : cases) {
        SetUp();
        ACTORSTRUCT *catcher = fielder(SLOT_CATCHER);
        PLAYERDB_SetCardField(catcher->card, 21, 99);
        PLAYERDB_SetCardField(catcher->card, 3, 240);
        place(catcher, base(0)[0], base(0)[2] + (c.catcherhome ? 0 : 200));
        gamestate.holder = catcher;
        ACTORSTRUCT *r = runner(3, 3, 4, false, catcher->position[0] - 30, catcher->position[2] + 30);
        PLAYERDB_SetCardField(r->card, 3, 150);
        r->holdticks = c.hold;
        if (c.slideready)
            r->lineupword |= RUNNER_SLIDEREADY;
        r->lineupword |= c.slide;
        RUNNER_SlideOrTag();
        EXPECT_EQ((r->lineupword & RUNNER_TAGPENDING) != 0, c.marked) << c.name;
        EXPECT_EQ(RULES_IsOut(r), c.outatonce) << c.name;
        if (!c.marked)
            continue;
        place(r, base(0)[0], base(0)[2]);
        RULES_RunnerArrives(r);
        EXPECT_EQ(catcher->fieldstatus, FIELDSTATUS_KNOCKEDDOWN) << c.name;
        EXPECT_EQ(r->fieldstatus, FIELDSTATUS_KNOCKEDDOWN) << c.name;
        EXPECT_TRUE(RULES_IsOut(r)) << c.name;
        EXPECT_EQ(r->status & STATUS_RUNMARKMASK, 0u) << c.name;
        EXPECT_EQ(r->lineupword & RUNNER_TAGPENDING, 0u) << c.name;
    }
}

// A runner who slid into third is being placed on the bag, and is safe
// there; sent on home before his slide has ended (his order waits for the
// slide), he is a runner again, and the catcher with the ball on the
// plate tags him out when he comes by.
TEST_F(TagTest, ARunnerSentOnFromHisSlideCanBeTagged)
{
    ACTORSTRUCT *catcher = fielder(SLOT_CATCHER);
    place(catcher, base(0)[0], base(0)[2]);
    gamestate.holder = catcher;
    ACTORSTRUCT *r = runner(2, 3, 3, false, base(3)[0], base(3)[2]);
    r->status |= STATUS_ARRIVING;
    r->lineupword |= RUNNER_FEETFIRST;
    r->motion.flags |= MOTIONFLAG_LOCK;
    ASSERT_TRUE(RUNNER_IsReturning(r));
    RULES_SendToBase(r, BASE_SCORED, SEND_ADVANCE);
    EXPECT_EQ(r->targetbase, BASE_SCORED);
    EXPECT_FALSE(RUNNER_IsReturning(r));
    place(r, base(0)[0] - 30, base(0)[2] + 30);
    RUNNER_SlideOrTag();
    EXPECT_TRUE(RULES_IsOut(r));
}

// Pickoff times are bytes: a throw longer than 255 ticks keeps 255.
TEST_F(TagTest, PickoffTimesClamp)
{
    PITCHER_ComputeBaseTimes();
    for (int b = 0; b < 4; b++) {
        EXPECT_GE(gamestate.pickofftimes[b], 1);
        EXPECT_LE(gamestate.pickofftimes[b], 80);
    }
    place(gamestate.pitcher, -30000, 30000);
    PITCHER_ComputeBaseTimes();
    for (int b = 0; b < 4; b++)
        EXPECT_EQ(gamestate.pickofftimes[b], 255);
}

} // namespace

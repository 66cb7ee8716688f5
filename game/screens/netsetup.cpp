// The network game set-up (FESCREEN_NETSETUPADDRESS, FESCREEN_NETSETUPNEWGAME
// and FESCREEN_NETSETUPMODEM, one body): the two
// linked players agree on a game. Each picks his own club (the host plays
// side 0, at home), the host the park and the options, both their volumes;
// they may chat; once both have pressed forward the controller screen
// follows. Every change goes to the peer as a settings message.
#include <cstdio>
#include <cstring>

#include "game/audio/sound.h"
#include "game/fe/fe.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/grade.h"
#include "game/league/league.h"
#include "game/league/settings.h"
#include "game/league/statmatchup.h"
#include "game/screens/netfe.h"
#include "game/screens/screenflow.h"
#include "game/screens/screens.h"
#include "game/screens/seasonfe.h"
#include "game/records/gamesetup.h"
#include "game/records/link.h"
#include "game/match/rules.h"
#include "lib/sys/timer.h"

// Runs the set-up as one polled loop over the single static setup record. Button and bar callbacks
// update that record and what is shown of it; the loop then sends a settings message when changed
// is set, applies what the peer sent and decides when to stop. Each machine edits its own side,
// while the options and the park pass from host to joiner only. entry must fill the record before
// the widgets are drawn from it, and writesettings must run before the layout is unloaded, since
// it reads the volume bars.
enum { SETUP_IDLE = 0, SETUP_WAITING = 1, SETUP_EXITPROMPT = 2, SETUP_LINKERROR = 3, SETUP_LEAVE = 4 };
// VOLUMESTEP spreads the 16 positions of a volume bar over a 16 bit range: position 15 gives 15 *
// 4369 = 65535.
enum { HOSTSIDE = 0, JOINSIDE = 1, NETSETUPTEAMS = 32, ALPHABETICAL = 6, VOLUMESTEP = 4369 };
enum { JOINERSHIFT = 90 };

// The row order is shared with the index enum below and with the options array of the settings
// message, so both machines must agree on it. A row moved here alone would make options[4], the
// difficulty, set something else on the peer. The value indexes the texts: 1 in the DH row reads
// ALWAYS ON.
static FEOPTIONCYCLESTRUCT setupcyclers[NETFE_OPTIONS] = {
    {"GAMELENDOWN", "GAMELENUP", "GAMELENTEXT", 4, 0, 4, nullptr,
     {"1 INNING", "3 INNINGS", "5 INNINGS", "7 INNINGS", "9 INNINGS"}},
    {"DHRULEDOWN", "DHRULEUP", "DHRULETEXT", 2, 0, 2, nullptr, {"ALWAYS OFF", "ALWAYS ON", "LEAGUE RULE"}},
    {"ERRORSDOWN", "ERRORSUP", "ERRORSTEXT", 1, 0, 1, nullptr, {"OFF", "ON"}},
    {"FIELDAIDDOWN", "FIELDAIDUP", "FIELDAIDTEXT", 1, 0, 1, nullptr, {"OFF", "ON"}},
    {"DIFFICULTYDOWN", "DIFFICULTYUP", "DIFFICULTYTEXT", 1, 0, 3, nullptr, {"BEGINNER", "ROOKIE", "PRO", "ALLSTAR"}},
    {"WINDDOWN", "WINDUP", "WINDTEXT", 1, 0, 1, nullptr, {"OFF", "ON"}},
    {"RADARDOWN", "RADARUP", "RADARTEXT", 1, 0, 1, nullptr, {"OFF", "ON"}},
    {"INJURYDOWN", "INJURYUP", "INJURYTEXT", 1, 0, 1, nullptr, {"OFF", "ON"}},
};
enum { NETSETUPLENGTH, DHRULE, ERRORS, FIELDAID, DIFFICULTY, WIND, RADAR, INJURIES };

// The elements of a side: 0 the host's (bottom), 1 the joiner's (top).
static const struct {
    // Both rows have the same fields, so a side index is enough to reach a player's widgets,
    // whether he is the local or the remote one.
    const char *team, *category, *ranktext, *categorytext, *logo, *name, *box, *logobox;
    const char *chatgroup, *send, *cancel, *chat1, *chat2;
} sideparts[2] = {
    {"SBRANKBOTTOM", "SBSORTBOTTOM", "TEXTRANKBOTTOM", "TEXTSORTBOTTOM", "LOGOBOTTOM", "TEAMNAMEBOTTOM", "BOXBOTTOM",
     "LOGOBOXBOTTOM", "CHATGRPBOTTOM", "SENDBOTTOM", "CANCELBOTTOM", "CHAT1BOTTOM", "CHAT2BOTTOM"},
    {"SBRANKTOP", "SBSORTTOP", "TEXTRANKTOP", "TEXTSORTTOP", "LOGOTOP", "TEAMNAMETOP", "BOXTOP", "LOGOBOXTOP",
     "CHATGRPTOP", "SENDTOP", "CANCELTOP", "CHAT1TOP", "CHAT2TOP"},
};

struct NETSETUPSTRUCT {
    int state;
    int host;
    int local; // this machine's side
    int park;
    // Indexed by side, 0 the host and 1 the joiner on both machines, not by local and remote. The
    // peer's entry is 1 - local.
    int team[2], category[2];
    int exittomenu;
    // ready is the local press, readysent records that a message carrying it went out, and
    // peerready repeats the ready field of the peer's latest message.
    int ready, readysent, peerready, cancelled;
    int changed; // the local settings message is to go out
    // Set by receive when a settings message is refused; the loop then ends linked play.
    int mismatch;
    uint32_t teamtimer;
    NETCHATSTRUCT chat;
    int32_t ranks[RANK_ROWS][RANK_CATEGORIES];
    NETOVERLAYSTRUCT overlay;
};
static NETSETUPSTRUCT setup;

static void showside(NETSETUPSTRUCT *s, int side)
{
    int team = s->team[side], category = s->category[side];
    FESCREEN_SetFrameByName(sideparts[side].logo, team);
    FESCREEN_SetFrameByName(sideparts[side].name, team);
    char text[16];
    EXHIBFE_RankText(s->ranks[team][category], text);
    SEASONFE_SetText(sideparts[side].ranktext, text);
    SEASONFE_SetText(sideparts[side].categorytext, SEASONFE_CATEGORYNAMES[category]);
    // The club bar is put at the club's rank in this category. teambar reads that bar as a choice,
    // so one left at an old rank would be taken for a new club.
    FESCREEN_SetScrollBar(sideparts[side].team, -1, s->ranks[team][category]);
    FESCREEN_SetScrollBar(sideparts[side].category, -1, category);
}

static void showpark(NETSETUPSTRUCT *s)
{
    char city[PARK_TEXTBYTES];
    STADIUMFE_GetCityName(s->park, city);
    SEASONFE_SetText("STADIUM", city);
}

// The local team bar, at most every quarter second: the club of the rank
// the bar stands at; the host's park follows the host's club.
static void teambar(NETSETUPSTRUCT *s)
{
    uint32_t now = getticks();
    int rate = timerrate.load();
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is
    // 32 ticks. At a rate of 120 the limit is 30, so that look goes ahead.
    if (rate > 0 && (int32_t)(now - s->teamtimer) < rate / 4)
        return; // without the timer running, every frame looks
    s->teamtimer = now;
    int side = s->local, category = s->category[side];
    int position = FESCREEN_GetScrollPos(sideparts[side].team);
    // The bar still stands where showside put it, so nothing was chosen. A negative position must
    // not get through, as it could match a club whose rank is still -1.
    if (position < 0 || position == s->ranks[s->team[side]][category])
        return;
    // Goes back from rank to club. If no club holds the rank, the club stays as it was and
    // showside below returns the bar to its place.
    for (int team = 0; team < NETSETUPTEAMS; team++)
        if (s->ranks[team][category] == position) {
            s->team[side] = team;
            break;
        }
    // The park belongs to the host, so the joiner's club change leaves it alone. A park picked
    // earlier on the ballpark gives way here to the new club's own.
    if (s->host) {
        s->park = MATCHUP_HomeStadium(s->team[side]);
        showpark(s);
    }
    showside(s, side);
    s->changed = 1;
}

static void netsetupcategorybar(FELAYOUTSTRUCT *bar, int position)
{
    NETSETUPSTRUCT *s = &setup;
    int side = strcmp(bar->name, sideparts[0].category) == 0 ? 0 : 1;
    // One callback serves both category bars. The peer's bar is for display only, and a call for
    // the category already held must not cause a message.
    if (side != s->local || position < 0 || position >= RANK_CATEGORIES || position == s->category[side])
        return;
    s->category[side] = position;
    // The club stays and its bar moves to its rank in the new category. With the category stored
    // first, teambar then finds bar and rank equal and changes nothing.
    showside(s, side);
    FESCREEN_Sound(FESOUND_CHANGE);
    s->changed = 1;
}

// The volumes are not stored while a bar moves; writesettings reads the bars when the screen is
// left.
static void volumebar(FELAYOUTSTRUCT *, int)
{
    FESCREEN_Sound(FESOUND_CHANGE);
}

static void netsetupwaitingcancel(FELAYOUTSTRUCT *)
{
    NETSETUPSTRUCT *s = &setup;
    FESCREEN_Sound(FESOUND_CANCEL);
    if (!s->readysent) {
        NETFE_HideOverlay(&s->overlay);
        s->ready = 0;
        s->state = SETUP_IDLE;
    } else {
        s->cancelled = 1;
    }
}

static void leavehit(FELAYOUTSTRUCT *)
{
    FESCREEN_Sound(FESOUND_CONFIRM);
    // Only marks the wish to leave. The loop acts on it, so the link is not dropped from inside a
    // button callback.
    setup.state = SETUP_LEAVE;
}

static void exitcancel(FELAYOUTSTRUCT *)
{
    NETSETUPSTRUCT *s = &setup;
    FESCREEN_Sound(FESOUND_CANCEL);
    NETFE_HideOverlay(&s->overlay);
    // Without this, a later BACK confirmed in the prompt would still go to the mode menu instead
    // of the connection screen.
    s->exittomenu = 0;
    s->state = SETUP_IDLE;
}

static void sendsettings(NETSETUPSTRUCT *s)
{
    NETSETTINGSSTRUCT m = {};
    for (int i = 0; i < NETFE_OPTIONS; i++)
        m.options[i] = setupcyclers[i].value;
    m.park = s->park;
    m.team = s->team[s->local];
    m.category = s->category[s->local];
    m.ready = s->ready;
    m.version = NETFE_VERSION;
    uint8_t bytes[LINKMSG_SETTINGSBYTES];
    // The host flag shapes the message: a joiner's goes out with options and park zero, and the
    // version sits in a different place for each sender.
    NETFE_EncodeSettings(&m, s->host, bytes);
    LINK_Send(bytes, sizeof bytes);
    // The loop waits for this flag, so this machine does not move on before its ready message has
    // been handed to the link.
    if (s->ready)
        s->readysent = 1;
}

static void applysettings(NETSETUPSTRUCT *s, const NETSETTINGSSTRUCT *m)
{
    int remote = 1 - s->local;
    // A joiner's message carries zeros for the options and the park, so a host that took them
    // would lose its own choices.
    if (!s->host) {
        for (int i = 0; i < NETFE_OPTIONS; i++)
            FESCREEN_SetOptionCycler(&setupcyclers[i], m->options[i]);
        s->park = m->park;
        showpark(s);
    }
    s->team[remote] = m->team;
    s->category[remote] = m->category;
    // Follows each message, so a later one with ready at 0 takes the peer's readiness back.
    s->peerready = m->ready != 0;
    showside(s, remote);
}

// The messages waiting: settings and chat; anything else is dropped.
static void receive(NETSETUPSTRUCT *s)
{
    // At most 16 messages are taken in a pass, so a busy peer cannot hold up input and drawing;
    // the rest wait for the next pass.
    for (int n = 0; n < 16; n++) {
        uint8_t bytes[NETFE_MESSAGEBYTES];
        int got;
        int kind = NETFE_NextMessage(bytes, &got);
        if (kind == 0)
            return;
        if (kind == LINKMSG_CHAT) {
            char text[NETFE_CHATLIMIT + 1];
            if (NETFE_DecodeChat(bytes, got, text, sizeof text))
                NETFE_ChatReceived(&s->chat, text);
            continue;
        }
        if (kind != LINKMSG_SETTINGS)
            continue;
        NETSETTINGSSTRUCT m;
        // The third argument is the sender expected: the joiner reads a host's message, the host a
        // joiner's. A result of -1 refuses the message, 0 skips one of the wrong length and 1
        // means m is filled.
        int read = NETFE_DecodeSettings(bytes, got, !s->host, &m);
        if (read < 0) {
            s->mismatch = 1;
            return;
        }
        if (read > 0)
            applysettings(s, &m);
    }
}

// The settings of a linked game, written however the screen is left.
static void writesettings(NETSETUPSTRUCT *s)
{
    GAMESETTINGSSTRUCT &g = gamesettings;
    g.gamelength = (uint8_t)setupcyclers[NETSETUPLENGTH].value;
    switch (setupcyclers[DHRULE].value) {
    case 0:
        g.dhleague[0] = g.dhleague[1] = g.designatedhitter = 0;
        break;
    case 1:
        g.dhleague[0] = g.dhleague[1] = g.designatedhitter = 1;
        break;
    default:
        // Under the league rule the two leagues differ, and the game itself follows the league of
        // the home club, which is the host's.
        g.dhleague[0] = 1;
        g.dhleague[1] = 0;
        g.designatedhitter = MATCHUP_IsNotAmericanLeague(s->team[HOSTSIDE]) ? 0 : 1;
        break;
    }
    MATCHUP_SetTeam(HOSTSIDE, s->team[HOSTSIDE]);
    MATCHUP_SetTeam(JOINSIDE, s->team[JOINSIDE]);
    g.errors = (uint8_t)setupcyclers[ERRORS].value;
    g.fieldingaid = (uint8_t)setupcyclers[FIELDAID].value;
    g.wind = (uint8_t)setupcyclers[WIND].value;
    g.pitchradar = (uint8_t)setupcyclers[RADAR].value;
    g.presetindex = (uint8_t)setupcyclers[DIFFICULTY].value;
    RULES_SelectPreset(setupcyclers[DIFFICULTY].value);
    // The option is just off or on but the setting is a level, so 1 is stored as 4.
    g.injuries = (uint8_t)(setupcyclers[INJURIES].value ? 4 : 0);
    g.sky = 2;         // a clear day
    g.skychoice = 0;   // clear
    g.timeofday = 0;   // afternoon
    g.cameras[1] = 2;  // batting
    g.cameras[0] = 3;  // fielding
    memset(g.reserved60, 0, sizeof g.reserved60);
    // A bar holds whole steps only: a volume of 20000 opened at position 20000 / 4369 = 4 and is
    // written back as 17476, even if untouched.
    soundoptions.effects = FESCREEN_GetScrollPos("SFX") * VOLUMESTEP;
    soundoptions.crowd = FESCREEN_GetScrollPos("CROWD") * VOLUMESTEP;
    soundoptions.speech = FESCREEN_GetScrollPos("ANNOUNCER") * VOLUMESTEP;
    FESCREEN_Sound(1021);
    FESCREEN_Sound(1020);
    FE_PickSkyConditions(0);
    GAMESETUP_LoadDefaultLineups();
    LEAGUE_RebuildRosters();
    g.gamemode = GAMEMODE_EXHIBITION;
    FE_SetupGame(s->team[HOSTSIDE], s->team[JOINSIDE], -1, setupcyclers[DHRULE].value, -1, -1, 0);
    GAMESETUP_ClearInjuries();
    MATCHUP_SetStadium(s->park); // the set-up put the home club's park in its place
}

// The link is dropped and the connection screen follows (or the menu).
static void droplink(NETSETUPSTRUCT *s)
{
    gamesettings.linkedgame = 0;
    LINK_ClearBuffer();
    // On the way to the mode menu the flow is left alone, because the end of the screen function
    // sets the next screen itself.
    if (!s->exittomenu) {
        FESCREEN_SetFlow(FEFLOWLIST, 2);
        FESCREEN_PrevInFlow();
    }
}

static const FEBUTTONTABLE netsetupsetupbuttons[] = {{"STADIUMBUTTON", FESCREEN_STADIUMPICK}, {"SETUP", FEACTION_SCREEN}, {nullptr, 0}};

// Turns a scroll bar into a display: of its SB_ children only the bar and the slider stay visible,
// and it can no longer be selected. Nothing happens if the layout has no such bar.
static void hidearrows(const char *bar)
{
    FELAYOUTSTRUCT *b = FELAYOUT_FindElement(felayoutroot, bar);
    if (b == nullptr)
        return;
    for (FELAYOUTSTRUCT *c = b->child; c != nullptr; c = c->next)
        if (strncmp(c->name, "SB_", 3) == 0 && strcmp(c->name, "SB_BAR") != 0 && strcmp(c->name, "SB_SLIDER") != 0)
            FESCREEN_HideElement(c);
    b->selectable = 0;
}

static void entry(NETSETUPSTRUCT *s)
{
    int last = FESCREEN_GetLastScreen();
    // The record is static, so it still holds the clubs of the last visit; they must be copied
    // before the memset clears them.
    int keep[2] = {s->team[0], s->team[1]};
    int keeppark = MATCHUP_GetStadium();
    memset(s, 0, sizeof *s);
    // Role 0 is the joiner and -1 means no role; any other value makes this machine the host.
    s->host = LINK_GetRole() != 0 && LINK_GetRole() != -1 ? 1 : 0;
    s->local = s->host ? HOSTSIDE : JOINSIDE;
    if (last == FESCREEN_STADIUMPICK) {
        s->team[0] = keep[0];
        s->team[1] = keep[1];
        s->park = keeppark;
    } else {
        // Both machines start from the same two clubs, so their screens agree before the first
        // messages arrive.
        s->team[HOSTSIDE] = 5;
        s->team[JOINSIDE] = 26;
        s->park = MATCHUP_HomeStadium(5);
    }
    s->category[0] = s->category[1] = ALPHABETICAL;
    for (auto &row : s->ranks)
        for (int32_t &r : row)
            r = -1;
    GRADE_RankTeams(s->ranks);
    // Makes the first pass of the loop send the settings unasked. The peer learns this side's club
    // and, after a visit to the ballpark, the host's new park.
    s->changed = 1;
}

void NETFE_GameSetupScreen(int)
{
    NETSETUPSTRUCT *s = &setup;
    // Nothing has been started yet, so this way out needs no End or Unload and leaves the game
    // settings untouched.
    if (!FESCREEN_Load("znetwork.big", "network.fel")) {
        FESCREEN_SetScreen(FESCREEN_MODEMENU);
        return;
    }
    FESCREEN_Start();
    FESCREEN_InitOptionCyclers(setupcyclers, NETFE_OPTIONS);
    fequitallowed = 0;
    entry(s);

    for (int side = 0; side < 2; side++) {
        // The club bar gets no callback, since teambar polls it; the category bar reports its own
        // changes.
        FESCREEN_SetScrollBar(sideparts[side].team, NETSETUPTEAMS, 0);
        FESCREEN_SetScrollBar(sideparts[side].category, RANK_CATEGORIES, s->category[side]);
        FELAYOUT_SetChangeCallback(FELAYOUT_FindElement(felayoutroot, sideparts[side].category), netsetupcategorybar);
    }
    const int32_t volumes[3] = {soundoptions.effects, soundoptions.crowd, soundoptions.speech};
    const char *const volumebars[3] = {"SFX", "CROWD", "ANNOUNCER"};
    for (int i = 0; i < 3; i++) {
        FESCREEN_SetScrollBar(volumebars[i], 16, volumes[i] / VOLUMESTEP);
        FELAYOUT_SetChangeCallback(FELAYOUT_FindElement(felayoutroot, volumebars[i]), volumebar);
    }
    NETFE_HookButton("WAITINGCANCEL", s, netsetupwaitingcancel);
    NETFE_HookButton("EXITCLOSE", s, leavehit);
    NETFE_HookButton("LINKERROROK", s, leavehit);
    NETFE_HookButton("BADVERSIONOK", s, leavehit);
    NETFE_HookButton("EXITCANCEL", s, exitcancel);
    int remote = 1 - s->local;
    // The local side's group, buttons and lines come first, then the peer's group and lines. This
    // has to follow entry, whose memset would wipe it.
    s->chat = {sideparts[s->local].chatgroup, sideparts[s->local].send,  sideparts[s->local].cancel,
               sideparts[s->local].chat1,     sideparts[s->local].chat2, sideparts[remote].chatgroup,
               sideparts[remote].chat1,       sideparts[remote].chat2,   0,
               0,                             0};
    NETFE_ChatBegin(&s->chat);
    FESCREEN_HideElementByName(sideparts[remote].send);
    FESCREEN_HideElementByName(sideparts[remote].cancel);
    FESCREEN_HideElementByName(sideparts[remote].box);
    hidearrows(sideparts[remote].team);
    hidearrows(sideparts[remote].category);
    if (s->host) {
        FESCREEN_ShowElementByName("STADIUMBUTTON");
    } else {
        FESCREEN_HideElementByName("STADIUMBUTTON");
        FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, "CHATBUTTON"), JOINERSHIFT, 0);
        for (FEOPTIONCYCLESTRUCT &c : setupcyclers) {
            FESCREEN_HideElementByName(c.leftname);
            FESCREEN_HideElementByName(c.rightname);
        }
    }
    // The local player's logo box in yellow, the other in light grey.
    FELAYOUTSTRUCT *mine = FELAYOUT_FindElement(felayoutroot, sideparts[s->local].logobox);
    FELAYOUTSTRUCT *theirs = FELAYOUT_FindElement(felayoutroot, sideparts[remote].logobox);
    if (mine != nullptr)
        mine->colour2 = 0xFFF8D200;
    if (theirs != nullptr)
        theirs->colour2 = 0xFFF0F0F0;
    showpark(s);
    // Needed before the loop: the club bars still stand at 0, which teambar would take for a
    // choice of the club ranked 0.
    showside(s, 0);
    showside(s, 1);

    int done = 0;
    while (!done) {
        int event = FESCREEN_PollInput();
        // Enter is kept from the widgets because it sends the chat line below.
        if (event != FEEVENT_ENTER)
            FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD && s->state == SETUP_IDLE) {
            FESCREEN_Sound(FESOUND_CLOSE);
            s->ready = 1;
            s->changed = 1;
            s->state = SETUP_WAITING;
            NETFE_ShowOverlay(&s->overlay, "OVWAITING");
        } else if (event == FEEVENT_BACK && s->state != SETUP_LINKERROR && s->state != SETUP_EXITPROMPT) {
            FESCREEN_Sound(FESOUND_CLOSE);
            s->state = SETUP_EXITPROMPT;
            NETFE_ShowOverlay(&s->overlay, "OVEXITPROMPT");
        } else if (event == FEEVENT_ENTER) {
            NETFE_ChatSend(&s->chat);
        }
        if (s->state == SETUP_LINKERROR)
            NETFE_ShowOverlay(&s->overlay, "OVLINKERROR");
        // Tested before the link status is read again, so a lost link cannot overwrite the request
        // to leave.
        if (s->state == SETUP_LEAVE) {
            droplink(s);
            break;
        }
        // Changes made together go out as one message. Sending comes before the ready test, so
        // with the peer already ready one press of forward is sent and acted on in the same pass.
        if (s->changed) {
            s->changed = 0;
            sendsettings(s);
        }
        receive(s);
        if (s->mismatch) {
            gamesettings.linkedgame = 0;
            LINK_ClearBuffer();
            FESCREEN_RunOverlay("OVBADVERSION", "BADVERSIONOK", nullptr, nullptr);
            FESCREEN_SetFlow(FEFLOWLIST, 2);
            FESCREEN_PrevInFlow();
            break;
        }
        if (s->ready && s->peerready && s->readysent) {
            FESCREEN_SetFlow(networksetupflow, 1);
            FESCREEN_NextInFlow();
            break;
        }
        if (LINK_GetStatus() != 0 && s->state != SETUP_LEAVE)
            s->state = SETUP_LINKERROR;
        NETFE_ChatTimeout(&s->chat);
        int pressed = FESCREEN_CheckButtons(netsetupsetupbuttons);
        if (pressed != 0 && fenextscreen == FESCREEN_STADIUMPICK) {
            // The stadium pick comes back to this position of the flow.
            SCREENFLOW_Keep(FEFLOWLIST, feflowposition + 1);
            // The pass still runs to its end, and writesettings then stores the clubs and the park
            // where the ballpark and the next entry find them.
            done = 1;
        } else if (pressed != 0) {
            FESCREEN_Sound(FESOUND_CLOSE);
            // SETUP is the only other button in the table. It uses the same prompt as BACK, and
            // this flag makes the mode menu the place it leads to.
            s->exittomenu = 1;
            s->state = SETUP_EXITPROMPT;
            NETFE_ShowOverlay(&s->overlay, "OVEXITPROMPT");
        }
        teambar(s);
        NETFE_Frame(&s->overlay);
    }
    // The state must be tested too: exittomenu can still be set, with the prompt open, when both
    // sides turn out ready and the flow goes on to the controllers.
    if (s->exittomenu && s->state == SETUP_LEAVE)
        FESCREEN_SetScreen(FESCREEN_MODEMENU);
    writesettings(s);
    NETFE_HideOverlay(&s->overlay);
    FESCREEN_End();
    FESCREEN_Unload();
}

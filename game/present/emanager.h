// Manager mode: the user does not pitch, bat or field but, before every
// pitch, chooses in the manager panels (OVERLAY_ID_MANAGER) what his side
// does; the computer plays the pitch out with those choices. This header
// holds the manager record, its panel cycle, the logic-tick gate, the link
// messages that keep two machines' panels in step, and the command codes
// every choice turns into.
#ifndef GAME_PRESENT_EMANAGER_H
#define GAME_PRESENT_EMANAGER_H

#include <cstdint>

// The panel cycle (panelState).
enum {
    EMSTATE_ENABLED = 0,  // just enabled: the next frame places the panels
    EMSTATE_PLAY = 1,     // play between pitches, panels hidden
    EMSTATE_PREPARE = 2,  // the coming pitch is prepared in one frame
    EMSTATE_OPENING = 3,  // waiting for the stat blurb to leave the info box
    EMSTATE_OPEN = 4,     // panels open, the user choosing
    EMSTATE_WITHDRAW = 5, // linked: withdrawal of READY asked
    EMSTATE_CLOSING = 6,  // closing in one frame
    EMSTATE_WAITPEER = 7, // linked: READY sent, waiting for the peer
    EMSTATE_CHOSEN = 8,   // choices made: the game flow may deliver
    EMSTATE_PITCHING = 9, // the pitch under way
};

enum { EMANAGER_RECORDBYTES = 704, EMANAGER_CHARTENTRIES = 9, EMANAGER_CHARTWORDS = 9 };

// The manager record: cleared as a whole, kept verbatim (176 little-endian
// words, field by field) as the last block of a suspended-game image.
// Codes are command codes (EMANAGER_ApplyCommand). Everything runs on the
// main thread but the frame tick, which reads panelState (relaxed) and
// takes tickGuard by exchange.
struct EMANAGERSTRUCT {
    int32_t active, layoutOpen, panelState, peerReady, tickGuard;
    int32_t statsPeriod, userOnOffence, resetInningTop, resetInningBottom;
    int32_t chatOpen, resumeChat, autoUsed, pendingPitcher;
    int32_t offRosterPage, offStatsView, offExtended, offListPeriod;
    int32_t offBattingTop, offBattingMore, offDefenceTop, offDefenceMore, offBullpenTop, offBullpenMore;
    int32_t situationSplit, situationStat;
    int32_t offBattingSel, offDefenceSel, offBullpenSel;
    int32_t offOpponentPage;
    int32_t offOpponentLists[6]; // top/more of the lineup, bench and pitcher lists
    int32_t offControlPage;
    int32_t swingChoice, buntChoice;
    int32_t stealChoice[3];
    int32_t strategyChoice;
    int32_t runChoice[3];
    int32_t leadChoice[3];
    int32_t lookForChoice, zoneChoice, lookForCount, chartCount;
    int32_t chart[EMANAGER_CHARTENTRIES][EMANAGER_CHARTWORDS];
    int32_t lastPitchType, lastPitchSpeed, pitchRecorded;
    int32_t defRosterPage;
    int32_t defOwnLists[6];      // top/more of the lineup, defence and bullpen lists
    int32_t defLineupSel, defDefenceSel, defBullpenSel;
    int32_t holdChoice[3];
    int32_t defOpponentPage, hitChartShown;
    int32_t defOpponentLists[6];
    int32_t effortChoice, locationChoice, pitchChoice;
    int32_t infieldDepth, infieldPosition, infieldShade;
    int32_t outfieldDepth, outfieldPosition, outfieldShade;
    int32_t fieldView, pitchButtonCount;
    int32_t dragX, dragY, fieldScaleDiagonal, fieldScaleCentre;
    uint32_t remoteChatUntil, pinchNoticeUntil;
    uint8_t sprayClass[8]; // left, centre, right (0 cold, 1 neutral, 2 hot), then unused
};
extern EMANAGERSTRUCT emanager;

// The record's byte offsets in the kept block that tests and the restore
// name.
enum { EMANAGERAT_CHART = 208, EMANAGERAT_LASTPITCHTYPE = 532, EMANAGERAT_SPRAYCLASS = 696 };

// panelState as the timer thread may read it.
int EMANAGER_PanelState(void);
void EMANAGER_SetPanelState(int state);

// The switch and its queries.
void EMANAGER_ClearState(void);
void EMANAGER_ResetState(void);
void EMANAGER_Enable(void);
void EMANAGER_Disable(void);
int EMANAGER_IsActive(void);
int EMANAGER_PanelBusy(void); // states 4, 6, 7
int EMANAGER_PanelOpen(void); // state 4
int EMANAGER_LinkPanelActive(void);
void EMANAGER_RequestPanel(void);
void EMANAGER_FinishPanel(void);
int EMANAGER_PanelDone(void); // off, or state 8
int EMANAGER_OffencePanelActive(void);
int EMANAGER_DefencePanelActive(void);
int EMANAGER_TakePendingChoice(void);
void EMANAGER_SwitchSides(void);
// The managing controller slot of this machine (0 with control mode 3 in
// single play, else 1; linked: 0 on the host, 2 joining) and whether its
// side bats.
int EMANAGER_FindUserSlot(void);
int EMANAGER_FindUserSide(void);

// The kept block: the record as 704 bytes, and a game's start from an
// image (null for none).
void EMANAGER_CopyState(uint8_t *dest);
void EMANAGER_RestoreState(const uint8_t *source);
void EMANAGER_StartGame(void *image);
void EMANAGER_Enter(void);
void EMANAGER_Leave(void);
void EMANAGER_SceneSetupHook(void);

// Per frame and per tick.
void EMANAGER_Frame(void);
void EMANAGER_FrameTick(void);
int EMANAGER_LogicGate(void);
void EMANAGER_PreparePitch(void);
void EMANAGER_ReapplyChoices(void);
int EMANAGER_StartPressed(void);
int EMANAGER_RequestClose(void);
void EMANAGER_OffenceAutoPressed(void);
void EMANAGER_DefenceAutoPressed(void);
int EMANAGER_WithdrawReady(void);

// Link messages: code 2 a chat line (102 bytes), every other 24 bytes:
// code (16-bit), 2 unused, the sender's consumed-tick count, four
// arguments.
enum {
    EMMSG_CHAT = 2,
    EMMSG_READY = 101,
    EMMSG_WITHDRAW = 102,
    EMMSG_WITHDRAWN = 103,
    EMMSG_REFUSED = 104,
    EMMSG_COMMAND = 105,
    EMMSG_SUBSTITUTE = 106,
    EMMSG_WARMUP = 107,
    EMMSG_SPOT = 108,
    EMMSG_SWAP = 109,
    EMMSG_PITCHER = 110,
    EMMSG_PENDING = 112,
    EMMSG_BYTES = 24,
    EMMSG_CHATBYTES = 102,
    EMMSG_CHATLIMIT = 64,
};
int EMANAGER_SendMessage(int code, int a0, int a1, int a2, int a3);
int EMANAGER_SendChat(const char *text);
int EMANAGER_ReceiveLinkMessage(void);
// Acts on a message whose 2-byte code the link layer has read: reads the
// body (100 or 22 bytes; a short one is dropped) and acts.
int EMANAGER_HandleLinkMessage(int code);
void EMANAGER_ShowRemoteChat(const char *text);
void EMANAGER_ToggleChat(void);
void EMANAGER_SendChatLine(void);
char *EMANAGER_RemoteChatText(void); // the peer's last line shown
int EMANAGER_KeyboardCaptured(void);

// Panel operations that also tell the peer: 1 when off, else the send's
// result (1 outside linked play); a bad side, slot or player changes
// nothing and returns 0.
int EMANAGER_ChangePitcher(int side, int player);
int EMANAGER_SetPendingPitcher(int side, int slot);
int EMANAGER_Substitute(int side, int lineupslot, int player);
int EMANAGER_SwapPositions(int side, int a, int b);
int EMANAGER_SetWarmingUp(int side, int slot, int on);
int EMANAGER_MoveFielderSpot(int fielder, int x, int z);

// Commands.
int EMANAGER_ApplyCommand(int code);
int EMANAGER_ApplyAndRedraw(int code);
int EMANAGER_GetSelection(int item);
void EMANAGER_ReapplyAlignment(void);
void EMANAGER_ReadOffenceChoices(void);
void EMANAGER_ReadDefenceChoices(void);
void EMANAGER_ReadAlignmentChoice(void);
void EMANAGER_ResetAlignmentChoices(void);
void EMANAGER_SetInitialChoices(void);
// The computer's suggestion into the active strategy block, by the game
// flow before the panels open.
void EMANAGER_NoteComputerChoice(int pitchkind, int location, int32_t effort, int pitchout, int walk);

// The 14 panel colours (0xRRGGBB) and the overlay palette.
extern const uint32_t emanagercolours[14];
int EMANAGER_GetOverlayPalette(uint32_t *buffer);

// What the panels and pages do that the cycle calls (drawn pages, groups
// and lists, the score line). Without a layout they do nothing.
void EMANAGER_ShowSidePanels(void);
void EMANAGER_PlacePanels(void);
void EMANAGER_ResetLayout(void);
// Panel steps: a panel group slid to a step (clamped), its step (-1 for
// no panel), the REST/MIN/UP/DOWN buttons' operation and its binding.
void EMANAGER_SlidePanel(int element, int step);
int EMANAGER_PanelStep(int element);
void EMANAGER_PanelButton(int button);
void EMANAGER_BindPanelButtons(void);
void EMANAGER_RefreshLists(void);
void EMANAGER_RefreshAllGroups(void);
void EMANAGER_DrawPage(void);
void EMANAGER_RefreshPage(void);
void EMANAGER_DrawScoreLine(void);
void EMANAGER_RebuildPitchButtons(void);
void EMANAGER_RebuildLookFor(void);
void EMANAGER_InputStep(void);
// 1 when the next input step acts on the event it has kept (and does not
// poll).
int EMANAGER_InputDeferred(void);
void EMANAGER_ResetInput(void); // nothing kept from an earlier game
void EMANAGER_CloseLayoutView(void);
void EMANAGER_ButtonNormal(int element);
void EMANAGER_HideElement(int element);
void EMANAGER_ShowElement(int element);
void EMANAGER_MarkElement(int element);
void EMANAGER_InvalidateLayout(void);

// The scouting records. The pitch chart: a new batter clears it (and the
// steal, lead, run and hold choices); a pitch crossing the plate adds an
// entry (the tenth drops the oldest), the play after it finishes that
// entry from the game log. The pickoff step puts the hold choices back.
void EMANAGER_ResetPitchChart(void);
void EMANAGER_ResetPitchPanelRows(void);
void EMANAGER_RecordPitchLocation(int u, int y, int leastu, int greatestu, int bottom, int top);
void EMANAGER_RecordPitchResult(void);
// The chart list's words: a pitch type's ("????" outside 0-12) and a
// result kind's ("-" below 0, "K" from 5 up).
const char *EMANAGER_PitchWord(int type);
const char *EMANAGER_ResultWord(int kind);
// Where a chart entry's number goes in the chart picture whose strike-zone
// frame is zonewidth x zoneheight (kept inside the picture), and its
// colour index (3 red for a ball or pickoff, else 4 green).
struct EMRECTSTRUCT {
    int x, y, width, height;
};
int EMANAGER_ChartSpot(const int32_t *entry, const EMRECTSTRUCT &picture, int zonewidth, int zoneheight, int *x,
                       int *y);
// The hit chart from the batter's nine batted-ball stats (32-40): the
// percentages to left, centre and right (adding up to 100 unless all are
// 0), and the picture a direction shows for its percentage.
void EMANAGER_HitChartShares(const int32_t counts[9], int share[3]);
int EMANAGER_HitChartPicture(int direction, int share);
// The picture of hot zone 0-4 (upper left, upper right, lower left, lower
// right, middle) for its class (0 cold, 1 neutral, 2 hot).
int EMANAGER_HotZonePicture(int zone, int heat);
// An alignment depth code's word: normal is 512 for the infield, 640 for
// the outfield.
const char *EMANAGER_AlignmentWord(int code, int normal);

// The score line, an inning as "1st", "11th", "21st", the situation
// view's split and stat for the runners, outs, count and the pitcher's
// hand with the two column titles (0 the average's, 1 the stat's), and
// the library's text and shadow colours from the panel colours.
void EMANAGER_InningText(char *buffer, int size, int inning);
void EMANAGER_PickBatterStat(void);
const char *EMANAGER_SituationTitle(int column);
void EMANAGER_SetTextColours(int text, int shadow);

// The pitch chart drawn: the draw operation of the chart pictures and
// their zone frames (OFFDEFPITCH, DEFPITCH and their ZONEs), the chart list (rows 1-9 under the titles) and
// the last-pitch box.
struct FELAYOUTSTRUCT;
void EMANAGER_DrawPitchChart(FELAYOUTSTRUCT *picture);
// An element drawn as its kind draws, past its own draw operation (the
// chart's and the field's pictures under what those operations add).
void EMANAGER_DrawPlain(FELAYOUTSTRUCT *element);
void EMANAGER_FillPitchList(FELAYOUTSTRUCT *grid);
void EMANAGER_FillLastPitch(FELAYOUTSTRUCT *grid);

// The field pictures (infield 1 for the infield picture): the scale of
// the last drawn picture into fieldScaleDiagonal and fieldScaleCentre;
// where a fielder's spot (x, z) puts a marker of that size; where a
// marker's centre puts the spot. Both answer 0, placing nothing, when the
// picture or the scale has no size.
void EMANAGER_FieldScale(int infield);
int EMANAGER_MarkerSpot(const EMRECTSTRUCT &picture, int infield, int32_t x, int32_t z, int markerwidth,
                        int markerheight, int *sx, int *sy);
int EMANAGER_DropSpot(const EMRECTSTRUCT &picture, int infield, int centrex, int centrey, int32_t *x, int32_t *z);

#endif

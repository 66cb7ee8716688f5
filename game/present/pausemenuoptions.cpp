// The options page and the difficulty page of the pause menu: value lists
// over page variables that are loaded from the game settings every tick
// and written back at the end of it, so that a change takes effect on the
// tick it is made; the three volume sliders work on the volumes directly.
#include "game/audio/sound.h"
#include "game/league/settings.h"
#include "game/present/pausemenu.h"
#include "game/present/present.h"
#include "game/match/derby.h"
#include "game/match/rules.h"

namespace {

// Backs the options and difficulty pages with page variables that the menu's value lists step.
// PAUSEMENU_OptionsCopyIn unpacks the game settings into those variables and brings the lists into
// step, and PAUSEMENU_OptionsApply packs the variables back, matches the preset and reloads. Both
// pages share the variables and the same load and apply functions, so applying either page writes
// the settings of both. The derby's pitch type and hand lists and the volume sliders bypass this
// cycle, as they point straight at their own storage.
enum {
    SOUND_SPEECHVOLUME = 1019,
    SOUND_EFFECTSVOLUME = 1020,
    SOUND_CROWDVOLUME = 1021,
    PITCHTYPES_PLAIN = 9,   // without "Real"
    PITCHTYPES_ALL = 10,
};

// The page variables.
int32_t levelvar;
int32_t modevars[GAMEPLAY_FIELDS]; // the eight modes of the gameplay word
// The lists take a pointer to an int32_t, so these hold the settings at that width;
// PAUSEMENU_OptionsApply narrows each back to uint8_t.
int32_t radarvar, aidvar, errorsvar, cursorvar, tvvar, actionvar;

const char *const ONOFF[2] = {"Off", "On"};
const char *const LEVELS[5] = {"Beginner", "Rookie", "Pro", "All-Star", "Custom"};
const char *const FIELDING[3] = {"Manual", "CPU Assist", "Automatic"};
const char *const THROWING[2] = {"Manual", "CPU Assist"};
const char *const PITCHING[2] = {"Aftertouch Off", "Aftertouch On"};
const char *const RUNNING[2] = {"Manual", "Automatic"};
const char *const SPEEDS[5] = {"Very Slow", "Slow", "Normal", "Fast", "Very Fast"};
const char *const OVERLAYS[2] = {"Stats", "Help"};
const char *const PLAYERSKILL[4] = {"Beginner", "Rookie", "Pro", "All-Star"};
const char *const CPUSKILL[4] = {"Easy", "Normal", "Talented", "Legendary"};
const char *const PITCHTYPES[10] = {"Fastball", "Change Up", "Sinker", "Knuckler", "Slider",
                                    "Curve",    "Screwball", "Splitter", "Random",  "Real"};
// Runs parallel to PITCHTYPES: the stored value is not the list index. Index 1, "Change Up",
// stores 2 and index 8, "Random", stores 14, so a new pitch needs an entry at the same place in
// both arrays.
const int32_t PITCHTYPEVALUES[10] = {0, 2, 3, 4, 5, 6, 7, 8, 14, 15};
const char *const HANDS[3] = {"Right", "Left", "Random"};
const int32_t HANDVALUES[3] = {0, 1, 2};

MENUVALUELISTSTRUCT radarlist = {2, 0, &radarvar, nullptr, ONOFF};
MENUVALUELISTSTRUCT cursorlist = {2, 0, &cursorvar, nullptr, ONOFF};
MENUVALUELISTSTRUCT tvlist = {2, 0, &tvvar, nullptr, ONOFF};
MENUVALUELISTSTRUCT actionlist = {2, 0, &actionvar, nullptr, ONOFF};
MENUVALUELISTSTRUCT pitchtypelist = {PITCHTYPES_PLAIN, 0, &derby.options[1], PITCHTYPEVALUES, PITCHTYPES};
MENUVALUELISTSTRUCT handlist = {3, 0, &derby.options[2], HANDVALUES, HANDS};
// The three sliders run from 0 to 65536 and point at soundoptions itself, so a volume has no page
// variable and a reload of the page cannot undo a move.
MENUSLIDERSTRUCT sfxslider = {0, 65536, 2048, 8192, MENUSLIDER_BAR, &soundoptions.effects};
MENUSLIDERSTRUCT speechslider = {0, 65536, 2048, 8192, MENUSLIDER_BAR, &soundoptions.speech};
MENUSLIDERSTRUCT crowdslider = {0, 65536, 2048, 8192, MENUSLIDER_BAR, &soundoptions.crowd};

// The entries are positional but are looked up by GAMEPLAYFIELD number, so their order must follow
// those numbers. Each count must match the length of its label array, such as 5 for SPEEDS.
MENUVALUELISTSTRUCT modelists[GAMEPLAY_FIELDS] = {
    {3, 0, &modevars[GAMEPLAYFIELD_FIELDING], nullptr, FIELDING},
    {2, 0, &modevars[GAMEPLAYFIELD_THROWING], nullptr, THROWING},
    {2, 0, &modevars[GAMEPLAYFIELD_PITCHING], nullptr, PITCHING},
    {2, 0, &modevars[GAMEPLAYFIELD_BASERUNNING], nullptr, RUNNING},
    {5, 0, &modevars[GAMEPLAYFIELD_SPEED], nullptr, SPEEDS},
    {2, 0, &modevars[GAMEPLAYFIELD_OVERLAY], nullptr, OVERLAYS},
    {4, 0, &modevars[GAMEPLAYFIELD_HUMANSKILL], nullptr, PLAYERSKILL},
    {4, 0, &modevars[GAMEPLAYFIELD_CPUSKILL], nullptr, CPUSKILL},
};
MENUVALUELISTSTRUCT aidlist = {2, 0, &aidvar, nullptr, ONOFF};
MENUVALUELISTSTRUCT errorslist = {2, 0, &errorsvar, nullptr, ONOFF};

const char *const optionhelprows[][4] = {
    {"\x84", "Start", "Start", "Resume Game"},
    {"\x85", "Select", "Select", "Exit Menu"},
    {"\x89\x88", "\x89\x88", "\x89\x88", "Change Selection"},
    {"\x86 \x87", "\x86 \x87", "\x86 \x87", "Change Option"},
    {"\x80", "Triangle", "Triangle", "Help"},
};
const MENUHELPPAGESTRUCT optionhelp = {5, optionhelprows};

// The information rows are title rows that keep their list kind.
constexpr uint32_t INFOROW = MENUITEM_TITLE | MENUITEM_VALUELIST;

PAUSEMENUITEMSTRUCT difficultyitems[DIFFICULTY_ROWS] = {
    {"Difficulty Level", MENUITEM_VALUELIST, &difficultylevellist, nullptr},
    {"Fielding Mode", INFOROW, &modelists[GAMEPLAYFIELD_FIELDING], nullptr},
    {"Throw Mode", INFOROW, &modelists[GAMEPLAYFIELD_THROWING], nullptr},
    {"Pitching Mode", INFOROW, &modelists[GAMEPLAYFIELD_PITCHING], nullptr},
    {"Baserunning Mode", INFOROW, &modelists[GAMEPLAYFIELD_BASERUNNING], nullptr},
    {"Game Speed", INFOROW, &modelists[GAMEPLAYFIELD_SPEED], nullptr},
    {"Overlay Mode", INFOROW, &modelists[GAMEPLAYFIELD_OVERLAY], nullptr},
    {"Player Skill Level", INFOROW, &modelists[GAMEPLAYFIELD_HUMANSKILL], nullptr},
    {"CPU Skill Level", INFOROW, &modelists[GAMEPLAYFIELD_CPUSKILL], nullptr},
    {"Fielding Aid", MENUITEM_VALUELIST, &aidlist, nullptr},
    {"Errors", MENUITEM_VALUELIST, &errorslist, nullptr},
};

PAUSEMENUITEMSTRUCT optionitems[OPTION_ROWS] = {
    {"Difficulty Settings", MENUITEM_SUBMENU, &difficultymenu, nullptr},
    {"Radar Gun", MENUITEM_VALUELIST, &radarlist, nullptr},
    {"Ball Cursor", MENUITEM_VALUELIST, &cursorlist, nullptr},
    {"TV Camera mode", MENUITEM_VALUELIST, &tvlist, nullptr},
    {"Action Cameras", MENUITEM_VALUELIST, &actionlist, nullptr},
    {"Pitch Type", MENUITEM_VALUELIST, &pitchtypelist, nullptr},
    {"Pitch Hand", MENUITEM_VALUELIST, &handlist, nullptr},
    {"SFX Volume", MENUITEM_SLIDER, &sfxslider, nullptr},
    {"Announcer Volume", MENUITEM_SLIDER, &speechslider, nullptr},
    {"Crowd Volume", MENUITEM_SLIDER, &crowdslider, nullptr},
};

// Lists without a table show their variable: kept in step every tick, so
// that a step starts from the setting even when nothing is drawn.
void refreshlists(PAUSEMENUSTRUCT *menu)
{
    for (int i = 0; i < menu->itemCount; i++) {
        PAUSEMENUITEMSTRUCT &item = menu->items[i];
        // The low 16 bits hold the row's kind. The target may be read as a value list only for
        // that kind, since sliders and submenus keep other types behind the same pointer.
        if ((item.flags & 0xFFFF) != MENUITEM_VALUELIST)
            continue;
        auto *list = static_cast<MENUVALUELISTSTRUCT *>(item.target);
        // Without a table the variable is itself the index. With one it is a stored value: copying
        // a pitch type of 14 would set an index past the ten names, so those lists are left alone.
        if (list->values == nullptr)
            list->current = *list->variable;
    }
}

} // namespace

// "Difficulty Level" steps between the two presets it names; the others a
// settings record may hold are shown by name.
MENUVALUELISTSTRUCT difficultylevellist = {2, 0, &levelvar, nullptr, LEVELS};

PAUSEMENUSTRUCT difficultymenu = {DIFFICULTY_ROWS, 0, 1, nullptr, PAUSEMENU_OptionsLoad, PAUSEMENU_OptionsApply,
                                  nullptr, &optionhelp, difficultyitems};
PAUSEMENUSTRUCT optionsmenu = {OPTION_ROWS, 0, 1, nullptr, PAUSEMENU_OptionsLoad, PAUSEMENU_OptionsApply,
                               nullptr, &optionhelp, optionitems};

// Covers all five names, not just the two the list steps through; a level outside 0 to 4 gives
// null, which the caller has to expect.
const char *PAUSEMENU_LevelText(int32_t level)
{
    return level >= 0 && level < 5 ? LEVELS[level] : nullptr;
}

void PAUSEMENU_SetPitchTypeCount(int derbyflag)
{
    // "Real" stands last in both pitch tables, so a count of 9 hides it and 10 shows it without
    // touching the tables.
    pitchtypelist.count = derbyflag ? PITCHTYPES_ALL : PITCHTYPES_PLAIN;
}

int PAUSEMENU_OnVolumeSlider(void)
{
    PAUSEMENUSTRUCT *menu = pausemenustate.currentMenu;
    // The range test relies on the SFX, announcer and crowd rows standing next to each other in
    // optionitems, in step with the OPTIONROW numbers.
    return menu == &optionsmenu && menu->cursor >= OPTIONROW_SFX && menu->cursor <= OPTIONROW_CROWD ? 1 : 0;
}

void PAUSEMENU_OptionsCopyIn(void)
{
    const GAMESETTINGSSTRUCT &s = gamesettings;
    levelvar = s.presetindex;
    for (int k = 0; k < GAMEPLAY_FIELDS; k++)
        modevars[k] = GAMEPLAY_Field(s.gameplayword, k);
    radarvar = s.pitchradar;
    aidvar = s.fieldingaid;
    errorsvar = s.errors;
    cursorvar = s.fieldmarker;
    tvvar = s.cameraoptions[CAMERAOPTION_TV];
    actionvar = s.cameraoptions[CAMERAOPTION_ACTION];
    refreshlists(&optionsmenu);
    refreshlists(&difficultymenu);
}

int PAUSEMENU_OptionsLoad(int)
{
    PAUSEMENU_OptionsCopyIn();
    return 1;
}

void PAUSEMENU_OptionsApply(int justOpened)
{
    GAMESETTINGSSTRUCT &s = gamesettings;
    // On the opening tick the variables may still hold old values, so they are loaded and nothing
    // is written; packing them first would overwrite the current settings.
    if (justOpened) {
        PAUSEMENU_OptionsCopyIn();
        return;
    }
    // Starts from the current word and replaces one field at a time, giving the preset match below
    // the modes as they now stand.
    uint32_t word = s.gameplayword;
    for (int k = 0; k < GAMEPLAY_FIELDS; k++)
        word = GAMEPLAY_SetField(word, k, modevars[k]);
    s.gameplayword = word;
    // The edited bytes the reload below would take back.
    int32_t aid = aidvar, errors = errorsvar;
    int32_t radar = radarvar, cursor = cursorvar, tv = tvvar, action = actionvar;
    RULES_MatchPreset(levelvar);
    // Picks up the settings as the preset match leaves them. It also resets the variables not yet
    // stored: with aidvar stepped from 0 to 1, it returns to 0 here, and only the local aid still
    // holds the 1.
    PAUSEMENU_OptionsCopyIn();
    s.fieldingaid = static_cast<uint8_t>(aid);
    s.errors = static_cast<uint8_t>(errors);
    // Gameplay word, fielding aid and errors are stored for any owner, but radar, cursor and
    // camera choices only for a local one. Otherwise those four locals are dropped and the
    // variables reloaded to match the settings.
    if (!PAUSEMENU_OwnerIsLocal()) {
        PAUSEMENU_OptionsCopyIn();
        return;
    }
    s.pitchradar = static_cast<uint8_t>(radar);
    s.fieldmarker = static_cast<uint8_t>(cursor);
    s.cameraoptions[CAMERAOPTION_TV] = static_cast<uint8_t>(tv);
    s.cameraoptions[CAMERAOPTION_ACTION] = static_cast<uint8_t>(action);
    PAUSEMENU_OptionsCopyIn();
    // Sent on every local apply, whether or not a slider moved; the volumes themselves are already
    // in soundoptions.
    SOUND_Command(SOUND_SPEECHVOLUME, 0);
    SOUND_Command(SOUND_CROWDVOLUME, 0);
    SOUND_Command(SOUND_EFFECTSVOLUME, 0);
}

// FESCREEN_SOUND, the sound options: the music, effects, crowd and announcer
// volumes on four 16-step sliders, the 3D accelerator option, and
// "options.bin" written each time the screen is left.
#include <cstring>

#include "game/audio/sound.h"
#include "game/fe/fedraw.h"
#include "game/fe/fescreen.h"
#include "game/league/settings.h"
#include "game/screens/screens.h"
#include "lib/gfx/window.h"

// A slider's 16 positions stand for the volumes 0, 4369, ..., 65535.
enum { SETUPSOUNDVOLUMESTEP = 4369, VOLUMEPOSITIONS = 16, SOUNDFLOWTITLE = 8, CROWDSAMPLEPATCH = 5 };

// The sound manager's commands that apply one volume setting.
enum { APPLYMUSIC = 1018, APPLYSPEECH = 1019, APPLYEFFECTS = 1020, APPLYCROWD = 1021 };

static const FEBUTTONTABLE soundbuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

// The slider of each volume word, in the order the screen binds them.
static const struct {
    const char *name;
    int32_t SOUNDOPTIONS::*volume;
} sliders[] = {
    {"MUSIC", &SOUNDOPTIONS::music},
    {"SFX", &SOUNDOPTIONS::effects},
    {"CROWD", &SOUNDOPTIONS::crowd},
    {"ANNOUNCER", &SOUNDOPTIONS::speech},
};

// A volume's slider position; a word outside 0..65535 is held to the ends.
static int position(int32_t volume)
{
    int p = volume / SETUPSOUNDVOLUMESTEP;
    return p < 0 ? 0 : p >= VOLUMEPOSITIONS ? VOLUMEPOSITIONS - 1 : p;
}

void SETUPFE_VolumeChanged(FELAYOUTSTRUCT *bar, int value)
{
    int32_t *volume = bar != nullptr ? (int32_t *)bar->userdata : nullptr;
    if (volume == nullptr || *volume / SETUPSOUNDVOLUMESTEP == value)
        return;
    *volume = value * SETUPSOUNDVOLUMESTEP;
    if (strcmp(bar->name, "MUSIC") == 0) {
        SOUND_Command(APPLYMUSIC, 0);
    } else if (strcmp(bar->name, "SFX") == 0) {
        SOUND_Command(APPLYEFFECTS, 0);
        FESCREEN_Sound(FESOUND_CONFIRM); // heard at the new level
    } else if (strcmp(bar->name, "CROWD") == 0) {
        SOUND_Command(APPLYCROWD, 0);
        SOUND_PlayEffectUnscaled(CROWDSAMPLEPATCH, (soundoptions.crowd * 111 + 32768) / 65536);
    } else if (strcmp(bar->name, "ANNOUNCER") == 0) {
        SOUND_Command(APPLYSPEECH, 0);
    }
}

void SETUPFE_SoundScreen(int)
{
    if (!FESCREEN_Load("zsound.big", "sound.fel")) {
        FESCREEN_SetScreen(FESCREEN_MODEMENU);
        return;
    }
    FESCREEN_Start();
    FEOPTIONCYCLESTRUCT accelerator = {"LFIELDAID", "RFIELDAID", "ACCELOPTION", 0, 0, 1, nullptr, {"OFF", "ON"}};
    accelerator.value = gamesettings.acceleratoroption == 1 ? 1 : 0;
    FESCREEN_InitOptionCyclers(&accelerator, 1);
    for (const auto &s : sliders) {
        FELAYOUTSTRUCT *bar = FELAYOUT_FindElement(felayoutroot, s.name);
        if (bar == nullptr)
            continue;
        bar->userdata = &(soundoptions.*s.volume);
        FELAYOUT_SetChangeCallback(bar, SETUPFE_VolumeChanged);
        FESCREEN_SetScrollBar(s.name, VOLUMEPOSITIONS, position(soundoptions.*s.volume));
    }
    fequitallowed = 0;
    FESCREEN_HideElementByName("HELP");
    FESCREEN_SetFrameByName("FLOWTITLE", SOUNDFLOWTITLE);
    FELAYOUTSTRUCT *help = FELAYOUT_FindElement(felayoutroot, "HELPOVERLAY");

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD || event == FEEVENT_BACK) {
            FESCREEN_SetScreen(FESCREEN_MODEMENU);
            break;
        }
        if (FESCREEN_CheckButtons(soundbuttons) != 0)
            break;
        FESCREEN_HelpPage(help);
        FESCREEN_Frame();
    }

    for (const auto &s : sliders) {
        int p = FESCREEN_GetScrollPos(s.name);
        if (p >= 0)
            soundoptions.*s.volume = p * SETUPSOUNDVOLUMESTEP;
    }
    gamesettings.acceleratoroption = accelerator.value;
    releasewindow(); // no file is opened while the page is held
    SETUPFE_WriteOptionsFile();
    fequitallowed = 1;
    FESCREEN_End();
    FESCREEN_Unload();
}

// The manager panels' button groups: presses turned into the choice
// variables of the manager record, and the variables shown on the buttons.
#ifndef GAME_PRESENT_EMANAGERGROUPS_H
#define GAME_PRESENT_EMANAGERGROUPS_H

#include <cstdint>

struct FELAYOUTSTRUCT;

enum {
    EMGROUP_EXTENDED,
    EMGROUP_STATSVIEW,
    EMGROUP_OFFROSTER,
    EMGROUP_OFFOPPONENT,
    EMGROUP_CONTROLPAGE,
    EMGROUP_SWING,
    EMGROUP_BUNT,
    EMGROUP_LOOKFOR,
    EMGROUP_STEAL,
    EMGROUP_LEAD1,
    EMGROUP_LEAD2,
    EMGROUP_LEAD3,
    EMGROUP_RUN1,
    EMGROUP_RUN2,
    EMGROUP_RUN3,
    EMGROUP_STRATEGY,
    EMGROUP_ZONE,
    EMGROUP_PITCH,
    EMGROUP_EFFORT,
    EMGROUP_LOCATION,
    EMGROUP_DEFROSTER,
    EMGROUP_INFIELDDEPTH,
    EMGROUP_INFIELDPOSITION,
    EMGROUP_INFIELDSHADE,
    EMGROUP_OUTFIELDDEPTH,
    EMGROUP_OUTFIELDPOSITION,
    EMGROUP_OUTFIELDSHADE,
    EMGROUP_FIELDVIEW,
    EMGROUP_HOLD1,
    EMGROUP_HOLD2,
    EMGROUP_HOLD3,
    EMGROUP_DEFOPPONENT,
    EMGROUP_COUNT,
};

// Binds every group button of the open layout (its activate operation, its
// group, latch 2 for a deselectable group, else 1).
void EMANAGER_BindGroups(void);
void EMANAGER_GroupPressed(FELAYOUTSTRUCT *element);
int EMANAGER_GroupOfElement(int element); // -1 none
void EMANAGER_RefreshGroup(int group);
void EMANAGER_EnableGroup(int group, int enabled);
// A button made normal or disabled; a disabled one whose code is chosen
// falls back to the off code, which is applied.
void EMANAGER_EnableChoice(int enabled, int32_t *variable, int element, int32_t oncode, int32_t offcode);
// The value a run-time button (look-for, pitch) stands for, and how many of
// a run-time group's four buttons are in use.
void EMANAGER_SetGroupValue(int group, int button, int32_t value);
void EMANAGER_SetGroupCount(int group, int count);

// What the pages do after some presses: the steal cascade, the infield and
// outfield alignment applied, the field view followed, the
// runner-dependent buttons enabled.
void EMANAGER_StealCascade(int element);
void EMANAGER_InfieldApply(void);
void EMANAGER_OutfieldApply(void);
void EMANAGER_FollowFieldView(void);
void EMANAGER_UpdateRunnerButtons(void);

#endif

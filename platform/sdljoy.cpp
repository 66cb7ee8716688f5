// Game controllers and joysticks from SDL as the platform's joystick
// devices.
//
// A game controller (a pad SDL knows the layout of) reads the way a pad did
// on the old driver: left stick X and Y, the triggers together on Z (left
// pulls it down, right up), right stick across on U and up-down on R, the
// d-pad as the point-of-view hat, and buttons 1-11 A, B, X, Y, left and
// right shoulder, back, start, left and right stick, guide. Any other
// joystick gives its first six axes as X, Y, Z, R, U, V, its first hat as
// the point of view and its buttons in order.
#include "platform/sdljoy.h"

#include <cstring>

#include "platform/joystick.h"

struct SDLJOYSTRUCT {
    SDL_GameController *controller;
    SDL_Joystick *joystick;
    SDL_JoystickID instance; // -1: the id is free
    PLATJOYPOSSTRUCT position;
    int dpad; // d-pad buttons held: bit 0 up, 1 down, 2 left, 3 right
    int16_t triggers[2];
};

static SDLJOYSTRUCT devices[PLATJOY_MAX]; // only the backend's thread uses these

static const PLATJOYPOSSTRUCT centred = {32768, 32768, 32768, 32768, 32768, 32768, 0, 0xFFFF};

static int idof(SDL_JoystickID instance)
{
    for (int id = 0; id < PLATJOY_MAX; id++)
        if (devices[id].instance == instance && instance >= 0)
            return id;
    return -1;
}

int sdljoyinstance(int id)
{
    return id >= 0 && id < PLATJOY_MAX ? devices[id].instance : -1;
}

void sdljoystart(void)
{
    for (SDLJOYSTRUCT &d : devices)
        d = SDLJOYSTRUCT{nullptr, nullptr, -1, centred, 0, {0, 0}};
    // The old driver offered sixteen ids, plugged in or not.
    platnulljoyreset();
    platnulljoycount(PLATJOY_MAX);
}

static void unplug(int id)
{
    SDLJOYSTRUCT &d = devices[id];
    if (d.controller != nullptr)
        SDL_GameControllerClose(d.controller);
    else if (d.joystick != nullptr)
        SDL_JoystickClose(d.joystick);
    d = SDLJOYSTRUCT{nullptr, nullptr, -1, centred, 0, {0, 0}};
    platnulljoyunplug(id);
}

void sdljoystop(void)
{
    for (int id = 0; id < PLATJOY_MAX; id++)
        if (devices[id].instance >= 0)
            unplug(id);
}

// A device that came: the lowest free id.
static void plug(int index, int controller)
{
    int id = 0;
    while (id < PLATJOY_MAX && devices[id].instance >= 0)
        id++;
    if (id == PLATJOY_MAX)
        return;
    SDLJOYSTRUCT &d = devices[id];
    const char *name = nullptr;
    int buttons;
    uint32_t caps = 0;
    if (controller) {
        d.controller = SDL_GameControllerOpen(index);
        if (d.controller == nullptr)
            return;
        d.joystick = SDL_GameControllerGetJoystick(d.controller);
        name = SDL_GameControllerName(d.controller);
        buttons = 11;
        caps = JOYCAPS_HASZ | JOYCAPS_HASR | JOYCAPS_HASU | JOYCAPS_HASPOV;
    } else {
        d.joystick = SDL_JoystickOpen(index);
        if (d.joystick == nullptr)
            return;
        name = SDL_JoystickName(d.joystick);
        buttons = SDL_JoystickNumButtons(d.joystick);
        buttons = buttons > 32 ? 32 : buttons < 0 ? 0 : buttons;
        int axes = SDL_JoystickNumAxes(d.joystick);
        static const uint32_t axiscaps[4] = {JOYCAPS_HASZ, JOYCAPS_HASR, JOYCAPS_HASU, JOYCAPS_HASV};
        for (int a = 2; a < axes && a < 6; a++)
            caps |= axiscaps[a - 2];
        if (SDL_JoystickNumHats(d.joystick) > 0)
            caps |= JOYCAPS_HASPOV;
    }
    d.instance = SDL_JoystickInstanceID(d.joystick);
    d.position = centred;
    platnulljoyplug(id, name != nullptr ? name : "", buttons, caps);
}

static uint32_t axisvalue(int16_t v)
{
    return (uint32_t)((int32_t)v + 32768);
}

// The hat's direction in hundredths of a degree clockwise from up.
static uint32_t povof(int up, int down, int left, int right)
{
    int dx = right - left, dy = down - up;
    static const uint32_t angle[3][3] = {
        {31500, 0, 4500},      // up-left, up, up-right
        {27000, 0xFFFF, 9000}, // left, centred, right
        {22500, 18000, 13500}, // down-left, down, down-right
    };
    return angle[dy + 1][dx + 1];
}

static void controlleraxis(SDLJOYSTRUCT &d, int axis, int16_t value)
{
    PLATJOYPOSSTRUCT &p = d.position;
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: p.x = axisvalue(value); break;
    case SDL_CONTROLLER_AXIS_LEFTY: p.y = axisvalue(value); break;
    case SDL_CONTROLLER_AXIS_RIGHTX: p.u = axisvalue(value); break;
    case SDL_CONTROLLER_AXIS_RIGHTY: p.r = axisvalue(value); break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
        // Triggers run 0..32767; together they make one axis about the centre.
        d.triggers[axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT] = value < 0 ? 0 : value;
        int32_t z = 32768 + d.triggers[1] - d.triggers[0];
        p.z = (uint32_t)(z < 0 ? 0 : z > 65535 ? 65535 : z);
        break;
    }
    default:
        break;
    }
}

static void controllerbutton(SDLJOYSTRUCT &d, int button, int down)
{
    static const int8_t bit[SDL_CONTROLLER_BUTTON_DPAD_UP] = {
        0,  // A
        1,  // B
        2,  // X
        3,  // Y
        6,  // back
        10, // guide
        7,  // start
        8,  // left stick
        9,  // right stick
        4,  // left shoulder
        5,  // right shoulder
    };
    if (button >= SDL_CONTROLLER_BUTTON_DPAD_UP && button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT) {
        int b = 1 << (button - SDL_CONTROLLER_BUTTON_DPAD_UP);
        d.dpad = down ? d.dpad | b : d.dpad & ~b;
        d.position.pov = povof(d.dpad & 1, (d.dpad >> 1) & 1, (d.dpad >> 2) & 1, (d.dpad >> 3) & 1);
        return;
    }
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_DPAD_UP)
        return;
    uint32_t mask = 1u << bit[button];
    d.position.buttons = down ? d.position.buttons | mask : d.position.buttons & ~mask;
}

static void joystickaxis(SDLJOYSTRUCT &d, int axis, int16_t value)
{
    uint32_t *fields[6] = {&d.position.x, &d.position.y, &d.position.z, &d.position.r, &d.position.u, &d.position.v};
    if (axis >= 0 && axis < 6)
        *fields[axis] = axisvalue(value);
}

static void joystickhat(SDLJOYSTRUCT &d, int hat, uint8_t value)
{
    if (hat == 0)
        d.position.pov = povof((value & SDL_HAT_UP) != 0, (value & SDL_HAT_DOWN) != 0, (value & SDL_HAT_LEFT) != 0,
                               (value & SDL_HAT_RIGHT) != 0);
}

void sdljoyevent(const SDL_Event &e)
{
    int id;
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        plug(e.cdevice.which, 1);
        return;
    case SDL_JOYDEVICEADDED:
        // Controllers come once more as SDL_CONTROLLERDEVICEADDED.
        if (!SDL_IsGameController(e.jdevice.which))
            plug(e.jdevice.which, 0);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_JOYDEVICEREMOVED:
        id = idof(e.type == SDL_JOYDEVICEREMOVED ? e.jdevice.which : e.cdevice.which);
        if (id >= 0)
            unplug(id);
        return;
    case SDL_CONTROLLERAXISMOTION:
        id = idof(e.caxis.which);
        if (id < 0 || devices[id].controller == nullptr)
            return;
        controlleraxis(devices[id], e.caxis.axis, e.caxis.value);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        id = idof(e.cbutton.which);
        if (id < 0 || devices[id].controller == nullptr)
            return;
        controllerbutton(devices[id], e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    // A controller's raw joystick events are passed over: its mapped ones count.
    case SDL_JOYAXISMOTION:
        id = idof(e.jaxis.which);
        if (id < 0 || devices[id].controller != nullptr)
            return;
        joystickaxis(devices[id], e.jaxis.axis, e.jaxis.value);
        break;
    case SDL_JOYHATMOTION:
        id = idof(e.jhat.which);
        if (id < 0 || devices[id].controller != nullptr)
            return;
        joystickhat(devices[id], e.jhat.hat, e.jhat.value);
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
        id = idof(e.jbutton.which);
        if (id < 0 || devices[id].controller != nullptr || e.jbutton.button >= 32)
            return;
        uint32_t mask = 1u << e.jbutton.button;
        PLATJOYPOSSTRUCT &p = devices[id].position;
        p.buttons = e.type == SDL_JOYBUTTONDOWN ? p.buttons | mask : p.buttons & ~mask;
        break;
    }
    default:
        return;
    }
    platnulljoyset(id, &devices[id].position);
}

// Benchmark support of the software scene: the kit's park loaded once per
// process as a game loads it, the broadcast camera and its view.
#ifndef GAME_RENDER_SCENEBENCH_H
#define GAME_RENDER_SCENEBENCH_H

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/league/settings.h"
#include "game/render/park.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/window.h"
#include "tools/datakit/datakit.h"
#include "tools/datakit/parks.h"

// The kit's park 0 loaded as a game loads it, once per process.
inline bool loadpark(void)
{
    static bool loaded = false;
    // The flag is set before the work, so a failed first load is not tried again: later calls only
    // report whether the stadium model is there.
    if (loaded)
        return parkmodels.stadium[0] != nullptr;
    loaded = true;
    std::string pattern = (std::filesystem::temp_directory_path() / "lbbenchXXXXXX").string();
    // mkdtemp writes the chosen name over the six X's, so it needs a writable copy ending in a
    // zero.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    if (mkdtemp(name.data()) == nullptr)
        return false;
    std::string root = name.data();
    char here[4096];
    if (getcwd(here, sizeof here) == nullptr || !KIT_WriteInstall(root, root) || !KIT_WriteParks(root) ||
        chdir(root.c_str()) != 0 || !INSTALL_ReadFile())
        return false;
    initmemsize(64 << 20);
    installcrccheck();
    checkswitch = 0;
    initrow();
    // The zeroed state selects park 0. The sky must be set before the scene set-up, which picks
    // the light by it (2 is above the night values 0 and 1), and the art follows once the park is
    // chosen.
    memset(&gamestate, 0, sizeof gamestate);
    gamesettings.sky = 2;
    RENDER_SceneLogicSetup();
    PARK_LoadArt();
    // Step out of the temporary folder before it is deleted.
    int ok = chdir(here);
    std::filesystem::remove_all(root);
    return ok == 0 && parkmodels.stadium[0] != nullptr;
}

// In 16-bit angles 8192 is 45 degrees, 65536 - 900 is about -4.9, and the half fields are about 30
// and 23.
inline RENDERCAMERASTRUCT broadcast = {8192, 65536 - 900, 560, 400, -560, 5461, 4187};

inline SCENEVIEWSTRUCT viewof(const RENDERCAMERASTRUCT &c, int w, int h)
{
    SCENEVIEWSTRUCT v;
    // Pitch is passed before yaw, the reverse of the struct's order.
    VIEW_Setup(&v, static_cast<float>(c.pitch * VIEW_ANGLE16), static_cast<float>(c.yaw * VIEW_ANGLE16), 0,
               static_cast<float>(c.eyex), static_cast<float>(c.eyey), static_cast<float>(c.eyez), w, h, 0, 0,
               static_cast<float>(c.fovx * VIEW_ANGLE16), static_cast<float>(c.fovy * VIEW_ANGLE16));
    return v;
}

#endif

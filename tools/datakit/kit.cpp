// The whole data set, in the order the program needs it.
#include "tools/datakit/ait.h"
#include "tools/datakit/cameras.h"
#include "tools/datakit/credits.h"
#include "tools/datakit/datakit.h"
#include "tools/datakit/overlayart.h"
#include "tools/datakit/fescreens.h"
#include "tools/datakit/fetext.h"
#include "tools/datakit/intro.h"
#include "tools/datakit/league.h"
#include "tools/datakit/motion.h"
#include "tools/datakit/parks.h"
#include "tools/datakit/photos.h"
#include "tools/datakit/schedule.h"
#include "tools/datakit/shapes.h"
#include "tools/datakit/sndbank.h"
#include "tools/datakit/sndstream.h"
#include "tools/datakit/wumpus.h"

// Runs the kit's writers one after another on the same root and stops at the first that returns 0,
// so the writers after it never run. Nothing here removes what earlier writers left behind; a new
// writer needs the same check, or its failure would be reported as success.
static int writefiles(const std::string &root)
{
    if (!KIT_WriteTexts(root))
        return 0;
    if (!KIT_WriteLeague(root))
        return 0;
    if (!KIT_WriteSchedules(root))
        return 0;
    // Also writes font1.ffn and font2.ffn beside the shape file in support; a failed write skips
    // those after it.
    if (!KIT_WriteShapes(root))
        return 0;
    if (!KIT_WriteFrontEnd(root))
        return 0;
    if (!KIT_WriteCredits(root))
        return 0;
    if (!KIT_WriteParks(root))
        return 0;
    if (!KIT_WriteMotion(root))
        return 0;
    if (!KIT_WriteDecisionTables(root))
        return 0;
    if (!KIT_WriteCameras(root))
        return 0;
    if (!KIT_WriteOverlay(root))
        return 0;
    if (!KIT_WriteSounds(root))
        return 0;
    if (!KIT_WriteStreams(root))
        return 0;
    if (!KIT_WriteIntroMovies(root))
        return 0;
    if (!KIT_WriteWumpusFont(root))
        return 0;
    if (!KIT_WritePhotos(root))
        return 0;
    return 1;
}

// The writer is handed over uncalled, because KIT_WriteSet also puts install.dat in the set, which
// no writer should do itself.
int KIT_WriteAll(const std::string &root, const std::string &bindir)
{
    return KIT_WriteSet(root, bindir, writefiles);
}

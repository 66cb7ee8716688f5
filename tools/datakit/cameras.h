// The kit's camera files: the definitions ("zgamecam.def", "zderbcam.def"),
// the phase tables (".pha") and the ballparks' fly-ins ("zflyins.bin").
// Invented broadcast cameras, placed so that a game is framed the way a
// television director would frame it.
#ifndef TOOLS_DATAKIT_CAMERAS_H
#define TOOLS_DATAKIT_CAMERAS_H

#include <string>

#include "tools/datakit/archive.h"

enum { KIT_FLYINPARKS = 34 };

// File images: derby 1 gives the derby's definitions and phase table.
KITBYTES KIT_CameraDefinitions(int derby);
KITBYTES KIT_CameraPhases(int derby);
KITBYTES KIT_FlyIns(void);

// Writes the five files into the DATAPATH folder of the data set at root.
int KIT_WriteCameras(const std::string &root);
// Writes them into one folder as they are.
int KIT_WriteCamerasTo(const std::string &folder);

#endif

// The values screens hand to each other.
#include "game/fe/fe.h"

FEHANDOVERSTRUCT fehandover;

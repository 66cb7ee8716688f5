// The program's file rule, as the library installs it (platform/filerule.h).
#include "platform/filerule.h"

PLATFILERULESTRUCT platfilerule = {nullptr, nullptr};

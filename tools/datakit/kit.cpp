// The whole data set, in the order the program needs it.
#include "tools/datakit/datakit.h"

int KIT_WriteAll(const std::string &root, const std::string &bindir)
{
    if (!KIT_WriteInstall(root, bindir))
        return 0;
    return 1;
}

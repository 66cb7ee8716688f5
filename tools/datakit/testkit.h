// The data set for a test of its own. Making the data set takes seconds,
// many more under the sanitizers: ctest makes it once per run (the lbtestkit
// fixture, see cmake/lbfolder.cmake) and names its folder in LB_KIT_DIR, and
// a test copies it and writes its own "install.dat". Without LB_KIT_DIR the
// data set is made afresh.
#ifndef TOOLS_DATAKIT_TESTKIT_H
#define TOOLS_DATAKIT_TESTKIT_H

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/datakit/datakit.h"

// As KIT_WriteAll(root, bindir). Returns 1, or 0 on failure (a named
// folder that is not there is a failure, not a reason to make the set).
inline int KIT_WriteTestKit(const std::string &root, const std::string &bindir)
{
    const char *ready = getenv("LB_KIT_DIR");
    if (ready == nullptr || ready[0] == 0)
        return KIT_WriteAll(root, bindir);
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::path(ready) / "install.dat", ec))
        return 0;
    std::filesystem::create_directories(root, ec);
    if (ec)
        return 0;
    std::filesystem::copy(ready, root,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          ec);
    if (ec)
        return 0;
    return KIT_WriteInstall(root, bindir);
}

#endif

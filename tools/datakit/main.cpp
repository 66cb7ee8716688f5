// lb99_datakit DIR: writes the built-in, invented data set into DIR. The
// program takes no options: an argument that begins with "-" is refused
// with the usage (a folder of such a name is given as "./-name").
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "lib/cmn/stdstream.h"
#include "lib/sys/systask.h"
#include "tools/datakit/datakit.h"

int main(int argc, char **argv)
{
    openstandardstreams();
    if (argc != 2 || argv[1][0] == '-') {
        fprintf(stderr, "usage: lb99_datakit DIR\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string bindir = ec ? std::string(".") : self.parent_path().string();
    if (!KIT_WriteAll(argv[1], bindir)) {
        // What failed, and the system's reason, has been said above; the
        // folder is named as the success line names it, its line ends
        // shown as the lines above show them.
        fprintf(stderr, "lb99_datakit: cannot write the data set into %s\n", KIT_Shown(KIT_Folder(argv[1])).c_str());
        return 1;
    }
    printf("data set written to %s\n", KIT_Folder(argv[1]).c_str());
    // Its last line lost (a full disk, a pipe whose reader has gone) is
    // said, and fails the run, as the game's own ending does.
    exitprogramstatus(0);
}

// The single-instance guard: a second copy of the program brings the first
// one's window forward and ends with a failure status.
#include <cstdio>
#include <cstring>

#include "lib/sys/systask.h"
#include "lib/sys/win.h"

void defaultwindowname(void); // win.cpp

int singleinstance(const char *name)
{
    if (windowname[0] == 0) {
        if (name != nullptr) {
            strncpy(windowname, name, WINDOWNAME_MAX - 1);
            windowname[WINDOWNAME_MAX - 1] = 0;
        } else {
            defaultwindowname();
        }
    }
    installfilerule(); // the lock is reached as the rule says
    if (platinstancelock(name != nullptr ? name : windowname) == 0) {
        PLATHWND other = platfindwindow(windowname);
        if (other != 0) {
            platshowwindow(other, SHOW_RESTORE);
            platsetforegroundwindow(other);
        }
        // This copy did not run: its starter sees a failure, and why.
        fprintf(stderr, "singleinstance - ANOTHER COPY OF %s IS RUNNING (%s); THIS ONE ENDS\n",
                name != nullptr ? name : windowname,
                other != 0 ? "its window was brought to the front" : "it has no window");
        exitprogramstatus(1);
    }
    return 1;
}

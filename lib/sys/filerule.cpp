// The file layer's rule of whose an entry is (lib/cmn/entryrule.h), given
// to the platform's own files (platform/filerule.h): the platform sits
// below the library and reaches it only through what is installed here.
#include <cerrno>
#include <string>
#include <unistd.h>

#include "lib/cmn/entryrule.h"
#include "lib/cmn/folderat.h"
#include "lib/sys/win.h"
#include "platform/filerule.h"

static_assert((int)PLATRULE_READ == (int)ENTRY_READ && (int)PLATRULE_FOLLOW == (int)ENTRY_FOLLOW &&
              (int)PLATRULE_REPLACE == (int)ENTRY_REPLACE && (int)PLATRULE_REMOVE == (int)ENTRY_REMOVE);

// The folder opened as the file layer opens every folder, and judged; a
// link the rule refuses on the way is named.
static int rulefolder(const char *folder, int *shared, std::string *refused)
{
    refused->clear();
    int descriptor = folderopen(folder, shared);
    if (descriptor < 0 && errno == ELOOP) {
        int again = folderwalk(folder, refused);
        if (again >= 0)
            close(again);
        errno = ELOOP;
    }
    return descriptor;
}

static const char *ruleentry(const struct stat *entry, const struct stat *folder, int shared, int action)
{
    ENTRYFOLDERSTRUCT judged;
    judged.status = *folder;
    judged.shared = shared;
    return entryruletext(entryrule(entry, &judged, action));
}

void installfilerule(void)
{
    platfilerule.folder = rulefolder;
    platfilerule.entry = ruleentry;
}

// The user-record file's reader on any bytes: it refuses them or fills the
// record, and a refused file leaves the record untouched.
#include <cstdlib>
#include <cstring>

#include "game/league/userrec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static USERRECORDSTRUCT record, before;
    memset(&record, 0x5A, sizeof record);
    memcpy(&before, &record, sizeof record);
    int n = size > (size_t)USERREC_FILEMAX + 1 ? USERREC_FILEMAX + 1 : (int)size;
    int result = USERREC_ParseFile(data, n, &record);
    if (result != USERREC_OK && memcmp(&before, &record, sizeof record) != 0)
        abort();
    return 0;
}

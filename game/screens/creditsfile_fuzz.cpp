// The credits reader on any bytes: it reads no byte past those it was
// given, every text it gives is terminated within 80 characters, and it
// reaches its end within one line per byte.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/screens/creditsfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A copy of exactly the size given, so that a read past it is caught.
    std::vector<char> text(data, data + size);
    CREDITSREADERSTRUCT r;
    CREDITS_Start(&r, text.data(), (int)text.size());
    for (size_t line = 0; line <= size + 1; line++) {
        CREDITLINESTRUCT l;
        memset(l.text, 'x', sizeof l.text);
        int kind = CREDITS_NextLine(&r, &l);
        if (r.at < 0 || r.at > (int)size || memchr(l.text, 0, CREDITS_TEXTMAX + 1) == nullptr)
            abort();
        if (kind == CREDITLINE_END)
            return 0;
    }
    abort(); // never reached its end
}

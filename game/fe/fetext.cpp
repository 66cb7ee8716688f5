// The language index ("zlang.dat") and the numbered front-end texts.
//
// The text table is one file: n little-endian offsets from the file's
// start, then the zero-ended texts; the table ends where the first text
// begins, so n is the first offset over 4. It is held in a block named "lang" with
// 300 zero bytes after the file, so a last text without its zero still
// ends inside the block.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "game/fe/fe.h"
#include "game/fe/felayout.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/pixio.h"

enum { TEXT_SLACK = 300 };

static const char *const languagefile = "zlang.dat";
// Only language 0 has a table of its own; language 1 reads the same texts
// and differs in its layouts.
static const char *const textfile = "zfetext.eng";

static int language;     // of the loaded table
static char *texts;      // the "lang" block
static size_t textsize;  // bytes of the file loaded into it

// A table whose offsets all lie inside the file, after the offsets
// themselves, and whose last text ends inside it: a file cut short fails.
static bool wholetable(void)
{
    if (textsize < 4)
        return false;
    uint32_t first = ld32((const uint8_t *)texts);
    if (first < 4 || first % 4 != 0 || first > textsize)
        return false;
    for (uint32_t n = 0; n < first / 4; n++) {
        uint32_t offset = ld32((const uint8_t *)texts + 4 * n);
        if (offset < first || offset >= textsize)
            return false;
    }
    return texts[textsize - 1] == 0;
}

int FETEXT_ReadLanguageFile(void)
{
    // Read as every file of the player's is: in a folder other users may
    // write, another user's file (or a link) at the name is not read, and
    // what is read is what the one open reached, judged there.
    uint8_t bytes[4];
    int64_t size = 0;
    int got = -1;
    const char *notown = filenotown(languagefile);
    if (notown == nullptr && (got = loadfileown(languagefile, bytes, 4, &size, 0)) < 0)
        notown = fileownfault(errno);
    int index = got == 4 && size == 4 ? (int32_t)ld32(bytes) : 0;
    language = index == 1 ? 1 : 0;
    // The game goes on in the first language; the player is told why.
    if (notown != nullptr || got < 0)
        logmessage(&fechannel, 0, "FETEXT_ReadLanguageFile - '%s' %s: LANGUAGE 0\n", languagefile,
                   notown != nullptr ? notown : filefault(languagefile));
    else if (got != 4 || size != 4 || index != language)
        logmessage(&fechannel, 0, "FETEXT_ReadLanguageFile - '%s' IS DAMAGED (%lld BYTES): LANGUAGE 0\n", languagefile,
                   (long long)size);
    return language;
}

int FETEXT_WriteLanguageFile(int index)
{
    uint8_t bytes[4];
    st32(bytes, (uint32_t)index);
    return savefileadrnocheck(languagefile, bytes, 4) == 4;
}

void FETEXT_Load(int index)
{
    if (index > 1)
        return;
    FETEXT_Free();
    addmemexithook(FETEXT_Free); // the table is a block of the pool
    // Sized from the file being loaded, whatever language it is.
    int size = fileexists(textfile) ? filesize(textfile) : 0;
    if (size < 0)
        size = 0;
    // The file and its zeros in one block: a file too large for that (or
    // for the pool) is no table the game can hold, and is named as damaged.
    if (size <= INT32_MAX - TEXT_SLACK)
        texts = (char *)reservememadr("lang", size + TEXT_SLACK, 0);
    textsize = 0;
    if (texts != nullptr) {
        memset(texts, 0, (size_t)size + TEXT_SLACK);
        if (size > 0 && loadfileadrnocheck(textfile, texts, size) != nullptr)
            textsize = (size_t)size;
        else
            memset(texts, 0, (size_t)size);
    }
    language = index < 0 ? 0 : index;
    // Texts the table cannot give read as empty; the player is told why,
    // once: the table is loaded again when the front end comes back.
    char said[128] = "";
    if (texts == nullptr && size > 0)
        snprintf(said, sizeof said, "IS DAMAGED (%d BYTES): NO TEXTS", size);
    else if (textsize == 0)
        snprintf(said, sizeof said, "%s: NO TEXTS", filefault(textfile));
    else if (!wholetable())
        snprintf(said, sizeof said, "IS DAMAGED (%zu BYTES): TEXTS PAST ITS END ARE EMPTY", textsize);
    if (filenews("FETEXT_Load", textfile, said[0] != 0 ? said : nullptr))
        logmessage(&fechannel, 0, "FETEXT_Load - '%s' %s\n", textfile, said);
}

const char *FETEXT_Get(int n)
{
    if (texts == nullptr || n < 0 || textsize < 4)
        return "";
    uint32_t count = ld32((const uint8_t *)texts) / 4;
    if ((uint32_t)n >= count || 4 * (size_t)n + 4 > textsize)
        return "";
    uint32_t offset = ld32((const uint8_t *)texts + 4 * (size_t)n);
    // An offset past the file is no text; the zeros after the file end
    // every text that lies inside it.
    if (offset >= textsize)
        return "";
    return texts + offset;
}

void FETEXT_Free(void)
{
    if (texts != nullptr)
        freememadr(texts);
    texts = nullptr;
    textsize = 0;
}

int FETEXT_GetLanguage(void)
{
    return language;
}

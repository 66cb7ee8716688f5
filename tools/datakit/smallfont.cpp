// The overlay font of the smallest screens, drawn pixel by pixel for its
// six rows: capitals and figures five rows high, the small letters four
// (their ascenders reach the capitals' top, their descenders the sixth row).
// Shrunk from a bigger font, a zero closes into an eight and a one loses
// its flag; drawn at size, each glyph keeps what tells it from its look-
// alikes: the zero narrower than the O and round where the eight crosses,
// the one flagged and footed, the l turned at its foot, the five's top flat
// where the S's is round, the two's round where the Z's is flat, the B's
// back straight where the eight's is round.
#include "tools/datakit/smallfont.h"

#include <cstring>

namespace {

// Rows top first, separated by spaces, all of one width; '#' is ink.
struct SMALLGLYPHSTRUCT {
    char code;
    const char *rows;
};
constexpr SMALLGLYPHSTRUCT SMALLGLYPHS[] = {
    {'!', "# # # . # ."},
    {'"', "#.# #.# ... ... ... ..."},
    {'#', ".#.#. ##### .#.#. ##### .#.#. ....."},
    {'$', ".## ##. .#. .## ##. ..."},
    {'%', "#.# ..# .#. #.. #.# ..."},
    {'&', ".#.. #.#. .#.# #.#. .#.# ...."},
    {'\'', "# # . . . ."},
    {'(', ".# #. #. #. .# .."},
    {')', "#. .# .# .# #. .."},
    {'*', "#.# .#. #.# ... ... ..."},
    {'+', "... .#. ### .#. ... ..."},
    {',', ".. .. .. .. .# #."},
    {'-', "... ... ### ... ... ..."},
    {'.', ". . . . # ."},
    {'/', "..# ..# .#. #.. #.. ..."},
    {'0', ".#. #.# #.# #.# .#. ..."},
    {'1', ".#. ##. .#. .#. ### ..."},
    {'2', ".#. #.# ..# .#. ### ..."},
    {'3', "##. ..# .#. ..# ##. ..."},
    {'4', "#.# #.# ### ..# ..# ..."},
    {'5', "### #.. ### ..# ##. ..."},
    {'6', ".## #.. ##. #.# .#. ..."},
    {'7', "### ..# ..# .#. .#. ..."},
    {'8', ".#. #.# .#. #.# .#. ..."},
    {'9', ".#. #.# .## ..# ##. ..."},
    {':', ". # . # . ."},
    {';', ".. .# .. .# #. .."},
    {'<', "..# .#. #.. .#. ..# ..."},
    {'=', "... ### ... ### ... ..."},
    {'>', "#.. .#. ..# .#. #.. ..."},
    {'?', "##. ..# .#. ... .#. ..."},
    {'@', ".##. #..# #.## #... .##. ...."},
    {'A', ".#. #.# ### #.# #.# ..."},
    {'B', "##. #.# ##. #.# ##. ..."},
    {'C', ".## #.. #.. #.. .## ..."},
    {'D', "##. #.# #.# #.# ##. ..."},
    {'E', "### #.. ##. #.. ### ..."},
    {'F', "### #.. ##. #.. #.. ..."},
    {'G', ".## #.. #.# #.# .## ..."},
    {'H', "#.# #.# ### #.# #.# ..."},
    {'I', "### .#. .#. .#. ### ..."},
    {'J', "..# ..# ..# #.# .#. ..."},
    {'K', "#.# ##. #.. ##. #.# ..."},
    {'L', "#.. #.. #.. #.. ### ..."},
    {'M', "#...# ##.## #.#.# #...# #...# ....."},
    {'N', "#..# ##.# #.## #..# #..# ...."},
    {'O', ".##. #..# #..# #..# .##. ...."},
    {'P', "##. #.# ##. #.. #.. ..."},
    {'Q', ".##. #..# #..# #.#. .#.# ...."},
    {'R', "##. #.# ##. #.# #.# ..."},
    {'S', ".## #.. .#. ..# ##. ..."},
    {'T', "### .#. .#. .#. .#. ..."},
    {'U', "#.# #.# #.# #.# ### ..."},
    {'V', "#.# #.# #.# .#. .#. ..."},
    {'W', "#...# #...# #.#.# ##.## #...# ....."},
    {'X', "#.# #.# .#. #.# #.# ..."},
    {'Y', "#.# #.# .#. .#. .#. ..."},
    {'Z', "### ..# .#. #.. ### ..."},
    {'[', "## #. #. #. ## .."},
    {'\\', "#.. #.. .#. ..# ..# ..."},
    {']', "## .# .# .# ## .."},
    {'^', ".#. #.# ... ... ... ..."},
    {'_', "... ... ... ... ... ###"},
    {'`', "#. .# .. .. .. .."},
    {'a', "... ##. .## #.# .## ..."},
    {'b', "#.. #.. ##. #.# ##. ..."},
    {'c', "... .## #.. #.. .## ..."},
    {'d', "..# ..# .## #.# .## ..."},
    {'e', "... .#. ### #.. .## ..."},
    {'f', ".## .#. ### .#. .#. ..."},
    {'g', "... .## #.# #.# .## ##."},
    {'h', "#.. #.. ##. #.# #.# ..."},
    {'i', "# . # # # ."},
    {'j', ".# .. .# .# .# #."},
    {'k', "#.. #.. #.# ##. #.# ..."},
    {'l', "#. #. #. #. .# .."},
    {'m', "..... ####. #.#.# #.#.# #.#.# ....."},
    {'n', "... ##. #.# #.# #.# ..."},
    {'o', "... .#. #.# #.# .#. ..."},
    {'p', "... ##. #.# #.# ##. #.."},
    {'q', "... .## #.# #.# .## ..#"},
    {'r', "... ##. #.# #.. #.. ..."},
    {'s', "... .## #.. ..# ##. ..."},
    {'t', ".#. ### .#. .#. .## ..."},
    {'u', "... #.# #.# #.# .## ..."},
    {'v', "... #.# #.# .#. .#. ..."},
    {'w', "..... #...# #...# #.#.# .#.#. ....."},
    {'x', "... #.# .#. .#. #.# ..."},
    {'y', "... #.# #.# .## ..# ##."},
    {'z', "... ### .#. #.. ### ..."},
    {'{', ".## .#. #.. .#. .## ..."},
    {'|', "# # # # # #"},
    {'}', "##. .#. ..# .#. ##. ..."},
    {'~', ".... .#.# #.#. .... .... ...."},
};

} // namespace

int KIT_SmallGlyph(int code, KITGLYPHSTRUCT *glyph)
{
    const SMALLGLYPHSTRUCT *drawn = nullptr;
    for (const SMALLGLYPHSTRUCT &s : SMALLGLYPHS)
        if (static_cast<unsigned char>(s.code) == code)
            drawn = &s;
    if (drawn == nullptr)
        return 0;
    // Six rows of one width, a space between each two.
    const char *rows = drawn->rows;
    int width = static_cast<int>(strcspn(rows, " "));
    if (width < 1 || strlen(rows) != static_cast<size_t>(KIT_SMALLFONTHEIGHT * (width + 1) - 1))
        return 0;
    for (int y = 1; y < KIT_SMALLFONTHEIGHT; y++)
        if (rows[y * (width + 1) - 1] != ' ')
            return 0;
    KITGLYPHSTRUCT g;
    g.code = code;
    g.width = width;
    g.height = KIT_SMALLFONTHEIGHT;
    g.advance = width + 1;
    g.xoffset = 0;
    g.yoffset = 0;
    g.pixels.assign(static_cast<size_t>(width) * KIT_SMALLFONTHEIGHT, 0);
    for (int y = 0; y < KIT_SMALLFONTHEIGHT; y++)
        for (int x = 0; x < width; x++)
            if (rows[y * (width + 1) + x] == '#')
                g.pixels[static_cast<size_t>(y) * width + x] = 15;
    *glyph = g;
    return 1;
}

// Every font the data set holds, loose or in an archive, read and drawn as
// the game reads and draws it: each printable character has a glyph that
// no other printable character's glyph could pass for at that size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lib/cmn/big.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/tempfolder.h"
#include "lib/font/font.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/window.h"
#include "tools/datakit/testkit.h"

namespace fs = std::filesystem;

namespace {

// Two glyphs a reader can tell apart differ in at least this many pixels
// where they are drawn: one pixel is a serif's corner or the end of a
// stroke, which the eye does not look for in running text.
constexpr int DIFFERENTPIXELS = 2;
constexpr int ORIGIN = 8; // where each glyph is drawn, clear of the edges
constexpr int CANVAS = 96;

using INKSTRUCT = std::set<std::pair<int, int>>;

// The pixels a character inks, white on black, counted where at least
// half the white covers them (a 4-bit glyph's shades 8 to 15).
INKSTRUCT ink(int code)
{
    clearwindow(0);
    char text[2] = {static_cast<char>(code), 0};
    fortextxy(text, ORIGIN, ORIGIN);
    INKSTRUCT inked;
    for (int y = 0; y < CANVAS; y++)
        for (int x = 0; x < CANVAS; x++)
            if ((getargb(readpixel(x, y)) >> 8 & 0xFF) >= 128)
                inked.insert({x, y});
    return inked;
}

std::string show(int code)
{
    return std::string("'") + static_cast<char>(code) + "'";
}

// The faults of one font: printable characters without a glyph, ink
// outside the line the font gives a row of text, and the pairs that look
// alike.
std::vector<std::string> faults(const uint8_t *font)
{
    std::vector<std::string> found;
    setfont(font);
    textcolour(rgbcolour(0xFFFFFFFF), rgbcolour(0xFF000000));
    std::map<int, INKSTRUCT> glyphs;
    for (int c = 33; c < 127; c++) {
        if (findglyph(static_cast<uint32_t>(c)) == nullptr) {
            found.push_back(show(c) + " has no glyph");
            continue;
        }
        glyphs[c] = ink(c);
        if (glyphs[c].empty())
            found.push_back(show(c) + " draws nothing");
        for (const std::pair<int, int> &p : glyphs[c])
            if (p.second < ORIGIN || p.second >= ORIGIN + fontheight()) {
                found.push_back(show(c) + " inks outside its line");
                break;
            }
    }
    for (auto a = glyphs.begin(); a != glyphs.end(); ++a)
        for (auto b = std::next(a); b != glyphs.end(); ++b) {
            std::vector<std::pair<int, int>> differ;
            std::set_symmetric_difference(a->second.begin(), a->second.end(), b->second.begin(), b->second.end(),
                                          std::back_inserter(differ));
            if (static_cast<int>(differ.size()) < DIFFERENTPIXELS)
                found.push_back(show(a->first) + " and " + show(b->first) + " differ in " +
                                std::to_string(differ.size()) + " pixels");
        }
    return found;
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(tolower(c)); });
    return s;
}

bool endswith(const std::string &s, const char *end)
{
    size_t n = strlen(end);
    return s.size() >= n && s.compare(s.size() - n, n, end) == 0;
}

class KitFonts : public TempFolderTest {
protected:
    WINDOWSTRUCT *canvas = nullptr;
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_GT(initmemsize(96 << 20), 0);
        ASSERT_EQ(initrow(), 1);
        initfontstate();
        canvas = createwindow(CANVAS, CANVAS, 32, 0);
        ASSERT_NE(canvas, nullptr);
        ASSERT_EQ(setcurrentwindow(canvas), 1);
    }
    void TearDown() override
    {
        freefontstate();
        if (canvas != nullptr)
            freewindow(canvas);
        freerow();
        TempFolderTest::TearDown();
    }
};

} // namespace

TEST_F(KitFonts, EveryPrintableCharacterLooksLikeNoOther)
{
    ASSERT_TRUE(KIT_WriteTestKit(folder + "/kit", folder + "/kit"));
    // Each font once, by its bytes (the front end's archives share theirs),
    // named where it was first found.
    std::map<std::string, std::string> fonts;
    std::set<std::string> names;
    std::vector<fs::path> files;
    for (const fs::directory_entry &e : fs::recursive_directory_iterator(folder + "/kit"))
        if (e.is_regular_file())
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path &p : files) {
        std::string name = lower(p.filename().string());
        if (!endswith(name, ".ffn") && !endswith(name, ".big"))
            continue;
        void *block = loadfile(p.string().c_str(), 0);
        ASSERT_NE(block, nullptr) << p;
        const uint8_t *bytes = static_cast<const uint8_t *>(block);
        size_t length = static_cast<size_t>(memblocksize(block));
        std::string where = fs::relative(p, folder + "/kit").string();
        if (endswith(name, ".ffn")) {
            names.insert(name);
            fonts.emplace(std::string(reinterpret_cast<const char *>(bytes), length), where);
        } else {
            int offset = 0, size = 0;
            for (int i = 0;; i++) {
                const char *entry = locatebigentrysized(bytes, length, nullptr, i, &offset, &size);
                if (entry == nullptr)
                    break;
                if (!endswith(lower(entry), ".ffn"))
                    continue;
                names.insert(lower(entry));
                fonts.emplace(std::string(reinterpret_cast<const char *>(bytes) + offset, static_cast<size_t>(size)),
                                  where + ":" + entry);
            }
        }
        freememadr(block);
    }
    // A font in a block of its own, as the game holds one it loaded.
    for (const auto &[bytes, where] : fonts) {
        void *font = reservememadr("font.ffn", static_cast<int32_t>(bytes.size()), 0);
        ASSERT_NE(font, nullptr);
        memcpy(font, bytes.data(), bytes.size());
        for (const std::string &f : faults(static_cast<const uint8_t *>(font)))
            ADD_FAILURE() << where << ": " << f;
        setfont(builtinfont);
        freememadr(font);
    }
    // The fonts the game's screens and overlays ask for, every size of them.
    for (const char *wanted : {"font320.ffn", "font512.ffn", "font640.ffn", "font1024.ffn", "font1152.ffn",
                               "font1280.ffn", "fontwump.ffn", "font1.ffn", "font2.ffn", "trdgot10.ffn",
                               "trdgot18.ffn", "trdgot23.ffn", "trdlst14.ffn", "trdlst16.ffn", "trdlst18.ffn",
                               "emgrid.ffn", "ynum.ffn", "yname.ffn"})
        EXPECT_EQ(names.count(wanted), 1u) << wanted << " was not found in the data set";
}

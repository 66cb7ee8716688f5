// "install.dat": parsing, reading, the path builders and hostile bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "game/records/install.h"
#include "lib/cmn/tempfolder.h"
#include "tools/datakit/datakit.h"

namespace {

struct Parsed {
    int ok;
    INSTALLPATHSTRUCT paths;
    std::string error;
};

Parsed parse(const std::string &text)
{
    Parsed p{};
    char error[128];
    p.ok = INSTALL_ParseText(text.data(), text.size(), &p.paths, error, sizeof error);
    p.error = error;
    return p;
}

std::string path(const Parsed &p, int key)
{
    return p.paths.paths[key];
}

// Every key with a value of its own, in the given order and line end.
std::string fullfile(const std::vector<int> &order, const char *eol)
{
    std::string text;
    for (int k : order)
        text += std::string(installkeys[k]) + " C:\\GAME\\" + std::to_string(k) + eol;
    return text;
}

TEST(InstallParse, KeysInAnyOrderAndEitherLineEndGiveTheSameBuffers)
{
    std::vector<int> forward, backward;
    for (int k = 0; k < INSTALL_KEYS; k++) {
        forward.push_back(k);
        backward.insert(backward.begin(), k);
    }
    Parsed a = parse(fullfile(forward, "\r\n"));
    Parsed b = parse(fullfile(backward, "\n"));
    ASSERT_TRUE(a.ok && b.ok);
    for (int k = 0; k < INSTALL_KEYS; k++) {
        EXPECT_EQ(path(a, k), "C:\\GAME\\" + std::to_string(k)) << installkeys[k];
        EXPECT_EQ(path(b, k), path(a, k)) << installkeys[k];
    }
}

TEST(InstallParse, ValueTable)
{
    struct Case {
        const char *name;
        const char *text;
        const char *data;  // expected DATAPATH buffer
        const char *user;  // expected USERPATH buffer
    };
    const Case cases[] = {
        {"one blank", "DATAPATH: C:\\GAME\\DATA\r\n", "C:\\GAME\\DATA", ""},
        {"inner blanks kept", "DATAPATH: C:\\My Games\\Loft Ball\n", "C:\\My Games\\Loft Ball", ""},
        {"blanks and tabs before the value", "DATAPATH: \t  /data\n", "/data", ""},
        {"trailing blanks and CR cut", "DATAPATH: /data  \t\r\r\n", "/data", ""},
        {"no line end at the end", "DATAPATH: /data", "/data", ""},
        {"first occurrence wins", "DATAPATH: /one\nDATAPATH: /two\n", "/one", ""},
        // The old reader swallowed a value written against the colon and
        // took the next line, here another key, instead.
        {"value against the colon", "DATAPATH:/data\nUSERPATH: /user\n", "/data", "/user"},
        {"key with nothing after it stays empty", "USERPATH:\nDATAPATH: /data\n", "/data", ""},
        {"blank rest of line is missing", "USERPATH:   \r\nDATAPATH: /data\n", "/data", ""},
        {"key found inside a line", "# moved DATAPATH: /data\n", "/data", ""},
        {"lines without a key ignored", "hello\n\nDATAPATH: /data\nworld\n", "/data", ""},
    };
    for (const Case &c : cases) {
        Parsed p = parse(c.text);
        ASSERT_TRUE(p.ok) << c.name << ": " << p.error;
        EXPECT_EQ(path(p, INSTALLKEY_DATA), c.data) << c.name;
        EXPECT_EQ(path(p, INSTALLKEY_USER), c.user) << c.name;
    }
}

TEST(InstallParse, RefusalTable)
{
    std::string longest(INSTALL_PATHBYTES - 1, 'x');
    struct Case {
        const char *name;
        std::string text;
        int ok;
        const char *key; // named in the error
    };
    const Case cases[] = {
        {"195 characters fit", "DATAPATH: " + longest + "\n", 1, ""},
        {"196 characters refused", "DATAPATH: " + longest + "y\n", 0, "DATAPATH:"},
        {"a long value of another key refused", "DATAPATH: /d\nMUSICPATH: " + longest + "yy\n", 0, "MUSICPATH:"},
        {"DATAPATH missing", "USERPATH: /u\n", 0, "DATAPATH:"},
        {"DATAPATH empty", "DATAPATH:\nUSERPATH: /u\n", 0, "DATAPATH:"},
        {"empty file", "", 0, "DATAPATH:"},
    };
    for (const Case &c : cases) {
        INSTALLPATHSTRUCT paths{};
        strcpy(paths.paths[INSTALLKEY_SOURCE], "untouched");
        char error[128];
        int ok = INSTALL_ParseText(c.text.data(), c.text.size(), &paths, error, sizeof error);
        EXPECT_EQ(ok, c.ok) << c.name;
        if (!c.ok) {
            EXPECT_NE(std::string(error).find(c.key), std::string::npos) << c.name << ": " << error;
            EXPECT_STREQ(paths.paths[INSTALLKEY_SOURCE], "untouched") << c.name;
        } else {
            EXPECT_EQ(std::string(paths.paths[INSTALLKEY_DATA]), longest);
        }
    }
}

TEST(InstallParse, OnlyTheFirst4096BytesCount)
{
    // DATAPATH lies inside, MUSICPATH wholly beyond, SFXPATH across the edge;
    // PBYPPATH's key lies inside and its folder across the edge: the start
    // of a folder is not taken for the folder.
    struct Edge {
        std::string line;
        size_t inside; // its bytes within the first 4096
    };
    for (const Edge &edge : {Edge{"SFXPATH: /sfx\n", 4}, Edge{"PBYPPATH: /pbyp/speech\n", 12}}) {
        std::string text = "DATAPATH: /data\n";
        text += std::string(INSTALL_READBYTES - text.size() - edge.inside, '#');
        text += edge.line;
        text += "MUSICPATH: /music\n";
        Parsed p = parse(text);
        ASSERT_TRUE(p.ok) << edge.line;
        EXPECT_EQ(path(p, INSTALLKEY_DATA), "/data");
        EXPECT_EQ(path(p, INSTALLKEY_MUSIC), "");
        EXPECT_EQ(path(p, INSTALLKEY_SFX), "");
        EXPECT_EQ(path(p, INSTALLKEY_PBYP), "") << edge.line;
    }
}

// At the edge of the 4096 bytes read: a folder whose line ends with byte
// 4,096 counts, as the next byte shows; one the edge cuts does not; a key
// not taken is told apart as lying past the bytes read, as not among them
// in a longer file, or as missing.
TEST(InstallParse, TheEdgeOfTheBytesRead)
{
    struct Case {
        const char *name;
        long at;          // where the tail starts, from byte 4,096 on
        std::string tail; // the text from there
        const char *sfx;  // the folder taken
        int unread;
    };
    const Case cases[] = {
        {"ends at byte 4096, LF beyond", -13, "SFXPATH: /sfx\n", "/sfx", INSTALLUNREAD_NONE},
        {"ends at byte 4096, CR LF beyond", -13, "SFXPATH: /sfx\r\n", "/sfx", INSTALLUNREAD_NONE},
        {"ends at byte 4096, more lines beyond", -13, "SFXPATH: /sfx\nMUSICPATH: /m\n", "/sfx",
         INSTALLUNREAD_NONE},
        {"cut one byte short", -12, "SFXPATH: /sfx\n", "", INSTALLUNREAD_PAST},
        {"cut by blanks beyond", -13, "SFXPATH: /sfx \n", "", INSTALLUNREAD_PAST},
        {"key across the edge", -4, "SFXPATH: /sfx\n", "", INSTALLUNREAD_PAST},
        {"key wholly beyond", 0, "SFXPATH: /sfx\n", "", INSTALLUNREAD_PAST},
        {"no key in a longer file", 0, "MUSICPATH: /m\n", "", INSTALLUNREAD_NOTSEEN},
        {"no key in a file of 4096 bytes", 0, "", "", INSTALLUNREAD_NONE},
        // A zero byte ends the text: the line before it is whole, and what
        // follows is not looked at.
        {"a zero byte after the folder", -100, std::string("SFXPATH: /sfx\0", 14) + std::string(5000, '#'), "/sfx",
         INSTALLUNREAD_NONE},
    };
    for (const Case &c : cases) {
        std::string text = "DATAPATH: /data\n";
        text += std::string((size_t)(INSTALL_READBYTES + c.at) - text.size(), '#') + c.tail;
        Parsed p = parse(text);
        ASSERT_TRUE(p.ok) << c.name << ": " << p.error;
        EXPECT_EQ(path(p, INSTALLKEY_SFX), c.sfx) << c.name;
        EXPECT_EQ(p.paths.unread[INSTALLKEY_SFX], c.unread) << c.name;
        EXPECT_EQ(p.paths.unread[INSTALLKEY_DATA], INSTALLUNREAD_NONE) << c.name;
    }
}

TEST(InstallParse, AZeroByteEndsTheText)
{
    std::string text = "DATAPATH: /data\n";
    text += '\0';
    text += "USERPATH: /user\n";
    Parsed p = parse(text);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(path(p, INSTALLKEY_USER), "");
}

// Cut a good file at every length and flip bytes of it: the parser never
// reads outside the text, and what it accepts always fits its buffers.
TEST(InstallParse, TruncatedAndCorruptedBytes)
{
    std::vector<int> order;
    for (int k = 0; k < INSTALL_KEYS; k++)
        order.push_back(k);
    std::string good = fullfile(order, "\r\n");
    // Accepted as soon as one character of the DATAPATH value is there.
    size_t valueat = good.find("DATAPATH: ") + 10;
    for (size_t n = 0; n <= good.size(); n++) {
        // A heap copy of exactly n bytes, so that a read past it is caught.
        std::vector<char> bytes(good.begin(), good.begin() + (long)n);
        INSTALLPATHSTRUCT paths{};
        int ok = INSTALL_ParseText(bytes.data(), bytes.size(), &paths, nullptr, 0);
        EXPECT_EQ(ok, n > valueat ? 1 : 0) << n;
        for (auto &p : paths.paths)
            EXPECT_LT(strnlen(p, INSTALL_PATHBYTES), (size_t)INSTALL_PATHBYTES);
    }
    std::mt19937 random(12345);
    for (int round = 0; round < 2000; round++) {
        std::vector<char> bytes(good.begin(), good.end());
        for (int flips = 0; flips < 8; flips++)
            bytes[random() % bytes.size()] = (char)random();
        INSTALLPATHSTRUCT paths{};
        char error[128];
        if (INSTALL_ParseText(bytes.data(), bytes.size(), &paths, error, sizeof error)) {
            EXPECT_NE(paths.paths[INSTALLKEY_DATA][0], 0);
        }
        for (auto &p : paths.paths)
            EXPECT_LT(strnlen(p, INSTALL_PATHBYTES), (size_t)INSTALL_PATHBYTES);
    }
}

class InstallFolder : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        installpaths = INSTALLPATHSTRUCT{};
        commentaryavailable = 0;
    }
    static void write(const std::string &text)
    {
        FILE *f = fopen("install.dat", "wb");
        ASSERT_NE(f, nullptr);
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
};

TEST_F(InstallFolder, MissingFileChangesNothing)
{
    strcpy(installpaths.paths[INSTALLKEY_USER], "kept");
    EXPECT_EQ(INSTALL_ReadFile(), 0);
    EXPECT_STREQ(INSTALL_Directory(INSTALLKEY_USER), "kept");
    EXPECT_EQ(commentaryavailable.load(), 0);
}

// What stands at the name and is no plain file is said as what it is and
// changes nothing, at once: a pipe would hold start-up for ever. (Its other
// end is held, so that a read that would wait fails here instead.)
TEST_F(InstallFolder, NoPlainFileIsNamedAndChangesNothing)
{
    strcpy(installpaths.paths[INSTALLKEY_USER], "kept");
    struct {
        const char *what, *said;
    } cases[] = {
        {"pipe", "INSTALL_ReadFile - FILE 'install.dat' IS A PIPE, NOT A FILE\n"},
        {"device", "INSTALL_ReadFile - FILE 'install.dat' IS A LINK TO A DEVICE, NOT A FILE\n"},
        {"folder", "INSTALL_ReadFile - FILE 'install.dat' IS A FOLDER\n"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("install.dat");
        int otherend = -1;
        if (strcmp(c.what, "pipe") == 0) {
            ASSERT_EQ(mkfifo("install.dat", 0600), 0);
            otherend = open("install.dat", O_RDWR | O_NONBLOCK);
            ASSERT_GE(otherend, 0);
        } else if (strcmp(c.what, "device") == 0) {
            std::filesystem::create_symlink("/dev/zero", "install.dat");
        } else {
            std::filesystem::create_directory("install.dat");
        }
        testing::internal::CaptureStderr();
        EXPECT_EQ(INSTALL_ReadFile(), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
        if (otherend >= 0)
            close(otherend);
        EXPECT_STREQ(INSTALL_Directory(INSTALLKEY_USER), "kept");
        EXPECT_EQ(commentaryavailable.load(), 0);
    }
}

TEST_F(InstallFolder, ReadsTheKitsFileAndSetsTheCommentaryFlag)
{
    ASSERT_TRUE(KIT_WriteInstall(folder, "/opt/bin"));
    ASSERT_EQ(INSTALL_ReadFile(), 1);
    EXPECT_EQ(commentaryavailable.load(), 1);
    for (int k = 0; k < INSTALL_KEYS; k++) {
        std::string expected = kitfolders[k].folder[0] ? folder + "/" + kitfolders[k].folder : "/opt/bin";
        EXPECT_EQ(INSTALL_Directory(k), expected) << installkeys[k];
    }
}

TEST_F(InstallFolder, AValueTooLongIsRefusedAndNothingIsKept)
{
    write("DATAPATH: /d\nPBYPPATH: " + std::string(200, 'p') + "\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(INSTALL_ReadFile(), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("PBYPPATH:"), std::string::npos) << said;
    EXPECT_STREQ(INSTALL_Directory(INSTALLKEY_DATA), "");
    EXPECT_EQ(commentaryavailable.load(), 0);
}

TEST_F(InstallFolder, PathBuilders)
{
    write("DATAPATH: C:\\GAME\\DATA\r\nINTROPATH: D:\\MOVIES\r\nSUPPORTPATH:\r\n");
    ASSERT_EQ(INSTALL_ReadFile(), 1);
    EXPECT_EQ(INSTALL_DataPath("zplayers.att"), "C:\\GAME\\DATA\\zplayers.att");
    EXPECT_EQ(INSTALL_IntroPath("intro.mad"), "D:\\MOVIES\\intro.mad");
    // An empty directory gives the bare name, inside the data folder, not
    // a name at the drive's root.
    EXPECT_EQ(INSTALL_SupportPath("legal.shp"), "legal.shp");
    // Each result is its own: an earlier one survives a later call.
    std::string first = INSTALL_DataPath("a");
    std::string second = INSTALL_IntroPath("b");
    EXPECT_EQ(first, "C:\\GAME\\DATA\\a");
    EXPECT_EQ(second, "D:\\MOVIES\\b");
}

TEST_F(InstallFolder, ABuiltPathOf256OrMoreIsRefusedNamingTheKey)
{
    std::string dir(195, 'd');
    write("DATAPATH: " + dir + "\n");
    ASSERT_EQ(INSTALL_ReadFile(), 1);
    std::string fits(255 - 196, 'n');
    EXPECT_EQ(INSTALL_DataPath(fits.c_str()).size(), 255u);
    testing::internal::CaptureStderr();
    EXPECT_EQ(INSTALL_DataPath((fits + "n").c_str()), "");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("DATAPATH:"), std::string::npos);
}

} // namespace

namespace {

// A key the 4096 bytes read do not hold is said as lying past them, or as
// not among them in a longer file; never as missing from the file.
TEST_F(InstallFolder, AKeyPastTheBytesReadIsSaidAsSuch)
{
    auto upto = [](std::string text, size_t edge) { return text + std::string(edge - text.size(), '#'); };
    std::vector<int> allbutfrontend;
    for (int k = 0; k < INSTALL_KEYS; k++)
        if (k != INSTALLKEY_FRONTEND)
            allbutfrontend.push_back(k);
    std::string kit = fullfile(allbutfrontend, "\n");
    struct Case {
        const char *name;
        std::string text;
        int read, keys;
        const char *said;
    };
    const Case cases[] = {
        {"data folder past the edge", upto("SOURCEPATH: /s\n", INSTALL_READBYTES) + "DATAPATH: /data\n", 0, 0,
         "INSTALL_ReadFile - FILE 'install.dat' HAS DATAPATH: ONLY PAST THE 4096 BYTES READ\n"},
        {"data folder cut by the edge", upto("SOURCEPATH: /s\n", INSTALL_READBYTES - 12) + "DATAPATH: /data\n", 0, 0,
         "INSTALL_ReadFile - FILE 'install.dat' HAS DATAPATH: ONLY PAST THE 4096 BYTES READ\n"},
        {"no data folder in a longer file", upto("SOURCEPATH: /s\n", INSTALL_READBYTES + 10), 0, 0,
         "INSTALL_ReadFile - FILE 'install.dat' HAS NO DATAPATH: IN THE 4096 BYTES READ\n"},
        {"no data folder", "SOURCEPATH: /s\n", 0, 0, "INSTALL_ReadFile - FILE 'install.dat' HAS NO DATAPATH:\n"},
        {"data folder ending at byte 4096", upto("SOURCEPATH: /s\n", INSTALL_READBYTES - 15) + "DATAPATH: /data\r\n",
         1, 0,
         "INSTALL_CheckKeys - FILE 'install.dat' HAS NO TARGETPATH: IN THE 4096 BYTES READ (16 FOLDERS THE GAME "
         "LOADS FROM MISSING)\n"},
        {"front-end folder past the edge", upto(kit, INSTALL_READBYTES) + "FRONTENDPATH: /fe\n", 1, 0,
         "INSTALL_CheckKeys - FILE 'install.dat' HAS FRONTENDPATH: ONLY PAST THE 4096 BYTES READ (1 FOLDERS THE "
         "GAME LOADS FROM MISSING)\n"},
        {"front-end folder ending at byte 4096", upto(kit, INSTALL_READBYTES - 17) + "FRONTENDPATH: /fe\n", 1, 1,
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        installpaths = INSTALLPATHSTRUCT{};
        write(c.text);
        testing::internal::CaptureStderr();
        int read = INSTALL_ReadFile();
        int keys = read ? INSTALL_CheckKeys() : 0;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(keys, c.keys);
    }
}

// A folder the program loads from that is not there is said with its key
// and the mend: a data set names the folders it was written in, so one
// moved elsewhere must be written again. Only a missing data folder ends
// the start; the folders the game makes itself are not said.
TEST_F(InstallFolder, AFolderThatIsNotThereIsSaidWithItsKey)
{
    const std::string kit = folder + "/kit", moved = folder + "/moved";
    const std::string mend = ": a data set names the folders it was written in, and one moved or copied must be "
                             "written again where it stands (lb99_datakit FOLDER)\n";
    struct Case {
        const char *name;
        std::function<void()> change;
        const char *start; // the folder the program starts in
        int ok;
        std::string said;
    };
    const Case cases[] = {
        {"the kit as written", [] {}, "kit", 1, ""},
        {"its save, replay and user folders removed",
         [&] {
             for (const char *made : {"save", "replay", "user"})
                 std::filesystem::remove_all(kit + "/" + made);
         },
         "kit", 1, ""},
        {"its sound folder removed", [&] { std::filesystem::remove_all(kit + "/sfx"); }, "kit", 1,
         "INSTALL_CheckFolders - FOLDER '" + kit + "/sfx' (SFXPATH: IN 'install.dat') IS MISSING" + mend},
        {"the kit moved", [&] { std::filesystem::rename(kit, moved); }, "moved", 0,
         "INSTALL_CheckFolders - FOLDER '" + kit + "/data' (DATAPATH: IN 'install.dat') IS MISSING, AND 12 MORE OF "
         "ITS FOLDERS" + mend},
        {"only the programs moved",
         [&] {
             std::ifstream in("install.dat", std::ios::binary);
             std::string note((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
             std::string from = "TARGETPATH: " + folder + "\r";
             note.replace(note.find(from), from.size(), "TARGETPATH: " + folder + "/bin\r");
             write(note);
         },
         "kit", 1,
         "INSTALL_CheckFolders - FOLDER '" + folder + "/bin' (TARGETPATH: IN 'install.dat') IS MISSING: the programs "
         "were moved since the data set was written, and the set names the folder they stood in: write the set "
         "again with the programs where they now stand (lb99_datakit FOLDER)\n"},
        // A relative folder is found from the data folder, as it is opened.
        {"a relative folder in the data folder",
         [&] {
             std::filesystem::create_directories(kit + "/d/fe");
             write("DATAPATH: d\nFRONTENDPATH: fe\n");
         },
         "kit", 1, ""},
        {"a relative folder beside the data folder",
         [&] {
             std::filesystem::create_directories(kit + "/d");
             std::filesystem::create_directories(kit + "/fe");
             write("DATAPATH: d\nFRONTENDPATH: fe\n");
         },
         "kit", 1, "INSTALL_CheckFolders - FOLDER 'd/fe' (FRONTENDPATH: IN 'install.dat') IS MISSING" + mend},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(kit);
        std::filesystem::remove_all(moved);
        ASSERT_TRUE(KIT_WriteInstall(kit, folder));
        ASSERT_EQ(chdir(kit.c_str()), 0);
        c.change();
        ASSERT_EQ(chdir((folder + "/" + c.start).c_str()), 0);
        installpaths = INSTALLPATHSTRUCT{};
        ASSERT_EQ(INSTALL_ReadFile(), 1);
        testing::internal::CaptureStderr();
        EXPECT_EQ(INSTALL_CheckFolders(), c.ok);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
        ASSERT_EQ(chdir(folder.c_str()), 0);
    }
}

} // namespace

namespace {

// The kit writes a folder only where the reader gives it back as written:
// every folder of what it writes is read back exactly, and what the reader
// would take otherwise is refused, naming why, before anything is made.
TEST_F(InstallFolder, TheKitWritesOnlyFoldersReadBackAsWritten)
{
    struct Case {
        const char *what;
        std::string root, bindir;
        const char *why; // "" written
    };
    const std::string bin = "/opt/bin";
    const Case cases[] = {
        {"inner blanks and tabs", "/my kit\there", bin, ""},
        {"a key's words without its colon", "/DATAPATH x:y", bin, ""},
        {"a key's text in lower case", "/datapath: x", bin, ""},
        {"signs and letters beyond ASCII", "/#%s:\xc3\xa9", bin, ""},
        {"a backslash", "/a\\b", bin, "a backslash as a folder separator"},
        {"a line feed", "/a\nb", bin, "a line end as the end of the folder"},
        {"a carriage return", "/a\rb", bin, "a line end as the end of the folder"},
        {"a key's text", "/x DATAPATH: y", bin, "DATAPATH: as its key"},
        {"the last key's text", "/PBYPPATH:", bin, "PBYPPATH: as its key"},
        {"a programs' folder ending in a blank", "/kit", bin + " ", "drops the blanks that end a folder"},
        {"a programs' folder ending in a tab", "/kit", bin + "\t", "drops the blanks that end a folder"},
        {"a programs' folder with a backslash", "/kit", "/opt\\bin", "a backslash as a folder separator"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string root = folder + c.root;
        testing::internal::CaptureStderr();
        int written = KIT_WriteInstall(root, c.bindir);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(written, c.why[0] == 0);
        if (!written) {
            EXPECT_NE(said.find(c.why), std::string::npos) << said;
            EXPECT_TRUE(std::filesystem::is_empty(folder));
            continue;
        }
        EXPECT_EQ(said, "");
        FILE *f = fopen((root + "/install.dat").c_str(), "rb");
        ASSERT_NE(f, nullptr);
        char text[INSTALL_READBYTES + 1];
        size_t length = fread(text, 1, sizeof text, f);
        fclose(f);
        Parsed p = parse(std::string(text, length));
        ASSERT_TRUE(p.ok) << p.error;
        for (int k = 0; k < INSTALL_KEYS; k++) {
            std::string expected = kitfolders[k].folder[0] ? root + "/" + kitfolders[k].folder : c.bindir;
            EXPECT_EQ(path(p, k), expected) << installkeys[k];
        }
        std::filesystem::remove_all(root);
    }
}

} // namespace

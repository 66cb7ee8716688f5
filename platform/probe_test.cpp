// Machine probes and the message-box sink.
#include <gtest/gtest.h>

#include <string>

#include "platform/msgbox.h"
#include "platform/probe.h"

namespace {

// Mount lines as /proc/self/mountinfo gives them: optional fields before
// the "-", blanks in a mount point written as \040.
const char *const MOUNTS = "21 1 0:20 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                           "22 21 0:21 / /media/cdrom ro,relatime shared:7 master:2 - iso9660 /dev/sr0 ro\n"
                           "23 22 0:22 / /media/cdrom/inner ro - udf /dev/sr1 ro\n"
                           "24 21 0:23 / /media/My\\040Disc ro - iso9660 /dev/sr2 ro\n"
                           "25 21 0:24 / /media/cd rw - vfat /dev/sdb1 rw\n"
                           "26 21 0:25 / /broken rw\n";

TEST(Probe, MountTypeOfAPath)
{
    struct Case {
        const char *path;
        const char *type;
    };
    const Case cases[] = {
        {"/", "ext4"},
        {"/home/player/loftball", "ext4"},
        {"/media/cdrom", "iso9660"},
        {"/media/cdrom/data/zplayers.att", "iso9660"},
        {"/media/cdrom/inner/x", "udf"},        // the deepest mount holds it
        {"/media/cdromx/data", "ext4"},         // a name that only starts alike
        {"/media/cd/data", "vfat"},
        {"/media/My Disc/data", "iso9660"},     // \040 is a blank
        {"/broken/data", "ext4"},               // a line without its type is skipped
        {"relative/path", ""},                  // no mount holds it
    };
    for (const Case &c : cases) {
        char type[16];
        EXPECT_STREQ(platmounttype(MOUNTS, c.path, type, sizeof type), c.type) << c.path;
    }
    char small[4];
    EXPECT_STREQ(platmounttype(MOUNTS, "/media/cdrom", small, sizeof small), "iso"); // cut to fit
    EXPECT_STREQ(platmounttype("", "/", small, sizeof small), "");
}

TEST(Probe, TheMachineItself)
{
    // What a Linux machine answers: room on the temporary folder, no CD
    // there, nothing for a folder that does not exist.
    EXPECT_GT(platfreedisk("/tmp"), 0u);
    EXPECT_EQ(platfreedisk("/no/such/folder"), 0u);
    EXPECT_EQ(platfreedisk(nullptr), 0u);
    EXPECT_EQ(platcdrom("/tmp"), 0);
    EXPECT_EQ(platcdrom("/no/such/folder"), 0);
    EXPECT_EQ(platcdrom(nullptr), 0);
    int bits = platcolourdepth();
    EXPECT_TRUE(bits == 0 || (bits >= 1 && bits <= 32)) << bits;
}

TEST(MessageBox, TheNullSinkRecordsTheBoxAndAnswers)
{
    struct Case {
        unsigned style;
        int answer; // scripted, 0 = the first button
        int result;
    };
    const Case cases[] = {
        {PLATBOX_OK | PLATBOX_ICONINFORMATION, 0, PLATBOX_IDOK},
        {PLATBOX_RETRYCANCEL | PLATBOX_SYSTEMMODAL, 0, PLATBOX_IDRETRY},
        {PLATBOX_RETRYCANCEL, PLATBOX_IDCANCEL, PLATBOX_IDCANCEL},
    };
    platmsgboxreset();
    int shown = 0;
    for (const Case &c : cases) {
        platboxrecord.answer = c.answer;
        testing::internal::CaptureStderr();
        EXPECT_EQ(platmsgbox("Caption", "one\ntwo", c.style), c.result);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Caption] one\ntwo\n");
        EXPECT_EQ(platboxrecord.count, ++shown);
        EXPECT_EQ(platboxrecord.caption, "Caption");
        EXPECT_EQ(platboxrecord.text, "one\ntwo");
        EXPECT_EQ(platboxrecord.style, c.style);
    }
    platmsgboxreset();
    EXPECT_EQ(platboxrecord.count, 0);
}

} // namespace

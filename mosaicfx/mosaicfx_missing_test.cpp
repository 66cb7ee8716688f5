// The driver beside a card library that lacks an entry the driver calls
// (this program's folder holds such a library): the driver refuses it and
// the program stays on its software path.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "lib/sys/driver.h"
#include "platform/dynlib.h"

TEST(MosaicMissingEntry, LeavesTheProgramOnTheSoftwarePath)
{
    unsetenv("VOODOO_IS");
    // The driver itself is one folder up; its card library is looked for
    // next to this program.
    std::string driver = platprogramfolder() + "../mosaicfx.dll";
    ASSERT_EQ(loaddriver(driver.c_str()), 1);
    const MOSAICABOUTSTRUCT *about = (const MOSAICABOUTSTRUCT *)mosaicdriver.MOSAIC_about();
    EXPECT_EQ(about->version, 103);
    EXPECT_EQ(about->boardkind, 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(mosaicdriver.MOSAIC_is(), 0);
    EXPECT_EQ(mosaicdriver.MOSAIC_init(), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("VOODOO_opendll - MISSING ENTRY grHints\n"), std::string::npos) << out;
    // Nothing was started: a restore has nothing to do.
    EXPECT_EQ(mosaicdriver.MOSAIC_restore(), 1);
    freedriver();
}

// lbharness unpack on files the data kit packed with every code, and its
// refusal of files that are not packed or are damaged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/cmn/filetest.h"
#include "tools/datakit/pack.h"
#include "tools/harness/harnesstest.h"

using HarnessUnpack = TempFolderTest;

static int unpackrun(std::vector<std::string> args, std::string &out)
{
    HARNESSRUN r = harnessrun(HARNESS_Unpack, std::move(args));
    out = r.out;
    return r.status;
}

TEST_F(HarnessUnpack, EveryCodeAndRefusals)
{
    KITBYTES data = patterned(300, 3);
    KITBYTES again = data;
    data.insert(data.end(), again.begin(), again.end()); // something to find
    std::string out;
    for (int code : {0x10, 0x11, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x46, 0x47, 0x4A, 0x4B}) {
        writebytes("packed.dat", KIT_Pack(code, data.data(), data.size()));
        ASSERT_EQ(unpackrun({"packed.dat"}, out), 0) << code;
        EXPECT_EQ(KITBYTES(out.begin(), out.end()), data) << code;
    }
    KITBYTES cut = KIT_Pack(0x10, data.data(), data.size());
    cut.resize(cut.size() - 1);
    writebytes("cut.dat", cut);
    writebytes("plain.dat", data);
    EXPECT_EQ(unpackrun({"cut.dat"}, out), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(unpackrun({"plain.dat"}, out), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(unpackrun({"missing.dat"}, out), 1);
    EXPECT_EQ(unpackrun({}, out), 2);
}

// The harness's pictures: a link planted at a picture's name is replaced
// by the new file, never written through.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/cmn/tempfolder.h"
#include "tools/harness/harness.h"

namespace {

using HarnessTga = TempFolderTest;

TEST_F(HarnessTga, ALinkAtThePicturesNameIsReplacedNeverWrittenThrough)
{
    std::ofstream("victim") << "not a picture";
    std::filesystem::create_symlink(folder + "/victim", "shot.tga");
    ASSERT_TRUE(HARNESS_WriteTga("shot.tga", 2, 1, {1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("shot.tga")));
    std::ifstream shot("shot.tga", std::ios::binary), victim("victim");
    std::string bytes((std::istreambuf_iterator<char>(shot)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 18u + 6);
    EXPECT_EQ(bytes[2], 2);         // uncompressed true colour
    EXPECT_EQ(bytes[12], 2);        // two pixels wide
    EXPECT_EQ(bytes.substr(18), std::string("\x01\x02\x03\x04\x05\x06"));
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(victim)), std::istreambuf_iterator<char>()), "not a picture");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("shot.tga.new")));
}

} // namespace

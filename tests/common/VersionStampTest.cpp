#include <gtest/gtest.h>
#include <string>

extern "C" const char kv_file_version_stamp[];

TEST(VersionStamp, CarriesTheProductVersion)
{
    EXPECT_EQ(std::string(kv_file_version_stamp), std::string("@(#)KOLVANTI-FILEVERSION ") + KV_VERSION_TEXT + "\n");
}

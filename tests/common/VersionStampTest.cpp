/*
 * Compares the version stamp linked into the program with the version that CMakeLists.txt
 * declares, so that the two cannot drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

extern "C" const char kv_file_version_stamp[];

namespace {

// The version written in the project's CMakeLists.txt ("project(Kolvanti
// VERSION a.b.c.d ...)"), read from the file itself.
std::string VersionInCMakeLists()
{
    std::ifstream in(KV_SOURCE_DIR "/CMakeLists.txt");
    std::stringstream text;
    text << in.rdbuf();
    // All four numeric parts are required; a version such as 1.2.3 does not match.
    static const std::regex re(R"(project\s*\(\s*Kolvanti\s+VERSION\s+([0-9]+\.[0-9]+\.[0-9]+\.[0-9]+))");
    std::smatch m;
    const std::string s = text.str();
    // No match gives an empty string, which the test rejects before comparing.
    return std::regex_search(s, m, re) ? m[1].str() : std::string();
}

} // namespace

TEST(VersionStamp, CarriesTheProductVersion)
{
    const std::string version = VersionInCMakeLists();
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(std::string(kv_file_version_stamp), "@(#)KOLVANTI-FILEVERSION " + version + "\n");
}

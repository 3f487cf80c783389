// Where a command-line host finds its asset pack when no --assets is given: beside the installed
// program first, so an install works wherever it is moved; the build's folder when run from a build.
#include "app/Launch.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace hh {
namespace {

constexpr const char* kNoFolder = "/no/such/folder/for/hidden-home";

TEST(DefaultAssets, TheInstalledPackThenTheBuildsFolderThenTheCurrentOne) {
    EXPECT_EQ(defaultAssetsDir(HH_ASSETS_DIR, HH_SOURCE_DIR), HH_ASSETS_DIR);
    EXPECT_EQ(defaultAssetsDir(kNoFolder, HH_SOURCE_DIR), HH_SOURCE_DIR);
    EXPECT_EQ(defaultAssetsDir("", HH_SOURCE_DIR), HH_SOURCE_DIR);
    EXPECT_EQ(defaultAssetsDir(kNoFolder, kNoFolder), "assets");
    EXPECT_EQ(defaultAssetsDir("", ""), "assets");
}

TEST(DefaultAssets, BesideProgramStartsFromTheProgramsOwnFolder) {
    const std::filesystem::path self = besideProgram("hh_tests");
    ASSERT_TRUE(std::filesystem::is_regular_file(self)) << self;
    EXPECT_EQ(besideProgram("../share/hidden-home"),
              (self.parent_path().parent_path() / "share" / "hidden-home").string());
}

}  // namespace
}  // namespace hh

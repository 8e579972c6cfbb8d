/*
 * Tests a typed store whose values reach the disk without a separate save step. Ints, bools and
 * enums go in through one save call, and load takes a fallback that also sets the type expected.
 * The fallback is returned when the key is absent, when the stored value is of another kind, or
 * when the file could not be used.
 */
#include "platform/base/SavePackage.h"

#include <gtest/gtest.h>

#include "base/TempFolder.h"
#include "platform/base/Log.h"

namespace {

using platform::LogCapture;
using platform::SavePackage;

enum class Mode { PuzzleMode = 0, SimpleMode = 1 };

class SavePackageTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder.path() / "savepackage.json"; }
    TempFolder folder;
};

TEST_F(SavePackageTest, EveryKindOfValueIsOnTheDiskAsSoonAsItIsSaved) {
    {
        // Nothing here asks for a flush; a second package on the same path must find all four
        // values.
        SavePackage package(file());
        package.save("Theme", 4);
        package.save("Sound", false);
        package.save("MoveTips", true);
        package.save("GameType", Mode::SimpleMode);
    }
    SavePackage reread(file());
    EXPECT_TRUE(reread.exists("Theme"));
    EXPECT_FALSE(reread.exists("GameIsRated"));
    // Each fallback differs from the value saved, so a lost value cannot pass for a stored one.
    EXPECT_EQ(reread.load("Theme", 1), 4);
    EXPECT_FALSE(reread.load("Sound", true));
    EXPECT_TRUE(reread.load("MoveTips", false));
    EXPECT_EQ(reread.load("GameType", Mode::PuzzleMode), Mode::SimpleMode);
    EXPECT_TRUE(reread.load("GameIsRated", true));
}

TEST_F(SavePackageTest, AValueOfAnotherKindGivesTheFallbackWithAWarning) {
    SavePackage package(file());
    package.save("Sound", true);
    package.save("Theme", 3);
    LogCapture log;
    // Kinds are not converted: a stored true is not read as 1 or as an enum, nor 3 as true. Each
    // mismatch logs once.
    EXPECT_EQ(package.load("Sound", 9), 9);
    EXPECT_FALSE(package.load("Theme", false));
    EXPECT_EQ(package.load("Sound", Mode::PuzzleMode), Mode::PuzzleMode);
    EXPECT_EQ(log.count(), 3);
}

// The file is well-formed JSON, but a text value is not a kind this store accepts, so the file as
// a whole is rejected.
TEST_F(SavePackageTest, AnUnreadableFileIsKeptAsideAndTheDefaultsApply) {
    const std::string broken =
        R"({"store": "save package", "version": 1, "values": {"Theme": "four"}})";
    folder.write("savepackage.json", broken);
    LogCapture log;
    SavePackage package(file());
    EXPECT_EQ(package.load("Theme", 4), 4);
    EXPECT_EQ(log.count(), 1);
    package.save("Theme", 2);

    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        if (!entry.path().filename().string().starts_with("savepackage.json.unreadable-")) continue;
        ++aside;
        EXPECT_EQ(TempFolder::read(entry.path()), broken);
    }
    EXPECT_EQ(aside, 1);
    EXPECT_EQ(SavePackage(file()).load("Theme", 0), 2);
}

}  // namespace

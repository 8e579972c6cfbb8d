/*
 * Checks how text resources are looked up below a root folder by path without extension, one at a
 * time or a whole folder at once. The fixture builds a small tree on disk, and each test asks the
 * one loader for paths in it. A missing resource gives an empty result, while a path that leads
 * out of the root is refused with a warning as well.
 */
#include "platform/base/ResourceLoader.h"

#include <gtest/gtest.h>

#include "base/TempFolder.h"
#include "platform/base/Log.h"

namespace {

using platform::LogCapture;
using platform::ResourceLoader;

class ResourceLoaderTest : public ::testing::Test {
protected:
    // secret.txt lies one level above the loader's root, as the target for the escape attempts.
    // This body runs after both members are built, so the loader exists before any of these files.
    ResourceLoaderTest() {
        root.write("resources/LocalizationConfig.json", R"({"Default": "English"})");
        root.write("resources/PuzzleLevels/3.txt", "8/8/8/8/8/8/8/K1k5 w - - 0 1");
        root.write("resources/PuzzleLevels/10.txt", "ten");
        root.write("resources/PuzzleLevels/notes.md", "not a text resource");
        root.write("resources/Localization/English/UI.json", "{}");
        root.write("resources/Localization/English/Game/Board.json", "{\"b\": \"1\"}");
        root.write("resources/Localization/English/Credits.txt", "credits");
        root.write("secret.txt", "outside");
    }

    TempFolder root;
    // Must stay below root, since members are built in order of declaration and this one uses
    // root.path().
    ResourceLoader loader{root.path() / "resources"};
};

TEST_F(ResourceLoaderTest, TextIsFoundByItsPathWithoutExtension) {
    EXPECT_EQ(loader.loadText("PuzzleLevels/3"), "8/8/8/8/8/8/8/K1k5 w - - 0 1");
    EXPECT_EQ(loader.loadText("LocalizationConfig"), R"({"Default": "English"})");
    EXPECT_EQ(loader.loadText("Localization/English/Game/Board"), "{\"b\": \"1\"}");
    EXPECT_EQ(loader.loadText("PuzzleLevels/4"), std::nullopt);
    // The file exists, but .md is not an extension that text lookup tries.
    EXPECT_EQ(loader.loadText("PuzzleLevels/notes"), std::nullopt);
    EXPECT_EQ(loader.loadText(""), std::nullopt);
}

TEST_F(ResourceLoaderTest, AFolderListsEveryTextBelowItInPathOrder) {
    std::vector<platform::TextResource> texts = loader.loadTexts("Localization/English/");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].path, "Localization/English/Credits");
    EXPECT_EQ(texts[0].text, "credits");
    EXPECT_EQ(texts[1].path, "Localization/English/Game/Board");
    EXPECT_EQ(texts[1].name, "Board");
    EXPECT_EQ(texts[2].name, "UI");

    std::vector<platform::TextResource> levels = loader.loadTexts("PuzzleLevels");
    ASSERT_EQ(levels.size(), 2u);
    // Path order compares characters, not numbers: '1' sorts before '3', so "10" comes first.
    EXPECT_EQ(levels[0].name, "10");
    EXPECT_EQ(levels[1].name, "3");
    EXPECT_TRUE(loader.loadTexts("Localization/Klingon").empty());

    // Unlike the text calls, this takes the extensions wanted and returns paths relative to the
    // root with the extension kept.
    std::vector<std::filesystem::path> files = loader.listFiles("PuzzleLevels", {".md"});
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].generic_string(), "PuzzleLevels/notes.md");
}

TEST_F(ResourceLoaderTest, PathsThatLeaveTheRootAreRefusedWithALogLine) {
    // Two ways out that contain no "..": a folder link to the root's parent, which makes
    // "link/secret" lead to secret.txt, and a file link posing as a puzzle level.
    std::filesystem::create_directory_symlink(root.path(), root.path() / "resources" / "link");
    std::filesystem::create_symlink(root.path() / "secret.txt",
                                    root.path() / "resources" / "PuzzleLevels" / "99.txt");
    const std::string absolute = (root.path() / "secret").string();
    for (const std::string path : {"../secret", "PuzzleLevels/../../secret", absolute.c_str(),
                                   "link/secret", "PuzzleLevels/99"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(loader.loadText(path), std::nullopt);
        EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "refused"));
    }
    LogCapture log;
    EXPECT_TRUE(loader.loadTexts("..").empty());
    // The linked 99.txt is left out of the listing, while the two real levels still load.
    EXPECT_EQ(loader.loadTexts("PuzzleLevels").size(), 2u);
    EXPECT_TRUE(log.contains("refused"));
}

}  // namespace

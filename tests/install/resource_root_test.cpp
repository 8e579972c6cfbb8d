#include <gtest/gtest.h>

#include "../base/TempFolder.h"
#include "platform/base/ResourceRoot.h"

namespace fs = std::filesystem;

// Which folder a program in prefix/bin reads, by what exists around it.
TEST(ResourceRoot, BesideTheProgramFirstThenTheInstalledShareFolder) {
    struct Case {
        bool beside, installed;
        const char* expected;
    };
    const Case cases[] = {
        {true, true, "bin/resources"},
        {false, true, "share/chess"},
        {false, false, "bin/resources"},  // named by the warnings about what is missing
    };
    for (const Case& c : cases) {
        TempFolder prefix;
        fs::create_directories(prefix.path() / "bin");
        if (c.beside) fs::create_directories(prefix.path() / "bin/resources");
        if (c.installed) fs::create_directories(prefix.path() / "share/chess");
        EXPECT_EQ(platform::resourceRootFor(prefix.path() / "bin"), prefix.path() / c.expected)
            << c.beside << c.installed;
    }
}

// A relative CHESS_RESOURCES is taken from the working folder once: joining a name to the root
// and resolving that again must not prefix the folder twice.
TEST(ResourceRoot, ARelativeSettingBecomesAnAbsoluteRoot) {
    TempFolder work;
    fs::create_directories(work.path() / "resources");
    const fs::path before = fs::current_path();
    fs::current_path(work.path());
    setenv("CHESS_RESOURCES", "resources", 1);
    const fs::path root = platform::resourceRoot();
    unsetenv("CHESS_RESOURCES");
    fs::current_path(before);
    EXPECT_TRUE(root.is_absolute()) << root;
    EXPECT_EQ(fs::weakly_canonical(root), fs::weakly_canonical(work.path() / "resources"));
}

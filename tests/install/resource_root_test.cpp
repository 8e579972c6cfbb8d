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

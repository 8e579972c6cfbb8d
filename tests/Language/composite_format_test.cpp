/*
 * Checks the filling of numbered placeholders from a list of arguments, where one malformed or
 * unmatched placeholder makes the whole result empty instead of partly filled.
 */
#include "Language/CompositeFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(CompositeFormat, FillsNumberedPlaceholdersAndRefusesBrokenOnes) {
    const std::vector<std::string> args = {"3", "One Move"};
    // Doubled braces give literal ones. With two arguments the highest valid index is 1, so {2} is
    // refused, as is a number too long for an integer.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"Lvl.{0} {1}", "Lvl.3 One Move"},
        {"{1} before {0}, {0} again", "One Move before 3, 3 again"},
        {"{{0}} is literal", "{0} is literal"},
        {"no placeholders", "no placeholders"},
        {"{2}", std::nullopt},
        {"{0", std::nullopt},
        {"{}", std::nullopt},
        {"{a}", std::nullopt},
        {"lone } brace", std::nullopt},
        {"{99999999999999999999}", std::nullopt},
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(FormatComposite(format, args), expected) << format;
}

}  // namespace

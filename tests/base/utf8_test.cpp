/*
 * Checks strict UTF-8 handling: which byte sequences are accepted, and that decoding to code
 * points and encoding again gives the same bytes.
 */
#include "platform/base/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, DecodesWhatIsWellFormedAndRejectsTheRest) {
    // The rejected rows cover distinct rules. For example, C0 AF would decode to 2F, the slash,
    // which has to be written in one byte, and ED A0 80 would give U+D800, a surrogate.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"plain ASCII", true},
        {"\xc3\xa9\xe2\x99\x94\xf0\x9f\x98\x80", true},  // é ♔ 😀
        {"\xf4\x8f\xbf\xbf", true},                      // U+10FFFF
        {"\xc0\xaf", false},                             // overlong '/'
        {"\xe0\x80\xaf", false},                         // overlong, three bytes
        {"\xed\xa0\x80", false},                         // a surrogate
        {"\xf4\x90\x80\x80", false},                     // above U+10FFFF
        {"\xe2\x99", false},                             // cut short
        {"\x80", false},                                 // a lone continuation byte
        {"\xc3\x28", false},                             // a bad continuation byte
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(platform::isValidUtf8(text), valid) << text;
}

TEST(Utf8, EncodingReversesDecoding) {
    // One character of each length, so ten bytes (1 + 2 + 3 + 4) become four code points.
    const std::string text = "a\xc3\xa9\xe2\x99\x94\xf0\x9f\x98\x80";
    std::optional<std::u32string> decoded = platform::decodeUtf8(text);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, (std::u32string{U'a', U'\u00e9', U'\u2654', U'\U0001F600'}));
    EXPECT_EQ(platform::encodeUtf8(*decoded), text);
}

}  // namespace

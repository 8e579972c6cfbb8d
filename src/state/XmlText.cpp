/*
 * Turns single values into the text of an XML element and back. The numeric readers share one
 * pattern: trim, parse, and insist that the whole text was used, with fail throwing an error that
 * names the element. They assign the result last, so a throw leaves the caller's variable as it
 * was. Strings go another way: Format throws on text that XML cannot hold, while Parse repairs it,
 * and both rest on the same allowedInXml test.
 */
#include "state/XmlText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/base/Log.h"
#include "platform/base/Utf8.h"

namespace xmltext {
namespace {

// Strips the four XML white space characters and returns a view into the caller's text, not a
// copy. For " 42\n" first is 1 and the last kept index is 2, giving length 2.
std::string_view trim(std::string_view text) {
    const char* spaces = " \t\r\n";
    size_t first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

// Quotes the text as stored, before trimming. Being noreturn, it lets callers go straight on to
// their assignment without a return of their own.
[[noreturn]] void fail(std::string_view text, const char* element, const char* what) {
    throw XmlValueError("<" + std::string(element) + "> holds \"" + std::string(text) +
                        "\", which is not " + what);
}

template <class Integer>
void parseInteger(std::string_view text, const char* element, Integer& out, const char* what) {
    std::string_view digits = trim(text);
    // from_chars accepts a leading minus but not a plus.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    Integer value{};
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Refuses empty text, values out of range and trailing characters. "2147483648" fails here for
    // a 32-bit int but passes for int64_t, and "12a" stops at the a.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        fail(text, element, what);
    out = value;
}

// The XML 1.0 character set: of the control characters below 0x20 tab, line feed and carriage
// return pass, while surrogates, 0xFFFE and 0xFFFF do not. Values above 0x10FFFF are not tested
// here.
bool allowedInXml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || c >= 0x10000;
}

}  // namespace

std::string Format(int value) {
    return std::to_string(value);
}

std::string Format(int64_t value) {
    return std::to_string(value);
}

std::string Format(bool value) {
    return value ? "true" : "false";
}

std::string Format(float value) {
    // Handled before to_chars, which would write "nan" and "inf" instead of the XML Schema
    // spellings that Parse looks for.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char text[32];
    // The shortest form of a float, such as "-1.1754944e-38", fits well within 32 characters, so
    // ec is not examined.
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
}

std::string Format(char value) {
    // Going through unsigned char keeps the code from being negative where char is signed.
    return std::to_string(static_cast<unsigned char>(value));
}

std::string Format(DateTime value) {
    return FormatXmlDateTime(value);
}

std::string Format(const std::string& value) {
    // Decoded for checking alone; the original bytes are what is returned.
    std::optional<std::u32string> characters = platform::decodeUtf8(value);
    if (!characters) throw XmlValueError("a text is not UTF-8");
    for (char32_t c : *characters)
        if (!allowedInXml(c))
            throw XmlValueError("a text holds the character U+" + std::to_string(c) +
                                ", which XML cannot carry");
    return value;
}

void Parse(std::string_view text, const char* element, int& out) {
    parseInteger(text, element, out, "an int");
}

void Parse(std::string_view text, const char* element, int64_t& out) {
    parseInteger(text, element, out, "a long");
}

void Parse(std::string_view text, const char* element, bool& out) {
    std::string_view word = trim(text);
    // The match is case-sensitive, so "True" is refused.
    if (word == "true" || word == "1") {
        out = true;
    } else if (word == "false" || word == "0") {
        out = false;
    } else {
        fail(text, element, "a bool");
    }
}

void Parse(std::string_view text, const char* element, float& out) {
    std::string_view number = trim(text);
    if (number == "INF") {
        out = std::numeric_limits<float>::infinity();
    } else if (number == "-INF") {
        out = -std::numeric_limits<float>::infinity();
    } else if (number == "NaN") {
        out = std::numeric_limits<float>::quiet_NaN();
    } else {
        if (number.starts_with('+')) number.remove_prefix(1);
        float value = 0;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value,
                                         std::chars_format::general);
        // A number beyond the range of float, such as "1e50", also ends here instead of becoming
        // infinity.
        if (number.empty() || ec != std::errc() || end != number.data() + number.size())
            fail(text, element, "a float");
        out = value;
    }
}

void Parse(std::string_view text, const char* element, char& out) {
    int code = 0;
    parseInteger(text, element, code, "a character code");
    // Codes up to 127 fit in char whether it is signed or not, so the cast keeps the value.
    if (code < 0 || code > 127) fail(text, element, "a character code");
    out = static_cast<char>(code);
}

void Parse(std::string_view text, const char* element, DateTime& out) {
    // Passed on untrimmed, so surrounding white space is left to ParseXmlDateTime.
    std::optional<DateTime> value = ParseXmlDateTime(text);
    if (!value) fail(text, element, "a dateTime");
    out = *value;
}

void Parse(std::string_view text, const char* element, std::string& out) {
    // Not trimmed: in a string, white space is part of the value.
    out = std::string(text);
    if (Writable(out)) return;
    // Read as it is, the text would make every later save of the record fail.
    out = Repaired(out);
    platform::Log::warning("<" + std::string(element) +
                           "> holds characters that cannot be stored; they are replaced by U+FFFD");
}

bool Writable(std::string_view text) {
    std::optional<std::u32string> characters = platform::decodeUtf8(text);
    // An empty text passes, since all_of holds for no characters.
    return characters && std::all_of(characters->begin(), characters->end(), allowedInXml);
}

std::string Repaired(std::string_view text) {
    std::u32string characters;
    // The step is set in the body, because it depends on how many bytes the character took.
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const size_t length = platform::decodeUtf8Char(text, i, c);
        // U+FFFD is itself an allowed character, so the repaired text passes Writable.
        characters.push_back(length > 0 && allowedInXml(c) ? c : U'\uFFFD');
        // A malformed byte has length 0; moving on by at least one byte keeps the loop from
        // standing still.
        i += std::max<size_t>(length, 1);
    }
    return platform::encodeUtf8(characters);
}

}  // namespace xmltext

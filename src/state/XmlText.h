#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "state/DateTime.h"

// The text forms of single values in the stored records' XML. The readers throw XmlValueError
// naming the element; surrounding white space is accepted except for strings.
struct XmlValueError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace xmltext {

std::string Format(int value);
std::string Format(int64_t value);
std::string Format(bool value);
// The shortest text that reads back to the same float: 300, 287.48, INF, NaN.
std::string Format(float value);
// A character as its decimal code: 'q' is 113, none is 0.
std::string Format(char value);
std::string Format(DateTime value);
// Throws when the text is not UTF-8 or holds a character that XML 1.0 cannot carry.
std::string Format(const std::string& value);

void Parse(std::string_view text, const char* element, int& out);
void Parse(std::string_view text, const char* element, int64_t& out);
void Parse(std::string_view text, const char* element, bool& out);
void Parse(std::string_view text, const char* element, float& out);
void Parse(std::string_view text, const char* element, char& out);
void Parse(std::string_view text, const char* element, DateTime& out);
// A text that Format would refuse is repaired as it is read (logged), so the record it is in can
// always be written again.
void Parse(std::string_view text, const char* element, std::string& out);

// Whether Format accepts the text.
bool Writable(std::string_view text);
// Every byte that starts no well-formed character, and every character XML cannot carry, as
// U+FFFD.
std::string Repaired(std::string_view text);

}  // namespace xmltext

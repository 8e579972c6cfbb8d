#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
std::optional<std::u32string> decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view codePoints);
// The length of the well-formed sequence at text[at], with its code point in cp; 0 when none.
size_t decodeUtf8Char(std::string_view text, size_t at, char32_t& cp);
// The text with every byte that starts no well-formed sequence written as \xNN.
std::string escapeInvalidUtf8(std::string_view text);
inline bool isValidUtf8(std::string_view text) {
    return decodeUtf8(text).has_value();
}

}  // namespace platform

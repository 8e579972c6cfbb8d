#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
std::optional<std::u32string> decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view codePoints);
inline bool isValidUtf8(std::string_view text) {
    return decodeUtf8(text).has_value();
}

}  // namespace platform

/*
 * Converts between UTF-8 bytes and code points. Both decoding a whole text and escaping its bad
 * bytes step through it with decodeOne(), so they agree on what is well formed. They differ on
 * failure: decodeUtf8() gives up the whole text, while escapeInvalidUtf8() writes out the bad byte
 * and goes on.
 */
#include "platform/base/Utf8.h"

namespace platform {

namespace {

// The length of the well-formed sequence at text[i], with its code point; 0 when there is none.
size_t decodeOne(std::string_view text, size_t i, char32_t& cp) {
    auto lead = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    // The smallest code point that needs this length; anything below it is an overlong form. C0 80
    // would decode to 0, under the minimum 0x80, and is refused.
    char32_t minimum = 0;
    if (lead < 0x80) {
        cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // The sequence is cut off by the end of the text.
    if (i + extra >= text.size()) return 0;
    for (size_t k = 1; k <= extra; ++k) {
        auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: E2 82 AC starts as 0x02, becomes 0x82 and ends as
        // 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return extra + 1;
}

}  // namespace

// The caller must keep at below text.size(), and may use cp only when the result is not 0.
size_t decodeUtf8Char(std::string_view text, size_t at, char32_t& cp) {
    return decodeOne(text, at, cp);
}

std::optional<std::u32string> decodeUtf8(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so this is always enough room.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const size_t length = decodeOne(text, i, cp);
        if (length == 0) return std::nullopt;
        out.push_back(cp);
        i += length;
    }
    return out;
}

std::string escapeInvalidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const size_t length = decodeOne(text, i, cp);
        if (length > 0) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        static constexpr char kHex[] = "0123456789abcdef";
        // Steps over one byte only, so a good sequence right behind a bad byte is kept: the bytes
        // 61 FF 62 become a\xffb.
        const auto byte = static_cast<unsigned char>(text[i++]);
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
    return out;
}

std::string encodeUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) {
        // The ranges mirror the minimums in decodeOne(), so the shortest form is written: U+00E9
        // gives C3 A9 and U+1F600 gives F0 9F 98 80.
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace platform

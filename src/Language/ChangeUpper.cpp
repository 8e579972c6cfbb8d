/*
 * Puts bound captions into capitals when the component starts. Each text is decoded from UTF-8,
 * mapped one code point at a time and encoded again. One character always gives one character, so
 * a letter without a single capital in the tables, such as the German sharp s, stays as it is.
 */
#include "Language/ChangeUpper.h"

#include "platform/base/Utf8.h"

namespace {

bool between(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last;
}

// Blocks where capital and small letters alternate; the small one follows its capital.
struct PairedBlock {
    char32_t first, last;
    bool oddIsSmall;
};
constexpr PairedBlock kPairedBlocks[] = {
    {0x0100, 0x012F, true}, {0x0132, 0x0137, true},  {0x0139, 0x0148, false},
    {0x014A, 0x0177, true}, {0x0179, 0x017E, false}, {0x01CD, 0x01DC, false},
    {0x0218, 0x021F, true}, {0x0460, 0x0481, true},  {0x048A, 0x04BF, true},
    {0x1E00, 0x1E95, true}, {0x1EA0, 0x1EFF, true},
};

char32_t upper(char32_t c) {
    if (between(c, U'a', U'z')) return c - 0x20;
    if (between(c, 0x00E0, 0x00FE) && c != 0x00F7) return c - 0x20;
    if (c == 0x00FF) return 0x0178;
    if (c == 0x0131) return U'I';
    if (c == 0x017F) return U'S';
    for (const PairedBlock& block : kPairedBlocks) {
        if (!between(c, block.first, block.last)) continue;
        // 0x0101 is odd in a block where odd is small, so it becomes 0x0100; 0x013A is even in a
        // block where even is small and becomes 0x0139.
        bool small = (c % 2 == 1) == block.oddIsSmall;
        return small ? c - 1 : c;
    }
    // Greek
    if (c == 0x03AC) return 0x0386;
    if (between(c, 0x03AD, 0x03AF)) return c - 0x25;
    // Final sigma shares the capital of 0x03C3, so it is caught before the range below shifts it
    // to 0x03A2.
    if (c == 0x03C2) return 0x03A3;
    if (between(c, 0x03B1, 0x03CB)) return c - 0x20;
    if (c == 0x03CC) return 0x038C;
    if (between(c, 0x03CD, 0x03CE)) return c - 0x3F;
    // Cyrillic
    if (between(c, 0x0430, 0x044F)) return c - 0x20;
    if (between(c, 0x0450, 0x045F)) return c - 0x50;
    if (between(c, 0xFF41, 0xFF5A)) return c - 0x20;
    return c;
}

}  // namespace

std::string ToUpperText(std::string_view text) {
    std::optional<std::u32string> characters = platform::decodeUtf8(text);
    // Text that is not valid UTF-8 comes back unchanged.
    if (!characters) return std::string(text);
    for (char32_t& c : *characters) c = upper(c);
    return platform::encodeUtf8(*characters);
}

void ChangeUpper::Start() {
    for (const TextBinding& caption : BtnName)
        if (caption) caption.set(ToUpperText(caption.get()));
}

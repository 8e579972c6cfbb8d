/*
 * Names squares and piece kinds as text and draws tables of Zobrist keys. GetAlge takes a 0x88
 * board index, while the one-argument GetGrid takes a UI index, so the two are not
 * interchangeable.
 */
#include "rules/Helper.h"

#include <random>
#include <unordered_set>

#include "platform/base/Log.h"

namespace {
constexpr const char* kFiles = "abcdefgh";
}

std::string Helper::GetAlge(int32_t index) {
    return IntToABC(Column(index)) + std::to_string(Row(index) + 1);
}

char Helper::IntToABC(int32_t num) {
    if (num < 0 || num > 7) {
        platform::Log::warning("IntToABC: no file for " + std::to_string(num));
        return '?';
    }
    return kFiles[num];
}

std::string Helper::GetGrid(int32_t column, int32_t row) {
    return IntToABC(column) + std::to_string(row + 1);
}

std::string Helper::GetGrid(int32_t index) {
    // The file comes first here: 35 is file 4 and row 3, giving "e4".
    return GetGrid(index / 8, index % 8);
}

char Helper::GetAbbr(PieceType type) {
    switch (type) {
        case PieceType::Pawn:
            return 'P';
        case PieceType::Knight:
            return 'N';
        case PieceType::Bishop:
            return 'B';
        case PieceType::Rook:
            return 'R';
        case PieceType::Queen:
            return 'Q';
        case PieceType::King:
            return 'K';
    }
    return '?';
}

std::vector<int64_t> Helper::GenerateHash(int count) {
    // Seeded once on the first call; later calls continue the same sequence.
    static std::mt19937_64 engine{std::random_device{}()};
    std::uniform_int_distribution<int64_t> dist(-2147483647, 2147483646);
    std::vector<int64_t> values;
    // A negative count would turn into a huge size, so it reserves nothing and yields an empty
    // list.
    values.reserve(count > 0 ? count : 0);
    for (int i = 0; i < count; ++i) values.push_back(dist(engine));
    return values;
}

std::optional<std::string> Helper::GetRandomZobrist() {
    const std::vector<int64_t> values = GenerateHash(789);
    std::unordered_set<int64_t> seen;
    for (int64_t value : values) {
        // A zero key would leave a hash unchanged, and two equal keys would cancel out under XOR.
        if (value == 0 || !seen.insert(value).second) {
            platform::Log::warning("Not good");
            return std::nullopt;
        }
    }
    std::string text;
    for (size_t slot = 0; slot < values.size(); ++slot) {
        text += std::to_string(values[slot]) + ",";
        // Gives twelve lines of 64 values, then one of 1, one of 4, and the last 16 without a line
        // break.
        if ((slot + 1) % 64 == 0 || slot == 768 || slot == 772) text += "\r\n";
    }
    platform::Log::info(text);
    return text;
}

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "platform/base/Log.h"
#include "rules/ChessMng.h"
#include "rules/HashCountTable.h"

namespace {

// Random adds and removals, with hashes that crowd few home slots, against a standard map:
// catches broken probe chains after removals and lost entries when the table grows.
TEST(HashCountTableTest, AgreesWithAMapThroughGrowthAndRemovals) {
    HashCountTable table(8);
    std::map<int64_t, int32_t> reference;
    std::mt19937_64 random(11);
    std::vector<int64_t> pool;
    for (int i = 0; i < 400; ++i) pool.push_back(static_cast<int64_t>(random() % 100000) - 50000);
    for (int step = 0; step < 20000; ++step) {
        const int64_t hash = pool[random() % (step < 10000 ? pool.size() : 40)];
        if (random() % 3 != 0 || reference.count(hash) == 0) {
            table.add(hash);
            ++reference[hash];
        } else {
            ASSERT_TRUE(table.decrease(hash));
            if (--reference[hash] == 0) reference.erase(hash);
        }
        ASSERT_EQ(table.size(), reference.size());
        if (step % 97 == 0) {
            for (const auto& [key, count] : reference) ASSERT_EQ(table.get(key), count) << key;
            std::map<int64_t, int32_t> seen(table.begin(), table.end());
            ASSERT_EQ(seen, reference);
        }
    }
    EXPECT_FALSE(table.decrease(123456789));
    EXPECT_EQ(table.count(123456789), 0u);
    EXPECT_TRUE(table.find(123456789) == table.end());
}

// The make/undo pattern: adds and removals newest first, lines deeper than the stack of recent
// hashes, now and then the removal of an older hash, lookups in between. Every count, the size
// and a walk must agree with a map at any point.
TEST(HashCountTableTest, RecentHashesCountAsStoredOnes) {
    HashCountTable table(8);
    std::map<int64_t, int32_t> reference;
    std::vector<int64_t> line;  // the hashes added and not yet removed, newest last
    std::mt19937_64 random(5);
    const auto check = [&](int64_t hash) {
        const auto found = reference.find(hash);
        ASSERT_EQ(table.get(hash), found == reference.end() ? 0 : found->second) << hash;
    };
    for (int step = 0; step < 20000; ++step) {
        const int64_t hash = static_cast<int64_t>(random() % 60) - 30;
        const unsigned choice = random() % 16;
        // Lines drift between shallow and deeper than the stack of recent hashes.
        const size_t depth = (step / 500) % 2 == 0 ? 12 : 90;
        if (line.empty() || (choice < 8 && line.size() < depth)) {
            table.add(hash);
            ++reference[hash];
            line.push_back(hash);
        } else if (choice < 15) {
            ASSERT_TRUE(table.decrease(line.back()));
            if (--reference[line.back()] == 0) reference.erase(line.back());
            line.pop_back();
        } else {
            const size_t older = random() % line.size();
            ASSERT_TRUE(table.decrease(line[older]));
            if (--reference[line[older]] == 0) reference.erase(line[older]);
            line.erase(line.begin() + static_cast<std::ptrdiff_t>(older));
        }
        check(hash);
        if (!line.empty()) check(line.back());
        ASSERT_EQ(table.empty(), reference.empty());
        if (step % 101 == 0) {
            ASSERT_EQ(table.size(), reference.size());
            std::map<int64_t, int32_t> seen(table.begin(), table.end());
            ASSERT_EQ(seen, reference);
        }
    }
}

TEST(HashCountTableTest, TextFormRoundTrips) {
    ChessMng chess;
    EXPECT_EQ(chess.GetHashDicttoString(), "");
    chess.AddHistoryHash(-5);
    chess.AddHistoryHash(-5);
    chess.AddHistoryHash(9007199254740993);
    // Entries come in table order, which the reader does not depend on.
    const std::string text = chess.GetHashDicttoString();
    EXPECT_TRUE(text == "-5|2_9007199254740993|1" || text == "9007199254740993|1_-5|2") << text;

    ChessMng copy;
    copy.LoadHashDictfromString("");
    EXPECT_TRUE(copy.historyHash.empty());
    copy.LoadHashDictfromString(chess.GetHashDicttoString());
    EXPECT_EQ(copy.historyHash.get(-5), 2);
    EXPECT_EQ(copy.historyHash.get(9007199254740993), 1);
    EXPECT_EQ(copy.historyHash.size(), 2u);
}

TEST(HashCountTableTest, MalformedTextAddsNothing) {
    const char* texts[] = {"12|x",  "12",  "12|3_", "|3",      "12|0",
                           "12|-1", "a|1", "1|2|3", "5|1__6|1"};
    for (const char* text : texts) {
        ChessMng chess;
        chess.AddHistoryHash(77);
        platform::LogCapture log;
        chess.LoadHashDictfromString(text);
        EXPECT_EQ(log.count(), 1) << text;
        EXPECT_EQ(chess.GetHashDicttoString(), "77|1") << text;
    }
}

}  // namespace

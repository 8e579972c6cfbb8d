#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Counts per position hash. Entries are kept dense in insertion order (a removal moves the last
// entry into the hole) behind an open-addressing index, so the make/unmake pairs of the search,
// which add and then remove the newest entry, never allocate once the capacity is reserved.
class HashCountTable {
public:
    using Entry = std::pair<int64_t, int32_t>;  // hash, count
    using const_iterator = std::vector<Entry>::const_iterator;

    explicit HashCountTable(int reserveEntries = 1024);

    // Count + 1; a new entry starts at 1.
    void add(int64_t hash) { addCount(hash, 1); }
    // Count - 1, dropping the entry at 0. False when the hash has no entry.
    bool decrease(int64_t hash) {
        const size_t slot = probe(hash);
        if (index_[slot] == kEmpty) return false;
        if (--entries_[index_[slot]].second == 0) eraseSlot(slot);
        return true;
    }
    // Count + n for a positive n.
    void addCount(int64_t hash, int32_t n) {
        const size_t slot = probe(hash);
        if (index_[slot] != kEmpty) {
            entries_[index_[slot]].second += n;
        } else {
            insert(slot, hash, n);
        }
    }

    const_iterator find(int64_t hash) const;
    // 1 when the hash has an entry, like the standard maps.
    size_t count(int64_t hash) const { return find(hash) != end() ? 1 : 0; }
    bool contains(int64_t hash) const { return count(hash) != 0; }
    // The count itself, 0 when absent.
    int32_t get(int64_t hash) const;
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear();

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    static constexpr int32_t kEmpty = -1;

    size_t home(int64_t hash) const {
        return static_cast<size_t>((static_cast<uint64_t>(hash) * 0x9E3779B97F4A7C15ULL) >> shift_);
    }
    // Index slot holding the hash, or the empty slot where it would go.
    size_t probe(int64_t hash) const {
        const size_t mask = index_.size() - 1;
        size_t slot = home(hash);
        while (index_[slot] != kEmpty && entries_[index_[slot]].first != hash) {
            slot = (slot + 1) & mask;
        }
        return slot;
    }
    void insert(size_t slot, int64_t hash, int32_t n) {
        if ((entries_.size() + 1) * 2 > index_.size()) {
            rebuild(index_.size() * 2);
            slot = probe(hash);
        }
        index_[slot] = static_cast<int32_t>(entries_.size());
        entries_.emplace_back(hash, n);
    }
    void eraseSlot(size_t slot) {
        const int32_t position = index_[slot];
        // Backward-shift deletion keeps every probe chain unbroken without tombstones.
        const size_t mask = index_.size() - 1;
        size_t hole = slot;
        for (size_t next = (hole + 1) & mask; index_[next] != kEmpty; next = (next + 1) & mask) {
            const size_t want = home(entries_[index_[next]].first);
            // Move the entry back when its home does not lie cyclically in (hole, next].
            if (((next - want) & mask) >= ((next - hole) & mask)) {
                index_[hole] = index_[next];
                hole = next;
            }
        }
        index_[hole] = kEmpty;
        // Fill the entry's place with the last one; in the search it usually is the last one.
        const int32_t last = static_cast<int32_t>(entries_.size()) - 1;
        if (position != last) {
            index_[probe(entries_[last].first)] = position;
            entries_[position] = entries_[last];
        }
        entries_.pop_back();
    }
    void rebuild(size_t slots);

    std::vector<Entry> entries_;
    std::vector<int32_t> index_;  // entry positions; power-of-two size, at most half full
    int shift_ = 64;
};

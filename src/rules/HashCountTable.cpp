/*
 * Stores the counts that have left the recent stack and keeps their probe chains intact. Each
 * probe ends at its hash or at a free slot, so free slots must remain: store doubles the table
 * once more than half are used. A rebuild gives every entry a new home but leaves size_ alone,
 * since no entry is added or lost.
 */
#include "rules/HashCountTable.h"

#include <algorithm>
#include <bit>

HashCountTable::HashCountTable(int reserveEntries) {
    const size_t wanted = static_cast<size_t>(std::max(reserveEntries, 8));
    // 256 entries give 512 slots; the power of two is what lets a mask pick the home.
    rebuild(std::bit_ceil(wanted * 2));
}

void HashCountTable::clear() {
    std::fill(slots_.begin(), slots_.end(), Entry{0, 0});
    size_ = 0;
    recentCount_ = 0;
}

void HashCountTable::settle() const {
    for (size_t i = 0; i < recentCount_; ++i) store(recent_[i], 1);
    recentCount_ = 0;
}

void HashCountTable::store(int64_t hash, int32_t n) const {
    Entry& slot = slots_[probe(hash)];
    if (slot.second != 0) {
        slot.second += n;
        return;
    }
    slot = {hash, n};
    if (++size_ > half_) rebuild(slots_.size() * 2);
}

bool HashCountTable::decreaseStored(int64_t hash) {
    const size_t at = probe(hash);
    if (slots_[at].second == 0) return false;
    if (--slots_[at].second == 0) erase(at);
    return true;
}

void HashCountTable::erase(size_t hole) {
    const size_t mask = mask_;
    for (size_t next = (hole + 1) & mask; slots_[next].second != 0; next = (next + 1) & mask) {
        // With the hole at 3, an entry at 5 whose home is 4 stays (1 < 2), while one whose home is
        // 3 moves back (2 >= 2).
        const size_t want = home(slots_[next].first);
        // Move the entry back when its home does not lie cyclically in (hole, next].
        if (((next - want) & mask) >= ((next - hole) & mask)) {
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    slots_[hole] = {0, 0};
    --size_;
}

void HashCountTable::rebuild(size_t slotCount) const {
    std::vector<Entry> old(slotCount, Entry{0, 0});
    old.swap(slots_);
    mask_ = slotCount - 1;
    half_ = slotCount / 2;
    for (const Entry& entry : old) {
        if (entry.second != 0) slots_[probe(entry.first)] = entry;
    }
}

#include "rules/HashCountTable.h"

#include <algorithm>
#include <bit>

HashCountTable::HashCountTable(int reserveEntries) {
    const size_t wanted = static_cast<size_t>(reserveEntries > 8 ? reserveEntries : 8);
    entries_.reserve(wanted);
    rebuild(std::bit_ceil(wanted * 2));
}

void HashCountTable::insert(size_t slot, int64_t hash, int32_t n) {
    if ((entries_.size() + 1) * 2 > index_.size()) {
        rebuild(index_.size() * 2);
        slot = probe(hash);
    }
    index_[slot] = static_cast<int32_t>(entries_.size());
    entries_.emplace_back(hash, n);
}

HashCountTable::const_iterator HashCountTable::find(int64_t hash) const {
    const size_t slot = probe(hash);
    return index_[slot] == kEmpty ? end() : begin() + index_[slot];
}

int32_t HashCountTable::get(int64_t hash) const {
    const auto it = find(hash);
    return it == end() ? 0 : it->second;
}

void HashCountTable::clear() {
    entries_.clear();
    std::fill(index_.begin(), index_.end(), kEmpty);
}

void HashCountTable::eraseSlot(size_t slot) {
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

    const int32_t last = static_cast<int32_t>(entries_.size()) - 1;
    if (position != last) {
        index_[probe(entries_[last].first)] = position;
        entries_[position] = entries_[last];
    }
    entries_.pop_back();
}

void HashCountTable::rebuild(size_t slots) {
    index_.assign(slots, kEmpty);
    shift_ = 64 - std::countr_zero(slots);
    const size_t mask = slots - 1;
    for (size_t i = 0; i < entries_.size(); ++i) {
        size_t slot = home(entries_[i].first);
        while (index_[slot] != kEmpty) slot = (slot + 1) & mask;
        index_[slot] = static_cast<int32_t>(i);
    }
}

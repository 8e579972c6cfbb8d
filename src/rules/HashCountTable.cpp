#include "rules/HashCountTable.h"

#include <algorithm>
#include <bit>

HashCountTable::HashCountTable(int reserveEntries) {
    const size_t wanted = static_cast<size_t>(reserveEntries > 8 ? reserveEntries : 8);
    entries_.reserve(wanted);
    rebuild(std::bit_ceil(wanted * 2));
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

#include "rules/HashCountTable.h"

#include <algorithm>
#include <bit>

HashCountTable::HashCountTable(int reserveEntries) {
    const size_t wanted = static_cast<size_t>(std::max(reserveEntries, 8));
    rebuild(std::bit_ceil(wanted * 2));
}

void HashCountTable::clear() {
    std::fill(slots_.begin(), slots_.end(), Entry{0, 0});
    size_ = 0;
}

void HashCountTable::rebuild(size_t slotCount) {
    std::vector<Entry> old(slotCount, Entry{0, 0});
    old.swap(slots_);
    mask_ = slotCount - 1;
    half_ = slotCount / 2;
    for (const Entry& entry : old) {
        if (entry.second != 0) slots_[probe(entry.first)] = entry;
    }
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

// Counts per position hash: open addressing with linear probing, a slot with count 0 is free.
// The make/unmake pairs of the search add and then remove an entry, which never allocates once
// the capacity is reserved; the table only grows (doubling) when a long game needs more room.
class HashCountTable {
public:
    using Entry = std::pair<int64_t, int32_t>;  // hash, count

    // Walks the used slots in slot order.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        const_iterator() = default;
        const_iterator(const Entry* at, const Entry* end) : at_(at), end_(end) { skipFree(); }
        reference operator*() const { return *at_; }
        pointer operator->() const { return at_; }
        const_iterator& operator++() {
            ++at_;
            skipFree();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }
        bool operator!=(const const_iterator& other) const { return at_ != other.at_; }

    private:
        void skipFree() {
            while (at_ != end_ && at_->second == 0) ++at_;
        }
        const Entry* at_ = nullptr;
        const Entry* end_ = nullptr;
    };

    explicit HashCountTable(int reserveEntries = 256);

    // Count + 1; a new entry starts at 1.
    void add(int64_t hash) { addCount(hash, 1); }
    // Count + n for a positive n.
    void addCount(int64_t hash, int32_t n) {
        Entry& slot = slots_[probe(hash)];
        if (slot.second != 0) {
            slot.second += n;
            return;
        }
        slot = {hash, n};
        if (++size_ > half_) rebuild(slots_.size() * 2);
    }
    // Count - 1, dropping the entry at 0. False when the hash has no entry.
    bool decrease(int64_t hash) {
        const size_t at = probe(hash);
        if (slots_[at].second == 0) return false;
        if (--slots_[at].second == 0) erase(at);
        return true;
    }

    const_iterator find(int64_t hash) const {
        const size_t at = probe(hash);
        return slots_[at].second == 0 ? end() : const_iterator(&slots_[at], endSlot());
    }
    // 1 when the hash has an entry, like the standard maps.
    size_t count(int64_t hash) const { return slots_[probe(hash)].second != 0 ? 1 : 0; }
    bool contains(int64_t hash) const { return count(hash) != 0; }
    // The count itself, 0 when absent.
    int32_t get(int64_t hash) const { return slots_[probe(hash)].second; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear();

    const_iterator begin() const { return const_iterator(slots_.data(), endSlot()); }
    const_iterator end() const { return const_iterator(endSlot(), endSlot()); }

private:
    const Entry* endSlot() const { return slots_.data() + slots_.size(); }
    // Zobrist hashes are uniform in their low bits, so those pick the slot as they are.
    size_t home(int64_t hash) const { return static_cast<size_t>(hash) & mask_; }
    // The slot holding the hash, or the free slot where it would go.
    size_t probe(int64_t hash) const {
        size_t at = home(hash);
        while (slots_[at].second != 0 && slots_[at].first != hash) at = (at + 1) & mask_;
        return at;
    }
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    void erase(size_t hole) {
        const size_t mask = mask_;
        for (size_t next = (hole + 1) & mask; slots_[next].second != 0; next = (next + 1) & mask) {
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
    void rebuild(size_t slotCount);

    std::vector<Entry> slots_;  // power-of-two size, at most half full
    size_t size_ = 0;
    // Kept beside the vector so the hot calls need not derive them from its extent.
    size_t mask_ = 0;  // slot count - 1
    size_t half_ = 0;  // the most entries before the table grows
};

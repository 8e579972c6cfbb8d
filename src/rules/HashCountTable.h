#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

// Counts per position hash: open addressing with linear probing, a slot with count 0 is free.
// The table only grows (doubling) when a long game needs more room.
//
// The make/unmake pairs of the search and perft add a hash and soon remove it again, newest
// first. Those adds wait on a short stack of recent hashes and reach the table only when
// something needs the table itself: a walk or lookup of its entries, its size, a removal of a
// hash that is not the newest, or a full stack. get() counts the stack as well, so every answer
// is the same as if each add had gone into the table at once; only the slot order of a walk
// may differ. Moving the stack into the table changes no count, so the queries that do it are
// const all the same.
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
    void add(int64_t hash) {
        if (recentCount_ == recent_.size()) [[unlikely]]
            settle();
        recent_[recentCount_++] = hash;
    }
    // Count + n for a positive n.
    void addCount(int64_t hash, int32_t n) { store(hash, n); }
    // Count - 1, dropping the entry at 0. False when the hash has no entry.
    bool decrease(int64_t hash) {
        if (recentCount_ != 0 && recent_[recentCount_ - 1] == hash) [[likely]] {
            --recentCount_;
            return true;
        }
        settle();
        return decreaseStored(hash);
    }

    const_iterator find(int64_t hash) const {
        settle();
        const size_t at = probe(hash);
        return slots_[at].second == 0 ? end() : const_iterator(&slots_[at], endSlot());
    }
    // 1 when the hash has an entry, like the standard maps.
    size_t count(int64_t hash) const { return get(hash) != 0 ? 1 : 0; }
    bool contains(int64_t hash) const { return count(hash) != 0; }
    // The count itself, 0 when absent.
    int32_t get(int64_t hash) const {
        int32_t count = slots_[probe(hash)].second;
        for (size_t i = 0; i < recentCount_; ++i) count += recent_[i] == hash;
        return count;
    }
    size_t size() const {
        settle();
        return size_;
    }
    bool empty() const { return size_ == 0 && recentCount_ == 0; }
    void clear();

    const_iterator begin() const {
        settle();
        return const_iterator(slots_.data(), endSlot());
    }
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
    // Moves the recent hashes into the table, oldest first.
    void settle() const;
    void store(int64_t hash, int32_t n) const;
    bool decreaseStored(int64_t hash);
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    void erase(size_t hole);
    void rebuild(size_t slotCount) const;

    // The table and the recent stack change together when the stack is settled, which the
    // const queries do.
    mutable std::vector<Entry> slots_;  // power-of-two size, at most half full
    mutable size_t size_ = 0;
    // Kept beside the vector so the hot calls need not derive them from its extent.
    mutable size_t mask_ = 0;  // slot count - 1
    mutable size_t half_ = 0;  // the most entries before the table grows
    // Deep enough for a search line; a longer one settles and goes on.
    mutable std::array<int64_t, 64> recent_{};
    mutable size_t recentCount_ = 0;
};

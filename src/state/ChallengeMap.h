#pragma once

#include <algorithm>
#include <utility>
#include <vector>

// Puzzle identifier to solved, kept in the order the puzzles were first added (the stored text
// follows that order). A player has a few dozen entries, so a flat list is the right size.
class ChallengeMap {
public:
    using Entry = std::pair<int, bool>;

    // Adds the entry; false (and nothing changes) when the identifier is already there.
    bool Add(int id, bool solved) {
        if (Contains(id)) return false;
        entries_.emplace_back(id, solved);
        return true;
    }
    // For a caller that has made sure the identifier is new (a long stored list would make the
    // check of every entry against every other slow).
    void AddNew(int id, bool solved) { entries_.emplace_back(id, solved); }
    // The value of the identifier, added as false when missing.
    bool& operator[](int id) {
        auto it = find(id);
        if (it != entries_.end()) return it->second;
        return entries_.emplace_back(id, false).second;
    }
    bool Contains(int id) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [id](const Entry& e) { return e.first == id; });
    }
    bool Solved(int id) const {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [id](const Entry& e) { return e.first == id; });
        return it != entries_.end() && it->second;
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool operator==(const ChallengeMap&) const = default;

private:
    std::vector<Entry>::iterator find(int id) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [id](const Entry& e) { return e.first == id; });
    }

    std::vector<Entry> entries_;
};

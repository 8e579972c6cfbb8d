#pragma once

#include <algorithm>
#include <utility>
#include <vector>

// Captured pieces by letter (upper case White) in the order of their first capture, which is the
// order the saved text lists them in. A game has at most ten letters, so a flat list serves.
class CapturedCounts {
public:
    using Entry = std::pair<char, int>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    // The count of the letter, added as 0 when missing.
    int& operator[](char letter) {
        auto it = find(letter);
        if (it != end()) return it->second;
        return entries_.emplace_back(letter, 0).second;
    }
    iterator find(char letter) {
        return std::find_if(begin(), end(), [letter](const Entry& e) { return e.first == letter; });
    }
    const_iterator find(char letter) const {
        return std::find_if(begin(), end(), [letter](const Entry& e) { return e.first == letter; });
    }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    bool operator==(const CapturedCounts&) const = default;

private:
    std::vector<Entry> entries_;
};

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The names of the openings (resources/Openings/eco.txt: "ECO<TAB>name<TAB>SAN moves" a line).
class OpeningTable {
public:
    struct Opening {
        std::string eco;   // "C50"
        std::string name;  // "Giuoco Piano"
        int plies = 0;     // the length of its line
    };

    // The table the game ships; empty (logged) when the resource is missing.
    static const OpeningTable& Shipped();
    // Lines that do not split into three fields are skipped with a log line.
    static OpeningTable Parse(std::string_view text);

    // The longest line of the table that the game's moves start with; check marks do not count.
    std::optional<Opening> Find(const std::vector<std::string>& san) const;
    size_t Size() const { return lines_.size(); }

private:
    struct Line {
        Opening opening;
        std::vector<std::string> moves;
    };
    std::vector<Line> lines_;
};

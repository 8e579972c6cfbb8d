#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "training/TrainingTheme.h"

// One rated tactics puzzle: the position before the opponent's move, then the moves in UCI
// (the opponent's first, then solver and opponent in turn, ending on a solver move).
struct TrainingPuzzle {
    std::string id;
    std::string fen;
    std::vector<std::string> moves;
    int rating = 1500;
    uint32_t themes = 0;  // TrainingThemes::Bit of each theme

    bool Has(TrainingTheme theme) const { return (themes & TrainingThemes::Bit(theme)) != 0; }
    int SolverMoves() const { return static_cast<int>(moves.size()) / 2; }
};

// The training library as shipped in resources/Training/puzzles.tsv, one puzzle a line:
// id<TAB>FEN<TAB>moves<TAB>rating<TAB>themes; '#' starts a comment line. A line that is no
// puzzle is skipped with a log line; a theme this build does not know is ignored, logged once.
class TrainingLibrary {
public:
    static constexpr std::string_view File = "Training/puzzles.tsv";

    // The shipped library, read at the first use.
    static const TrainingLibrary& Shipped();

    static TrainingLibrary Parse(std::string_view text);
    // The file under the resources folder; empty (logged) when it cannot be read.
    static TrainingLibrary Load();

    const std::vector<TrainingPuzzle>& Puzzles() const { return puzzles_; }
    // The index of the puzzle with this id, or nothing.
    std::optional<int> Find(std::string_view id) const;
    // Puzzles tagged with each theme.
    const std::array<int, TrainingThemes::Count>& ThemeCounts() const { return themeCounts_; }

private:
    std::vector<TrainingPuzzle> puzzles_;
    std::array<int, TrainingThemes::Count> themeCounts_{};
};

#pragma once

#include <array>
#include <functional>
#include <string>

#include "training/TrainingTheme.h"
#include "ui/BasePanel.h"

namespace platform {
class Node;
class Text;
class ScrollView;
}  // namespace platform

// The window that chooses the theme of the rated puzzles: all of them, or one theme, each row
// with its number of puzzles and the player's results in it. A theme with fewer than
// `MinPuzzles` is left out: a few puzzles would soon run out and repeat. Show fills it from the
// game's Training progress.
class ThemePicker : public BasePanel {
public:
    static constexpr float RowHeight = 84;
    static constexpr int MinPuzzles = 30;

    // Builds it (inactive) under `parent`; `choose` gets the theme's library name, empty for all.
    static ThemePicker& Build(platform::Node& parent,
                              std::function<void(const std::string&)> choose);
    bool IsOpen() const;
    // The shown rows' texts, top first, for tests.
    std::string RowText(int row) const;
    int Rows() const { return shown_; }

protected:
    void Show() override;
    void Hide() override;

private:
    void BuildContent(platform::Node& root);

    struct Row {
        platform::Node* node = nullptr;
        platform::Text* name = nullptr;
        platform::Text* detail = nullptr;
    };

    platform::Node* content_ = nullptr;
    platform::ScrollView* scroll_ = nullptr;
    // Row 0 is "All themes", row t + 1 theme t.
    std::array<Row, TrainingThemes::Count + 1> rows_;
    std::array<int, TrainingThemes::Count + 1> order_{};  // shown row k -> row index
    int shown_ = 0;
    std::function<void(const std::string&)> choose_;
};

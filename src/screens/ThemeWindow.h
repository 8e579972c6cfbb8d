#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/sequence/Sequence.h"
#include "ui/Popup.h"

namespace platform {
class RoundedRect;
class Text;
}  // namespace platform

// The theme window: tabs "Background", "Table" and "Pieces", the last with two sub-tabs (flat
// themes 1 to 3, the standing theme 4). Backgrounds and boards are stored by the board screen.
class ThemeWindow : public Popup {
public:
    static constexpr std::array<std::string_view, 3> Tabs{"Background", "Table", "Pieces"};
    static ThemeWindow& Build(platform::Node& overlay);

    platform::RoundedRect* Selected = nullptr;
    std::array<platform::Node*, 3> BarTransf{};
    std::array<platform::Text*, 3> tabTxt{};
    std::array<platform::CanvasGroup*, 3> TabCont{};
    platform::Node* SelectedDim = nullptr;
    std::array<platform::Node*, 2> dimTransf{};
    std::array<platform::Text*, 2> dimTxt{};
    std::array<platform::CanvasGroup*, 2> dimCont{};
    platform::Node* SelectedBg = nullptr;
    std::vector<platform::Node*> Bg;
    platform::Node* SelectedBoard = nullptr;
    std::vector<platform::Node*> Board;
    platform::Node* SelectedPieces = nullptr;
    std::vector<platform::Node*> Pieces;  // themes 1 to 4
    // The chosen theme's pieces, white and black, under the choices.
    std::vector<platform::Image*> Preview;

    void setTab(std::string_view tab);
    void SetPieces(int dim);
    void setGameBg(int bg);
    void setGameBoard(int board);
    // The piece theme 1..4: the board's pieces are redrawn and "Theme" is stored.
    void setPieceTheme(int theme);

protected:
    // Opens on the first tab with the stored choices marked.
    void Show() override;

private:
    // The pictures of the choices are read from the first showing on, not with the scene.
    platform::Sequence loadPictures();
    static void place(platform::Node& marker, platform::Node& option);
    void showPreview();

    bool picturesStarted_ = false;
};

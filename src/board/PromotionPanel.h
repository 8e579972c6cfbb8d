#pragma once

#include <array>

#include "rules/Move.h"
#include "screens/BasePanel.h"

namespace platform {
class Image;
}

// Asks which piece a pawn becomes. Buttons 1 to 4: knight, bishop, rook, queen.
class PromotionPanel : public BasePanel {
public:
    static constexpr const char* Letters = "NBRQ";

    std::array<platform::Image*, 4> PieceImage{};
    Move move;
    platform::Image* Window = nullptr;

    // arg: the Move waiting for its piece.
    void Show(const std::any& arg) override;
    void Hide() override;
    void Init();
    void ClickPiece(int index);
};

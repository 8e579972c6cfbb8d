#pragma once

#include <array>
#include <optional>

#include "rules/Move.h"
#include "ui/BasePanel.h"

namespace platform {
class Image;
class Node;
}  // namespace platform

// Asks which piece a pawn becomes. Buttons 1 to 4: knight, bishop, rook, queen (shown first).
// Cancelled, the pawn goes back and the turn stays.
class PromotionPanel : public BasePanel {
public:
    static constexpr const char* Letters = "NBRQ";
    std::array<platform::Image*, 4> PieceImage{};
    Move move;

    // Builds the (inactive) panel under the overlay.
    static PromotionPanel& Build(platform::Node& overlay);

    // `pending`: the move waiting for its piece.
    void Show(const Move& pending);
    void Init();
    void ClickPiece(int index);
    void ClickCancel();
    // For looking only: the dimming backdrop.
    const platform::Image* Backdrop() const { return backdrop_; }

protected:
    // Only the backdrop fades; the choices come and go with it, and the board under it takes
    // taps again as soon as it closes.
    void Show() override;
    void Hide() override;

private:
    // A panel left over from an earlier position must not play its move.
    std::optional<Move> Playable() const;

    platform::Image* backdrop_ = nullptr;
    platform::Node* content_ = nullptr;
    // Fading out: its move is already played or put back, so a tap or the back key is late.
    bool closing_ = false;
};

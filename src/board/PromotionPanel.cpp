/*
 * Holds a pawn move back until the player picks a piece for it. Show stores the pending move and
 * opens the panel; ClickPiece fills in the choice, closes, and passes the move to the board only
 * if Playable still finds it in the current position. ClickCancel has the board put the pawn back
 * instead. Closing runs over a fade, during which closing_ makes further clicks do nothing.
 */
#include "board/PromotionPanel.h"

#include "Language/LanguageService.h"
#include "Util/UtilTool.h"
#include "ai/ChessAIMng.h"
#include "board/BoardUIMng.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"
#include "ui/PanelUIMng.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"
#include "ui/WindowTiming.h"

using namespace platform;

void PromotionPanel::Show(const Move& pending) {
    // The pictures and the move are ready before the panel opens.
    Init();
    move = pending;
    Open();
}

void PromotionPanel::Show() {
    closing_ = false;
    if (content_) content_->setActive(true);
    if (backdrop_) {
        // A fade-out still running is stopped, because its end would hide the panel that is
        // opening again.
        tween::kill(backdrop_->node());
        backdrop_->raycastTarget = true;
        backdrop_->setAlpha(0);
        tween::fade(*backdrop_, 1, WindowTimings::Promotion.backdropIn);
    }
    BasePanel::Show();
}

// The base class hides the panel only after the fade has finished; without a backdrop it does so
// at once.
void PromotionPanel::Hide() {
    if (!backdrop_) {
        BasePanel::Hide();
        return;
    }
    closing_ = true;
    if (content_) content_->setActive(false);
    // The board takes taps again at once, under the fading backdrop.
    backdrop_->raycastTarget = false;
    tween::kill(backdrop_->node());
    tween::fade(*backdrop_, 0, WindowTimings::Promotion.backdropOut).onComplete([this] {
        closing_ = false;
        BasePanel::Hide();
    });
}

void PromotionPanel::Init() {
    // The pending move is not on the board yet, so the side to move is the pawn's own colour.
    const bool white = ChessMng::Instance().Turn;
    const bool tall = GameData::Instance().IsTheme3D();
    for (int i = 0; i < 4; ++i) {
        Image* image = PieceImage[i];
        if (!image) continue;
        if (const Sprite* s = UtilTool::GetSprite(
                "ChessPiece",
                UtilTool::GetPieceUIPath(GameData::Instance().Theme, Letters[i], white)))
            image->sprite = *s;
        image->node().setSize(tall ? Vec2{60, 120} : Vec2{90, 90});
    }
}

void PromotionPanel::ClickPiece(int index) {
    if (closing_) return;
    static constexpr char letters[] = {'n', 'b', 'r', 'q'};
    // Buttons count from 1, so 4 gives 'q'. An index outside 1 to 4 leaves the piece the move came
    // with.
    if (index >= 1 && index <= 4) move.promotion = letters[index - 1];
    SoundManager::Instance().playSfx(0);
    Close();
    BoardUIMng* board = BoardUIMng::Instance();
    if (!board) return;
    // The board gets the generator's own move, not the stored one. If there is none, nothing is
    // played.
    if (std::optional<Move> legal = Playable())
        board->ShowMove(*legal);
    else
        Log::warning("Promotion " + move.ToString() + " is not a move of this position; ignored");
}

void PromotionPanel::ClickCancel() {
    if (closing_) return;
    SoundManager::Instance().playSfx(0);
    Close();
    if (BoardUIMng* board = BoardUIMng::Instance()) board->PutBack(move.from);
}

std::optional<Move> PromotionPanel::Playable() const {
    if (GameData::Instance().GameState != GameState::Playing) return std::nullopt;
    // Checked before the board is read, since a running search makes its moves on it from the
    // worker.
    if (ChessAIMng::Instance().thinking.load(std::memory_order_acquire)) return std::nullopt;
    ChessMng& chess = ChessMng::Instance();
    if (chess.Turn != move.color) return std::nullopt;
    // The first promotion to the same square is enough, whatever piece it carries, because the
    // chosen piece overwrites it.
    for (Move legal : chess.GetMove(true, move.from)) {
        if (legal.to != move.to || !Helper::CheckMoveType(legal, MoveType::Promotion)) continue;
        legal.promotion = move.promotion;
        return legal;
    }
    return std::nullopt;
}

PromotionPanel& PromotionPanel::Build(Node& overlay) {
    Node& root = UiKit::Fill(overlay, "PromotionPanel");
    auto& panel = root.addComponent<PromotionPanel>();
    // A tap beside the card counts as a cancel.
    panel.backdrop_ = &UiKit::Backdrop(root, root, [&panel] { panel.ClickCancel(); });
    Node& content = UiKit::LightCard(root, "Content", {0, 0}, {600, 420});
    panel.content_ = &content;
    UiKit::Ribbon(content, UiText::Caption("Promotion.Title", "Promote to"), 200);
    // Slots run from right to left: the knight (i = 0) at x = 210, then 70 and -70, and the queen
    // (i = 3) leftmost at -210. At 124 wide they leave gaps of 16.
    for (int i = 0; i < 4; ++i) {
        // The queen, the usual choice, comes first.
        Node& slot = UiKit::Box(content, std::string("Promote") + Letters[i],
                                {210.0f - i * 140.0f, 30}, {124, 150});
        UiKit::Frame(slot, "Option_Marker", 40, 2);
        UiKit::MakeButton(slot, [&panel, i] { panel.ClickPiece(i + 1); });
        Node& picture = UiKit::Box(slot, "Piece", {0, 0}, {90, 90});
        panel.PieceImage[i] = &picture.addComponent<Image>();
        // Taps pass through the picture to the slot's button.
        panel.PieceImage[i]->raycastTarget = false;
    }
    UiKit::TextButton(content, "PromotionCancel", {0, -140}, {260, 84}, "Grey",
                      LanguageService::Instance().GetFromFile("BoardExtra", "Cancel", "Cancel"),
                      [&panel] { panel.ClickCancel(); });
    root.setActive(false);
    return panel;
}

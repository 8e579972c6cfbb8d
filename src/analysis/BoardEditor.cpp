/*
 * Keeps a hand-built position as FEN letters in a 128-cell array and turns it into FEN whenever it
 * is drawn or handed on. Build makes the controls once and leaves them hidden; Open fills the
 * array from a FEN and shows them. Taps and buttons then change the array, the chosen piece or the
 * side, and end in Show, which redraws from Fen(). Cells are numbered rank * 16 + file, with 0 for
 * an empty one. The editor ends either through Done, which needs a legal position, or through the
 * cancel action, and a different callback runs for each.
 */
#include "analysis/BoardEditor.h"

#include <cctype>

#include "history/BoardTouch.h"
#include "history/GamesText.h"
#include "history/ReplayBoard.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "rules/ChessMng.h"
#include "ui/PanelUIMng.h"
#include "ui/UiKit.h"

using namespace platform;

namespace {

constexpr float BoardY = 130;

// Case carries the colour in FEN letters, so it is spelled out to keep the node names distinct:
// 'K' gives "PaletteWK", 'k' gives "PaletteBK". The casts are there because the cctype functions
// are undefined for negative char values.
std::string PaletteName(char piece) {
    if (piece == ' ') return "PaletteEmpty";
    return std::string("Palette") + (std::isupper(static_cast<unsigned char>(piece)) ? "W" : "B") +
           static_cast<char>(std::toupper(static_cast<unsigned char>(piece)));
}

// A long translation gets a smaller font rather than spill over the button.
void FitCaption(Node& button, float width) {
    // The 24 units taken off leave a margin: a 206 wide button fits its text to 182. A button with
    // no "Caption" node or no Text on it is left as it is.
    if (Node* caption = button.find("Caption"))
        if (Text* text = caption->getComponent<Text>()) UiKit::FitFont(*text, width - 24);
}

}  // namespace

BoardEditor& BoardEditor::Build(Node& parent, std::function<void(const std::string&)> done,
                                std::function<void()> cancelled) {
    Node& root = UiKit::Screen(parent, "BoardEditor");
    auto& editor = root.addComponent<BoardEditor>();
    editor.done_ = std::move(done);
    editor.cancelled_ = std::move(cancelled);
    Node& top = UiKit::Box(root, "Header", {0, 588}, {700, 96});
    // Shared by the back key and the red button. The editor closes before the callback runs, so
    // the callback finds it already hidden.
    auto cancel = [&editor] {
        editor.Close();
        if (editor.cancelled_) editor.cancelled_();
    };
    // The back key leaves the editor first, not the analysis board beneath it.
    if (PanelUIMng* panels = PanelUIMng::Instance()) panels->AddDismissable(root, cancel);
    UiKit::IconButton(top, "BackBtn", {-302, 0}, "Red", "Icon_Close", "", cancel);
    UiKit::BoxedLine(top, "Title", {40, 0}, {560, 60}, 30, UiKit::Gold)
        .setText(GamesText::Get("Editor.Title", "Set up a position"));
    editor.board_.Build(root, BoardY);
    editor.touch_ = &editor.board_.Root().addComponent<BoardTouch>();
    editor.touch_->onTap = [&editor](int square) { editor.Place(square); };
    // Thirteen buttons 52 apart run from x = -312 to -312 + 52 * 12 = 312, so the row is centred.
    // The colour bands rely on Palette's order: 0 to 5 white pieces, 6 to 11 black ones, 12 the
    // eraser.
    for (size_t i = 0; i < Palette.size(); ++i) {
        // Captured by value in the button's action, since the action runs long after this loop has
        // ended.
        const char piece = Palette[i];
        const std::string caption = piece == ' ' ? "x" : std::string(1, piece);
        UiKit::TextButton(root, PaletteName(piece), {-312.0f + 52 * i, -292}, {50, 60},
                          i < 6 ? "Blue" : (i < 12 ? "Purple" : "Red"), caption,
                          [&editor, piece] { editor.Choose(piece); });
    }
    editor.side_ = &UiKit::BoxedLine(root, "Side", {0, -360}, {680, 32}, 24, UiKit::Light);
    editor.message_ = &UiKit::BoxedLine(root, "Message", {0, -400}, {680, 30}, 20, UiKit::Gold);
    FitCaption(UiKit::TextButton(root, "SideBtn", {-220, -480}, {206, 80}, "Blue",
                                 GamesText::Get("Editor.Side", "Side to move"),
                                 [&editor] { editor.SwitchSide(); }),
               206);
    FitCaption(UiKit::TextButton(root, "ClearBtn", {0, -480}, {206, 80}, "Purple",
                                 GamesText::Get("Editor.Clear", "Clear"),
                                 [&editor] {
                                     // Only the squares are emptied; the side to move, the chosen
                                     // piece and the message stay.
                                     editor.squares_.fill(0);
                                     editor.Show();
                                 }),
               206);
    FitCaption(
        UiKit::TextButton(root, "DoneBtn", {220, -480}, {206, 80}, "Green",
                          GamesText::Get("Editor.Done", "Done"), [&editor] { editor.Done(); }),
        206);
    root.setActive(false);
    return editor;
}

void BoardEditor::Open(const std::string& fen) {
    squares_ = ReplayBoard::Placement(fen);
    // The spaces matter: a bare 'b' is also a black bishop in the placement, while " b " matches
    // the side field. A FEN without it is taken as White to move.
    whiteToMove_ = fen.find(" b ") == std::string::npos;
    message_->setText("");
    node().setActive(true);
    Show();
}

void BoardEditor::Close() {
    node().setActive(false);
}

bool BoardEditor::IsOpen() const {
    return node().activeInHierarchy();
}

void BoardEditor::Choose(char piece) {
    chosen_ = piece;
    Show();
}

// Stores the chosen letter, or 0 when the eraser is chosen or the square already holds that
// letter. With 'P' chosen, an empty square or one holding 'q' becomes 'P', and a second tap
// empties it. The eraser's ' ' is never stored, because Fen() recognises an empty square by 0
// alone.
void BoardEditor::Place(int square) {
    // In this numbering the 0x88 bits are clear for real squares: e4 is 3 * 16 + 4 = 0x34. The
    // cell right of h1 is 0x08 and is refused.
    if (square < 0 || (square & 0x88)) return;
    // The same piece again takes it off.
    squares_[square] = squares_[square] == chosen_ || chosen_ == ' ' ? 0 : chosen_;
    // A fault reported by Done was about the position before this change.
    message_->setText("");
    Show();
}

void BoardEditor::SwitchSide() {
    whiteToMove_ = !whiteToMove_;
    Show();
}

std::string BoardEditor::Fen() const {
    std::string fen;
    // FEN lists rank 8 first, so the ranks run downwards while files run from a to h. Empty
    // squares are counted and written as one digit before the next piece or at the end of the
    // rank: a lone white pawn on e4 makes that rank "4P3", an empty rank "8".
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const char c = squares_[rank * 16 + file];
            if (c == 0) {
                ++empty;
                continue;
            }
            if (empty > 0) fen += std::to_string(empty);
            empty = 0;
            fen += c;
        }
        if (empty > 0) fen += std::to_string(empty);
        if (rank > 0) fen += '/';
    }
    auto at = [this](const char* square) {
        return squares_[(square[1] - '1') * 16 + (square[0] - 'a')];
    };
    // A set-up position has no past, so a right is granted wherever king and rook stand on their
    // home squares. FEN wants "-" when there is none.
    std::string castling;
    if (at("e1") == 'K' && at("h1") == 'R') castling += 'K';
    if (at("e1") == 'K' && at("a1") == 'R') castling += 'Q';
    if (at("e8") == 'k' && at("h8") == 'r') castling += 'k';
    if (at("e8") == 'k' && at("a8") == 'r') castling += 'q';
    if (castling.empty()) castling = "-";
    // The remaining fields are fixed: no en passant square, halfmove clock 0, move number 1.
    return fen + (whiteToMove_ ? " w " : " b ") + castling + " - 0 1";
}

bool BoardEditor::Done() {
    const std::string fen = Fen();
    // Filled in by Accepts and read only after a refusal, when the editor stays open with the
    // reason shown. The check uses a ChessMng made just for this call, not the shared Instance().
    FenFault fault;
    if (!ChessMng().Accepts(fen, fault)) {
        message_->setText(GamesText::IllegalPosition(fault));
        return false;
    }
    // Hidden first, so done_ can open something else in its place; the cancelled callback does not
    // run on this path.
    Close();
    if (done_) done_(fen);
    return true;
}

std::string BoardEditor::Message() const {
    return message_->text();
}

void BoardEditor::Show() {
    const std::string fen = Fen();
    // The same FEN is given twice with two empty moves, as no move led to this position.
    board_.Show(fen, fen, Move::Empty, Move::Empty);
    const std::string piece = chosen_ == ' ' ? "x" : std::string(1, chosen_);
    side_->setText((whiteToMove_ ? GamesText::Get("Editor.White", "White to move")
                                 : GamesText::Get("Editor.Black", "Black to move")) +
                   "   ·   " + GamesText::Get("Editor.Piece", "placing {0}", {piece}));
}

/*
 * Gives the board a text interface: it lists the squares, activates one, plays a typed move and
 * reads out the last move, clocks or material. Moves are not forced onto the rules engine; squares
 * are tapped through the normal hit test, so the board's own checks on who may move still apply.
 * While the computer searches, the shared board is in flux, so squares returns its last list and
 * activate and play refuse. Two numberings meet here: view cells run file by file, rules indices
 * rank by rank with 16 per rank.
 */
#include "board/BoardAccess.h"

#include <algorithm>
#include <cctype>

#include "board/BoardSpeech.h"
#include "board/BoardView.h"
#include "board/PieceUI.h"
#include "platform/app/App.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "rules/ChessMng.h"
#include "rules/Helper.h"
#include "rules/Pgn.h"
#include "state/GameData.h"

using namespace platform;

namespace {

bool isFile(char c) {
    return c >= 'a' && c <= 'h';
}
bool isRank(char c) {
    return c >= '1' && c <= '8';
}

// "e4" -> the board view's cell index (file * 8 + rank), or -1.
int cellOf(std::string_view square) {
    // e4 gives 4 * 8 + 3 = 35; text that is not exactly two characters long gives -1.
    if (square.size() != 2 || !isFile(square[0]) || !isRank(square[1])) return -1;
    return (square[0] - 'a') * 8 + (square[1] - '1');
}

// Turns a view cell into a rules index: cell 35 has rank 35 % 8 = 3 and file 35 / 8 = 4, so 3 * 16
// + 4 = 52.
int index128(int cell) {
    return (cell % 8) * 16 + cell / 8;
}

Vec2 middleOf(const Node& node) {
    return node.localToWorld().apply(node.localRect().center());
}

}  // namespace

// Found by going up two parents from the first cell; null when that cell or its parent is missing.
Node* BoardAccess::node() const {
    Node* cell = board_.view.nodes().ChessGridTrans[0];
    return cell && cell->parent() ? cell->parent()->parent() : nullptr;
}

void BoardAccess::squares(std::vector<Square>& out) const {
    if (board_.searching()) {
        out = shown_;  // empty only when nothing was read before the first search
        return;
    }
    const auto& cells = board_.view.nodes().ChessGridTrans;
    std::vector<std::pair<Vec2, int>> placed;
    for (int cell = 0; cell < BoardView::CellCount; ++cell)
        if (cells[cell]) placed.push_back({middleOf(*cells[cell]), cell});
    // As the player sees it, whichever way the board is turned (world y grows upward).
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        // Heights within one unit count as the same row, so rounding in the transforms does not
        // split a row; within it, squares go from left to right.
        if (std::abs(a.first.y - b.first.y) > 1) return a.first.y > b.first.y;
        return a.first.x < b.first.x;
    });
    out.clear();
    for (const auto& [at, cell] : placed) {
        const int index = index128(cell);
        const Piece* piece = board_.chess->Board[index];
        const char letter = !piece         ? 0
                            : piece->Color ? static_cast<char>(std::toupper(piece->Type))
                                           : piece->Type;
        out.push_back({Helper::GetAlge(index), BoardSpeech::SquareName(*board_.chess, index),
                       letter, cells[cell]});
    }
    // Kept for calls made during a search, when the pieces on the board cannot be read reliably.
    shown_ = out;
}

// Clicks the nearest button at or above whatever the hit test finds at the square's middle, so
// anything lying over the board gets the tap first. A button that is not interactable ends the
// walk with false.
bool BoardAccess::tap(int cell) const {
    Node* at = board_.view.nodes().ChessGridTrans[cell];
    if (!at) return false;
    for (Node* hit = Input::raycast(App::instance().roots(), middleOf(*at)); hit;
         hit = hit->parent())
        if (auto* button = hit->getComponent<Button>()) {
            if (!button->isInteractable()) return false;
            button->click();
            return true;
        }
    return false;
}

std::string BoardAccess::activate(std::string_view square) {
    const int cell = cellOf(square);
    if (cell < 0) return {};
    if (board_.searching()) return BoardSpeech::Text("Error.NotNow", "You cannot move now");
    ChessMng& chess = *board_.chess;
    // With a piece already selected, the tap may play a move; the longer history shows that, and
    // nothing is returned here.
    const size_t before = chess.History.size();
    if (!tap(cell) || chess.History.size() != before) return {};
    const int index = index128(cell);
    if (board_.selected && board_.selected->Index == index)
        return BoardSpeech::Selected(chess, index, chess.GetMove(true, index));
    return BoardSpeech::Text("NotNow", "{0}: no move", {BoardSpeech::SquareName(chess, index)});
}

// Tries the typed text as UCI, then as SAN, and always picks from the legal moves, so move is
// written only on success and reason only on failure.
bool BoardAccess::ParseMove(std::string_view typed, Move& move, std::string& reason) {
    ChessMng& chess = ChessMng::Instance();
    std::string text;
    // Drops spaces and turns zeros into the letter O, so "0 - 0" becomes "O-O".
    for (char c : typed)
        if (!std::isspace(static_cast<unsigned char>(c))) text += c == '0' ? 'O' : c;
    const std::vector<Move> legal = chess.GetMove(true, -1);
    // UCI: e2e4, e7e8q.
    if (text.size() >= 4 && cellOf(text.substr(0, 2)) >= 0 && cellOf(text.substr(2, 2)) >= 0) {
        const int from = index128(cellOf(text.substr(0, 2)));
        const int to = index128(cellOf(text.substr(2, 2)));
        // The last character is taken as the piece, so "e7e8q" and "e7e8=Q" both give q; without
        // one, a promotion becomes a queen.
        const char promotion = text.size() > 4 ? static_cast<char>(std::tolower(text.back())) : 0;
        for (const Move& m : legal) {
            if (m.from != from || m.to != to) continue;
            const bool promotes = Helper::CheckMoveType(m, MoveType::Promotion);
            if (promotes && m.promotion != (promotion ? promotion : 'q')) continue;
            move = m;
            return true;
        }
        reason = BoardSpeech::Text("Error.Illegal", "{0} is not a legal move here", {text});
        return false;
    }
    // SAN, with a lower-case piece letter taken too (not b: the b file comes first), the
    // capture's x optional and a promotion without its piece a queen.
    std::string san = text;
    if (!san.empty() && std::string_view("nrqk").find(san[0]) != std::string_view::npos)
        san[0] = static_cast<char>(std::toupper(san[0]));
    // Raises a promotion letter after a rank or an equals sign: "e8q" becomes "e8Q".
    if (san.size() >= 3 && std::isalpha(static_cast<unsigned char>(san.back())) &&
        (isRank(san[san.size() - 2]) || san[san.size() - 2] == '='))
        san.back() = static_cast<char>(std::toupper(san.back()));
    // Applied to both the typed text and each legal move's SAN, so they are compared in the same
    // form; "exd5" loses its x and equals "ed5" on that point.
    auto plain = [](std::string s) {
        std::erase(s, 'x');
        return ChessMng::CleanSan(s);
    };
    const std::string wanted = plain(san);
    for (const Move& m : legal) {
        const std::string candidate = plain(Pgn::San(chess, m));
        if (candidate == wanted || candidate == wanted + "Q") {
            move = m;
            return true;
        }
    }
    // Chooses the message: short text with a rank digit, such as "Ke5", is called illegal, while
    // "hello" gets the hint on how to type a move.
    const bool looksLikeMove =
        !text.empty() && text.size() <= 8 && std::any_of(text.begin(), text.end(), isRank);
    reason =
        looksLikeMove
            ? BoardSpeech::Text("Error.Illegal", "{0} is not a legal move here", {text})
            : BoardSpeech::Text("Error.NotAMove",
                                "\"{0}\" is not a move. Type one like Nf3, e2e4 or O-O", {text});
    return false;
}

std::string BoardAccess::play(std::string_view typed) {
    if (board_.searching()) return BoardSpeech::Text("Error.NotNow", "You cannot move now");
    Move move;
    std::string reason;
    if (!ParseMove(typed, move, reason)) return reason;
    const int from = Helper::Index128ToUIBoard(move.from);
    const int to = Helper::Index128ToUIBoard(move.to);
    // The mover's piece takes a tap only when the person may move now.
    if (!(board_.selected && board_.selected->Index == move.from)) tap(from);
    // The tap may have been ignored, or may have selected nothing, so the selection and its
    // targets are checked before playing. Targets hold view cells, which is why to was converted.
    if (!board_.selected || board_.selected->Index != move.from || !board_.targets.count(to))
        return BoardSpeech::Text("Error.NotNow", "You cannot move now");
    // Passes on the parsed move itself, so a typed promotion piece is kept; the empty string
    // returned afterwards means success.
    board_.play(move);
    return {};
}

std::string BoardAccess::read(char what) const {
    switch (what) {
        case 'l': {
            if (board_.lastSaid.empty()) return BoardSpeech::Text("Last.None", "No move yet");
            return BoardSpeech::Text("Last", "Last move: {0}", {board_.lastSaid});
        }
        case 'c': {
            const GameData& data = GameData::Instance();
            // A timer setting of 1 means the game has no clocks, so there are no times to read
            // out.
            if (data.TimerSetting() == 1)
                return BoardSpeech::Text("Clocks.None", "No clocks in this game");
            return BoardSpeech::Clocks(data.Timer1, data.Timer2);
        }
        case 'm':
            return BoardSpeech::Material(board_.material());
        default:
            return {};
    }
}

std::string BoardAccess::label() const {
    return BoardSpeech::Text("Board", "Board");
}

std::string BoardAccess::moveBoxLabel() const {
    return BoardSpeech::Text("MoveBox", "Type a move (Nf3, e2e4, O-O)");
}

std::string BoardAccess::keysHelp() const {
    return BoardSpeech::Text("Keys",
                             "Arrow keys move between squares. K, Q, R, B, N, P jump to the "
                             "next piece of that kind. L reads the last move, C the "
                             "clocks, M the material.");
}

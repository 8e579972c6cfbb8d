/*
 * Writes moves in algebraic notation and a whole game as movetext. Record replays the history and
 * calls San before each move is played; MoveText then numbers and wraps the stored strings without
 * a board. San needs the position before the move, because it compares the move with the others
 * possible there.
 */
#include "rules/Pgn.h"

#include <cctype>
#include <sstream>

#include "rules/ChessMng.h"

namespace {

// toupper is undefined for negative values, hence the cast to unsigned char.
char Upper(char letter) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

// File, rank, or both, of the from-square when another piece of the kind could go there too.
std::string Disambiguation(ChessMng& chess, const Move& move) {
    // Knights on b1 and f3 that both reach d2 differ in file, giving "b"; rooks on e1 and e8 share
    // the file, giving "1".
    bool other = false, sameFile = false, sameRank = false;
    for (const Move& m : chess.GetMove(true, -1)) {
        if (m.Piece != move.Piece || m.to != move.to || m.from == move.from) continue;
        other = true;
        sameFile |= Helper::Column(m.from) == Helper::Column(move.from);
        sameRank |= Helper::Row(m.from) == Helper::Row(move.from);
    }
    const std::string square = Helper::GetAlge(move.from);
    if (!other) return "";
    if (!sameFile) return square.substr(0, 1);
    if (!sameRank) return square.substr(1, 1);
    // With queens on h4, e4 and h1 all reaching e1, the one on h4 shares its rank with one and its
    // file with the other, so it needs "h4".
    return square;
}

}  // namespace

std::string Pgn::San(ChessMng& chess, const Move& move) {
    std::string text;
    const bool capture = (move.moveType & (MoveType::Capture | MoveType::EnPassant)) != 0;
    if (move.moveType & MoveType::KSideCastle) {
        text = "O-O";
    } else if (move.moveType & MoveType::QSideCastle) {
        text = "O-O-O";
    } else if (move.Piece == ChessMng::Pawn) {
        if (capture) text = Helper::GetAlge(move.from).substr(0, 1) + "x";
        text += Helper::GetAlge(move.to);
        if (move.moveType & MoveType::Promotion) text += std::string("=") + Upper(move.promotion);
    } else {
        text = std::string(1, Upper(move.Piece)) + Disambiguation(chess, move) +
               (capture ? "x" : "") + Helper::GetAlge(move.to);
    }
    // The move is played just to test the side now to move for check and mate; the undo must
    // follow, as Record's replay goes on from the same position.
    chess.ExecuteMove(move, false);
    if (chess.CheckKingAttacked(chess.Turn)) text += chess.CheckMate() ? "#" : "+";
    chess.UndoMove();
    return text;
}

std::optional<Pgn::Game> Pgn::Record(ChessMng& chess) {
    Game game;
    game.startFen = chess.GenerateFEN();
    bool first = true;
    const bool replayed = chess.ReplayHistory({}, [&](const Move& move) {
        // The FEN taken before the replay stands only when the history is empty and this callback
        // never runs.
        if (first) game.startFen = chess.GenerateFEN();
        first = false;
        game.san.push_back(San(chess, move));
    });
    if (!replayed) return std::nullopt;
    return game;
}

std::string Pgn::MoveText(const Game& game, const std::string& result) {
    std::istringstream fields(game.startFen);
    std::string placement, side, castling, enPassant;
    int halfmoves = 0, round = 1;
    // A FEN that ends early leaves the defaults 0 and 1; halfmoves is read only to reach the
    // round.
    fields >> placement >> side >> castling >> enPassant >> halfmoves >> round;
    bool white = side != "b";
    std::vector<std::string> tokens;
    for (size_t i = 0; i < game.san.size(); ++i) {
        if (white)
            tokens.push_back(std::to_string(round) + ".");
        else if (i == 0)
            tokens.push_back(std::to_string(round) + "...");
        tokens.push_back(game.san[i]);
        // The round rises after Black's move: a start at round 5 with Black to move gives "5... e5
        // 6. Nf3".
        if (!white) ++round;
        white = !white;
    }
    tokens.push_back(result);
    std::string text, line;
    for (const std::string& token : tokens) {
        // The extra 1 is the joining space. An empty line takes its token whatever the length, so
        // no blank line is written.
        if (!line.empty() && line.size() + 1 + token.size() > 80) {
            text += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + token;
    }
    return text + line + "\n";
}

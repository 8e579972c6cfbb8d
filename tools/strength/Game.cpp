/*
 * Referees a game between two programs. The rules engine holds the board, and a program's answer
 * counts only once it matches a legal move there. The programs get the starting FEN and the moves
 * so far, so that list has to grow with every move made on the board, opening included.
 */
#include "Game.h"

#include <cctype>
#include <optional>

#include "rules/ChessMng.h"

namespace strength {

namespace {

// The comparison is on text, so an empty or garbled answer simply matches nothing and needs no
// parsing.
std::optional<Move> FindLegal(ChessMng& chess, const std::string& uci) {
    for (const Move& move : chess.GetMove(true, -1)) {
        if (uci_tools::UciText(move) == uci) return move;
    }
    return std::nullopt;
}

// The reason the rules end the game in the current position, empty while it goes on.
std::string RulesEnd(ChessMng& chess) {
    // Mate comes before the fifty-move test, so a mating move that brings the count to 100 plies
    // still wins.
    if (chess.CheckMate()) return "mate";
    if (chess.CheckStaleMate()) return "stalemate";
    if (chess.ThreefoldRepeat()) return "repetition";
    if (chess.HalfRound >= 100) return "fifty moves";
    if (chess.InsufficientMaterial()) return "insufficient material";
    return "";
}

}  // namespace

int MaterialBalance(const std::string& fen) {
    int balance = 0;
    for (const char c : fen.substr(0, fen.find(' '))) {
        int value = 0;
        switch (std::tolower(static_cast<unsigned char>(c))) {
            case 'p':
                value = 1;
                break;
            case 'n':
            case 'b':
                value = 3;
                break;
            case 'r':
                value = 5;
                break;
            case 'q':
                value = 9;
                break;
            default:
                break;
        }
        // Digits, slashes and kings arrive here with the value 0 and change nothing.
        balance += std::isupper(static_cast<unsigned char>(c)) ? value : -value;
    }
    return balance;
}

GameRecord PlayGame(const std::string& fen, const std::vector<std::string>& opening, Side white,
                    Side black, int maxPlies) {
    ChessMng chess;
    GameRecord record;
    std::vector<std::string> moves;
    if (!chess.GameStart(fen)) {
        record.end = "bad position";
        record.fault = true;
        return record;
    }
    for (const std::string& text : opening) {
        const std::optional<Move> move = FindLegal(chess, text);
        if (!move || !chess.ExecuteMove(*move, true)) {
            record.end = "bad opening move " + text;
            record.fault = true;
            return record;
        }
        moves.push_back(text);
    }
    white.pipe->NewGame();
    black.pipe->NewGame();
    for (;; ++record.plies) {
        record.finalBalance = MaterialBalance(chess.GenerateFEN());
        // Tested before the ply limit, so a mate on the last ply allowed still counts as mate.
        if (const std::string end = RulesEnd(chess); !end.empty()) {
            record.end = end;
            // At mate the side to move has lost, so White scores 0 when it is White's turn.
            record.whiteScore = end == "mate" ? (chess.Turn ? 0.0 : 1.0) : 0.5;
            return record;
        }
        if (record.plies >= maxPlies) break;
        const Side& mover = chess.Turn ? white : black;
        const std::string text = mover.pipe->BestMove(fen, moves, mover.go);
        const std::optional<Move> move = FindLegal(chess, text);
        if (!move || !chess.ExecuteMove(*move, true)) {
            record.end = text.empty() ? "no move" : "illegal move " + text;
            record.fault = true;
            record.whiteScore = chess.Turn ? 0.0 : 1.0;
            return record;
        }
        moves.push_back(text);
    }
    record.end = "adjudicated";
    // A knight or bishop ahead is already enough, since either counts 3.
    record.whiteScore = record.finalBalance >= 3 ? 1.0 : record.finalBalance <= -3 ? 0.0 : 0.5;
    return record;
}

}  // namespace strength

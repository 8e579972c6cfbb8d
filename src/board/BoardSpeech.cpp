/*
 * Turns squares, moves, selections, clocks and material into sentences for a player who listens.
 * The sentence builders go through Text, which looks a key up in the localization file and takes
 * the English fallback and the values for {0}, {1} and so on. Piece, side and square words are
 * built first and passed in as those values, so a translation can place them in its own order.
 * Nothing is kept between calls. MoveSaid reads check and mate from the board, so the move must
 * already be made there.
 */
#include "board/BoardSpeech.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Language/LanguageService.h"
#include "rules/ChessMng.h"
#include "rules/Helper.h"

namespace {

// The fallbacks are the English texts.
struct Named {
    char type;
    const char* name;
};
constexpr Named kPieces[] = {{'p', "pawn"}, {'n', "knight"}, {'b', "bishop"},
                             {'r', "rook"}, {'q', "queen"},  {'k', "king"}};

// "2:05", as a clock is read out.
std::string spokenTime(float seconds) {
    // A negative clock reads 0:00, and the fraction is cut rather than rounded: 125.9 gives 125,
    // read as 2:05. Minutes are not split into hours, so 3600 gives 60:00.
    const int whole = static_cast<int>(std::max(seconds, 0.0f));
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

const char* englishName(char type) {
    for (const Named& piece : kPieces)
        if (piece.type == type) return piece.name;
    // Only the lowercase letters of the table match; another letter still yields a word that can
    // be spoken.
    return "piece";
}

}  // namespace

std::string BoardSpeech::Text(std::string_view key, std::string_view fallback,
                              const std::vector<std::string>& args) {
    return LanguageService::Instance().GetFromFile(File, key, fallback, args);
}

std::string BoardSpeech::PieceName(char type) {
    return Text(std::string("Piece.") + type, englishName(type));
}

// Per colour and piece, since the colour's word agrees with the piece's gender in most of the
// languages.
std::string BoardSpeech::PieceOf(char type, bool white) {
    const std::string fallback = std::string(white ? "white " : "black ") + englishName(type);
    // The colour letter goes before the piece letter: a white knight is "Piece.wn", while
    // PieceName uses "Piece.n".
    return Text(std::string("Piece.") + (white ? 'w' : 'b') + type, fallback);
}

std::string BoardSpeech::SideName(bool white) {
    return white ? Text("Side.White", "White") : Text("Side.Black", "Black");
}

std::string BoardSpeech::SquareName(const ChessMng& chess, int index) {
    const Piece* piece = chess.Board[index];
    return Text("Square", "{0}, {1}",
                {Helper::GetAlge(index),
                 piece ? PieceOf(piece->Type, piece->Color) : Text("Empty", "empty")});
}

std::string BoardSpeech::MoveSaid(const Move& move, ChessMng& chess) {
    const std::string side = SideName(move.color);
    const std::string to = Helper::GetAlge(move.to);
    std::string said;
    // Castling is tested first, because its sentence names neither the piece nor the square.
    if (Helper::CheckMoveType(move, MoveType::KSideCastle))
        said = Text("Move.CastleShort", "{0}: castles kingside", {side});
    else if (Helper::CheckMoveType(move, MoveType::QSideCastle))
        said = Text("Move.CastleLong", "{0}: castles queenside", {side});
    else if (move.CapturePiece)
        said = Text("Move.Capture", "{0}: {1} takes {2} on {3}",
                    {side, PieceName(move.Piece), PieceName(move.CapturePiece), to});
    else
        said = Text("Move.Plain", "{0}: {1} {2}", {side, PieceName(move.Piece), to});
    // Added to the sentence instead of being a case of its own, since a promotion can also
    // capture: "White: pawn takes rook on b8, promotes to queen, check".
    if (Helper::CheckMoveType(move, MoveType::Promotion))
        said += ", " + Text("Move.Promotes", "promotes to {0}", {PieceName(move.promotion)});
    // With the move made, Turn is the side that must answer, so this tests the opponent's king.
    // Mate is asked for only when that king is attacked, so a stalemate adds nothing here.
    if (chess.CheckKingAttacked(chess.Turn))
        said += ", " +
                (chess.CheckMate() ? Text("Move.Mate", "checkmate") : Text("Move.Check", "check"));
    return said;
}

std::string BoardSpeech::Selected(const ChessMng& chess, int from, const std::vector<Move>& moves) {
    const Piece* piece = chess.Board[from];
    const std::string what =
        (piece ? PieceName(piece->Type) : std::string()) + " " + Helper::GetAlge(from);
    if (moves.empty()) return Text("Selected.None", "{0} selected, no moves", {what});
    std::string targets;
    for (const Move& move : moves) {
        const std::string square = Helper::GetAlge(move.to);
        // A search in the joined text is enough: squares are a letter and a digit with ", "
        // between them, so a match cannot span two of them.
        if (targets.find(square) != std::string::npos) continue;  // the four promotions
        if (!targets.empty()) targets += ", ";
        targets += square;
    }
    return Text("Selected", "{0} selected. Moves: {1}", {what, targets});
}

std::string BoardSpeech::Material(int balance) {
    if (balance == 0) return Text("Material.Even", "Material is even");
    // The sign picks the side and the size is said without it: -3 gives "Black is ahead by 3".
    return Text("Material.Ahead", "{0} is ahead by {1}",
                {SideName(balance > 0), std::to_string(std::abs(balance))});
}

std::string BoardSpeech::Clocks(float white, float black) {
    return Text("Clocks", "White {0}, Black {1}", {spokenTime(white), spokenTime(black)});
}

std::string BoardSpeech::LowTime(bool white, float seconds) {
    return Text("LowTime", "{0}: {1} left", {SideName(white), spokenTime(seconds)});
}

std::string BoardSpeech::IconName(std::string_view nodeName) {
    const auto& files = LanguageService::Instance().StringsByFile();
    const auto file = files.find(File);
    if (file == files.end()) return {};
    // Looked up directly instead of through Text, because there is no English fallback here: the
    // empty result tells the caller that the picture has no name.
    const auto text = file->second.find("Icon." + std::string(nodeName));
    return text == file->second.end() ? std::string() : text->second;
}

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/Move.h"

class ChessMng;

// What the board says to a player who does not see it, in the player's language: squares,
// moves, the selected piece's targets, the clocks and the material. The texts are in the
// localization file "Access".
struct BoardSpeech {
    static constexpr std::string_view File = "Access";

    static std::string Text(std::string_view key, std::string_view fallback,
                            const std::vector<std::string>& args = {});
    // "knight"; "white knight".
    static std::string PieceName(char type);
    static std::string PieceOf(char type, bool white);
    static std::string SideName(bool white);
    // "e4, white pawn" / "e5, empty"; index of the 0x88 board.
    static std::string SquareName(const ChessMng& chess, int index);
    // A move just made on chess: "Black: knight f6", "White: bishop takes knight on f7, check".
    static std::string MoveSaid(const Move& move, ChessMng& chess);
    // "Knight g1 selected. Moves: f3, h3" (or no moves).
    static std::string Selected(const ChessMng& chess, int from, const std::vector<Move>& moves);
    // Material ahead in pawns, positive for White.
    static std::string Material(int balance);
    static std::string Clocks(float white, float black);
    static std::string LowTime(bool white, float seconds);
    // The name of a button that shows only a picture, by its node's name; empty when unknown.
    static std::string IconName(std::string_view nodeName);
};

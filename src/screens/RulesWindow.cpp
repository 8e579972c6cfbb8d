#include "screens/RulesWindow.h"

const char* const RulesWindow::RulesText =
    "White moves first; the players take turns, one move each.\n\n"
    "King: one square in any direction. Queen: any distance in a straight line or diagonal. "
    "Rook: any distance along a rank or file. Bishop: any distance diagonally. Knight: an L, "
    "two squares one way and one to the side; it jumps over pieces. Pawn: one square forward, "
    "two from its first square; it captures one square diagonally forward.\n\n"
    "Castling: the king moves two squares towards a rook that has not moved, and the rook "
    "jumps over it. Not out of, through or into check.\n"
    "En passant: a pawn that has just moved two squares may be taken as if it had moved one.\n"
    "Promotion: a pawn reaching the last rank becomes a queen, rook, bishop or knight.\n\n"
    "Check: the king is attacked and must be saved at once. Checkmate: it cannot be saved, and "
    "the game is won.\n"
    "Draw: no legal move without being in check (stalemate), too little material to mate, the "
    "same position three times, or fifty moves each without a capture or pawn move.";

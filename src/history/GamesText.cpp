/*
 * Turns the level and player names stored with a game into the player's language, handing back
 * unknown names unchanged.
 */
#include "history/GamesText.h"

#include "board/GamePgn.h"
#include "ui/UiText.h"

std::string GamesText::Level(const std::string& stored) {
    // LevelOf gives 0 for a name it does not know.
    const int level = GamePgn::LevelOf(stored);
    return level == 0 ? stored : UiText::LevelName(level);
}

std::string GamesText::Player(const std::string& stored) {
    if (stored == "Player") return Get("Games.Player", "Player");
    if (stored == "Player 1") return Get("Games.Player1", "Player 1");
    if (stored == "Player 2") return Get("Games.Player2", "Player 2");
    const std::string computer = "Computer (";
    // "Computer (Hard)" has 15 characters and the prefix 10, so 4 are cut out: "Hard". The length
    // check keeps that subtraction from wrapping below zero.
    if (stored.size() > computer.size() && stored.starts_with(computer) && stored.ends_with(')'))
        return Get("Games.Computer", "Computer") + " (" +
               Level(stored.substr(computer.size(), stored.size() - computer.size() - 1)) + ")";
    return stored;
}

std::string GamesText::IllegalPosition(const FenFault& fault) {
    // The fault's own text is resolved first, with its arguments, and then fills {0} of the outer
    // sentence.
    return Get("Analysis.BadFen", "Not a legal position: {0}",
               {Get("Fen." + fault.key, fault.Text(), fault.args)});
}

#pragma once

// Where the game on the board stands; kept in GameData.
enum class GameState { GameStart = 0, Playing = 1, GameEnd = 2 };

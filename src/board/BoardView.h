#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/Captured.h"
#include "platform/math/Geometry.h"
#include "state/CapturedCounts.h"

namespace platform {
class Node;
class Image;
class Text;
struct Sprite;
}  // namespace platform

// What the board screen shows around the pieces: the cells and their marks, the coordinates,
// the captured-piece bars, the header's game line, and the background and board pictures.
class BoardView {
public:
    static constexpr int CellCount = 64;
    static constexpr const char* TypeIndex = "qrbnpQRBNP";
    static constexpr platform::Color SelectColor{0.8901961f, 0.68235296f, 0, 1};

    // Set once by the board's builder.
    struct Nodes {
        platform::Node* MainBoardCanvas = nullptr;
        platform::Image* GameBg = nullptr;
        std::vector<std::string> bgSprite;  // picture files by stored background number
        platform::Image* Gameboard = nullptr;
        platform::Image* chessBoardUI = nullptr;
        std::vector<std::string> BoardSprite;  // picture files by stored board number
        const platform::Sprite* selectedChess = nullptr;
        // Pictures of a target dot: on an empty cell and on a piece that can be taken.
        const platform::Sprite* moveDot = nullptr;
        const platform::Sprite* captureRing = nullptr;
        platform::Node* BoardGroup = nullptr;
        std::array<platform::Node*, CellCount> ChessGridTrans{};
        std::array<platform::Node*, 8> BoardColumn{};
        std::array<platform::Node*, CellCount> movingPoints{};
        platform::Node* SelectTransform = nullptr;
        platform::Node* unusedPieces = nullptr;
        platform::Node* LastFrom = nullptr;
        platform::Node* LastTo = nullptr;
        platform::Node* CheckGlow = nullptr;  // under the pieces
        platform::Node* CheckRing = nullptr;  // over them
        platform::Node* Coordinates = nullptr;
        std::array<platform::Text*, 8> FileLabels{};  // left to right on screen
        std::array<platform::Text*, 8> RankLabels{};  // bottom to top on screen
        platform::Node* TopCaptured = nullptr;
        platform::Node* BottomCaptured = nullptr;
        std::array<Captured, 10> CapturedUIArr{};
        std::array<platform::Text*, 2> Advantage{};  // "+N" beside the bottom, top strip
        platform::Node* VsCaption = nullptr;         // "Computer level"
        platform::Text* ComLevel = nullptr;
        platform::Text* LevelWinRate = nullptr;
        platform::Text* Player1 = nullptr;
        platform::Text* Player2 = nullptr;
        platform::Node* PvPTransform = nullptr;
        platform::Node* PvETransform = nullptr;
    };

    void Attach(Nodes nodes) { nodes_ = std::move(nodes); }
    const Nodes& nodes() const { return nodes_; }

    // The coordinates as the player last chose them.
    void ShowStoredCoordinates();
    platform::Node& CellOf(int boardIndex) const;

    // --- themes ---
    // The board picture the player chose, as the game shows it (none before it was set).
    const platform::Image* BoardPicture() const;
    void setGameBg(int bg);
    void setGameBoard(int board);
    // Files and ranks on the board's edge, stored as "Coordinates".
    void SetCoordinates(bool shown);
    // The captured bars' figures in the current piece style.
    void UpdateCapturedIcons();

    // --- orientation ---
    // Turns the board's group and the captured bars; the cells' order follows.
    void TurnBoard(bool isRotate);
    void ChangeColumnOrder();
    bool IsColumnRotated() const { return IsColumnRotated_; }
    void PlaceCoordinates();

    // --- the header's game line ---
    // The one-player header, with the computer's level unless ShowPuzzle follows.
    void ShowComputerGame(bool personWhite);
    // The puzzle's title in place of the level, and its moves left under it.
    void ShowPuzzle(const std::string& title);
    void ShowMovesLeft(const std::string& line);
    void ShowTwoPlayerGame();
    void setComLevel(int level);

    // --- cells and marks ---
    // Every cell takes a touch; those not in the targets are refused.
    void OpenCells();
    // A cell that takes the selected piece's move.
    void MarkTarget(int cell);
    void ShowTargetDot(int cell, bool capture);
    void ShowSelect(int column, int row);
    // The hint's origin cell.
    void ShowHintFrom(int boardIndex);
    void ClearCells();
    // Last move tint and check glow; -1 hides one.
    void ShowMarks(int lastFrom, int lastTo, int check);
    void ShowCaptured(const CapturedCounts& counts, int balance);

private:
    void ShowHeaderLines(bool puzzle);
    void MarkCell(platform::Node* mark, int boardIndex);

    Nodes nodes_;
    // The file containers list their cells from rank 8 down to rank 1, so a tall piece is drawn
    // over the cell behind it; rotated, the order is reversed.
    bool IsColumnRotated_ = false;
};

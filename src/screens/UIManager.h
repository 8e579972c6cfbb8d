#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/ScreenSeams.h"
#include "platform/math/Geometry.h"
#include "platform/scene/Behaviour.h"
#include "platform/sequence/Sequence.h"
#include "puzzles/PuzzleHome.h"
#include "state/GameSetup.h"

namespace platform {
class Node;
class Image;
class Text;
class CanvasGroup;
}  // namespace platform

class StartPanel;
class NewGameWindow;
class Loading;

// The top of the main scene: the home screen's pages and footer, the launch steps (stored
// settings, launch count, review prompt) and every change between the home screen and the board,
// each behind the loading overlay.
class UIManager : public platform::Behaviour, public PuzzleHome {
public:
    using GameType = ScreenSeams::GameType;

    struct Page {
        std::string PageName;
        platform::CanvasGroup* PageObj = nullptr;
        float staretedXPos = 0;
    };
    struct FooterBtn {
        std::string footerBtnName;
        platform::Image* Icon = nullptr;
        platform::Text* BtnTxt = nullptr;
    };

    static UIManager* Instance() { return instance; }

    static constexpr float PageSlide = 0.25f;
    static constexpr float FooterTint = 0.3f;
    static constexpr float BgHoldTime = 4.6f;
    static constexpr int RatingLaunches = 3;
    static constexpr float OnlineCheckTimeout = 2.0f;

    platform::Image* Fade = nullptr;
    StartPanel* starPanel = nullptr;
    NewGameWindow* newGameWindow = nullptr;
    platform::Node* _GameCanvas = nullptr;
    std::vector<Page> page;
    std::vector<Page> gamePage;
    Loading* loading = nullptr;
    std::vector<FooterBtn> footerBtn;
    platform::Color Green{0.36f, 0.80f, 0.34f, 1};
    platform::Image* gameBg = nullptr;
    platform::Node* MainBoardCanvas = nullptr;
    platform::Node* ResumeBtn = nullptr;
    int gameLaunchCount = 0;
    bool GameIsRated = false;
    // The player rated the game: the home screen stops offering it.
    void MarkRated() { GameIsRated = true; }
    // The footer bar: shown with the home pages, gone while the board is on screen.
    platform::Node* Footer = nullptr;

    UIManager();
    ~UIManager() override;

    void setPage(const std::optional<std::string>& pageName);
    // The page beside the shown one in the footer's order (step 1: the next, -1: the one
    // before); nothing past either end.
    void swipePage(int step);
    void setGamePage(const std::optional<std::string>& pageName);
    void setFfoterBtn(const std::optional<std::string>& btn);
    // Behind the loading overlay: keeps the new-game choices and starts the game on the board.
    void startGame(const GameSetup& setup);
    void resumeBtn();
    void backToMenu();
    // Leaves the board for the Puzzle page (saving the running game first).
    void backToPuzzles();
    void startPuzzleGame();
    bool OpenBoardForPuzzle(std::function<void()> start) override;
    void DelayInitBoard();
    platform::Sequence setBg();
    void loadgameSettings();
    void checkForRating();
    void showGameBg();
    // The overlay has gone from the board: its clocks may run.
    void BoardUncovered();

    void onStart() override;
    void onUpdate(float dt) override;

private:
    void FollowBoardBackground();
    void ShowBoard();
    void PrepareBoardPictures();
    void LeaveBoard(const std::string& page);

    bool boardBuilt_ = false;

    static inline UIManager* instance = nullptr;
};

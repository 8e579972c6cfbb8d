/*
 * Switches the home screen's pages and moves between home and board, doing the slow or visible
 * work behind the loading overlay. Starting, resuming and puzzles each hand the overlay a callback
 * that builds the board if needed, shows it and then begins the game. Leaving saves the game,
 * hides the board and gives the overlay the name of the page to return to. The board's clocks are
 * held while the overlay covers it, until BoardUncovered lets them run. An update each frame keeps
 * the home background equal to the board's.
 */
#include "screens/UIManager.h"

#include "Util/UtilTool.h"
#include "board/BoardUIMng.h"
#include "history/GamesScreen.h"
#include "platform/app/App.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/ResourceRoot.h"
#include "platform/base/SavePackage.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/Loading.h"
#include "screens/NewGameWindow.h"
#include "screens/SettingsWindow.h"
#include "screens/StartPanel.h"
#include "screens/StatisticsWindow.h"
#include "screens/ThemeWindow.h"
#include "screens/VsAiWindow.h"
#include "screens/VsPlayerWindow.h"
#include "services/AdManager.h"
#include "services/RatingWindow.h"
#include "state/GameData.h"

using namespace platform;

UIManager::UIManager() {
    instance = this;
}

// Clears the pointer only if it is still this object's, so a late destruction does not wipe out a
// newer manager.
UIManager::~UIManager() {
    if (instance != this) return;
    instance = nullptr;
}

void UIManager::onStart() {
    if (Fade) {
        tween::fade(*Fade, 0, 0.5f).onComplete([this] { Fade->node().setActive(false); });
    }
    if (loading) loading->show("Menu", [this] { PrepareBoardPictures(); });
    // Must run before checkForRating, which reads the GameIsRated loaded here.
    loadgameSettings();
    if (ResumeBtn) ResumeBtn->setActive(GameData::Instance().CanRestore);
    checkForRating();
}

// Shows the named page and hides the others. With no name, or one that fits no page, all pages go
// and the footer with them.
void UIManager::setPage(const std::optional<std::string>& pageName) {
    bool shown = false;
    for (Page& entry : page) {
        if (!entry.PageObj) continue;
        Node& obj = entry.PageObj->node();
        // Ends a slide still running from an earlier change, which would otherwise pull the page
        // towards its old target.
        tween::kill(obj);
        if (pageName && entry.PageName == *pageName) {
            shown = true;
            obj.setActive(true);
            tween::fade(*entry.PageObj, 1, PageSlide);
            tween::localMoveX(obj, 0, PageSlide).setEase(Ease::OutCirc);
            const bool subPageHidden = !gamePage.empty() && gamePage[0].PageObj &&
                                       !gamePage[0].PageObj->node().activeSelf();
            // resumeBtn hides the first sub-page, so the next page shown brings "Menu" back. The
            // Puzzle page resets it in any case.
            if (*pageName == "Puzzle" || subPageHidden) setGamePage("Menu");
        } else {
            tween::fade(*entry.PageObj, 0, PageSlide);
            tween::localMoveX(obj, entry.staretedXPos, PageSlide);
            obj.setActive(false);
        }
    }
    if (Footer) Footer->setActive(shown);
    setFfoterBtn(pageName);
}

// Looks for the first active page and steps from there. With three pages and the last one shown,
// step 1 gives index 3, which is out of range, so nothing happens.
void UIManager::swipePage(int step) {
    const int count = static_cast<int>(page.size());
    for (int i = 0; i < count; ++i) {
        if (!page[i].PageObj || !page[i].PageObj->node().activeSelf()) continue;
        if (i + step >= 0 && i + step < count) setPage(page[i + step].PageName);
        return;
    }
}

// Without a name only the background is hidden and the sub-pages stay as they are.
void UIManager::setGamePage(const std::optional<std::string>& pageName) {
    if (!pageName) {
        if (gameBg) gameBg->node().setActive(false);
        return;
    }
    for (Page& entry : gamePage) {
        if (!entry.PageObj) continue;
        Node& obj = entry.PageObj->node();
        tween::kill(obj);
        const bool match = entry.PageName == *pageName;
        obj.setActive(match);
        tween::fade(*entry.PageObj, match ? 1.0f : 0.0f, PageSlide);
        // Sub-pages slide vertically, so here staretedXPos is used as a y offset.
        auto move = tween::localMoveY(obj, match ? 0 : entry.staretedXPos, PageSlide);
        if (match) move.setEase(Ease::OutCirc);
    }
}

void UIManager::setFfoterBtn(const std::optional<std::string>& btn) {
    for (FooterBtn& entry : footerBtn) {
        const Color to = btn && entry.footerBtnName == *btn ? Green : Color::white();
        if (entry.Icon) tween::color(*entry.Icon, to, FooterTint);
        if (entry.BtnTxt) tween::color(*entry.BtnTxt, to, FooterTint);
    }
}

// Without the overlay no game starts. The callback holds its own copy of setup, as the caller's
// object may be gone when it runs.
void UIManager::startGame(const GameSetup& setup) {
    if (!loading) return;
    if (AdManager* ads = AdManager::Instance()) ads->ShowInt();
    loading->show(std::nullopt, [this, setup] {
        DelayInitBoard();
        startSequence(setBg());
        ShowBoard();
        if (!starPanel) return;
        StartPanel::KeepChoices(setup, starPanel->flipUI);
        if (BoardUIMng* board = BoardUIMng::Instance()) board->StartNewGame(setup);
        gameType = GameType::SimpleMode;
        // Stored as well as set, because loadgameSettings reads the type back at the next launch.
        SavePackage::instance().save("GameType", GameType::SimpleMode);
    });
}

void UIManager::resumeBtn() {
    if (!GameData::Instance().CanRestore || !loading) return;
    if (AdManager* ads = AdManager::Instance()) ads->ShowInt();
    loading->show(std::nullopt, [this] {
        DelayInitBoard();
        ShowBoard();
        if (BoardUIMng* board = BoardUIMng::Instance()) board->LoadGame();
    });
    if (!gamePage.empty() && gamePage[0].PageObj) gamePage[0].PageObj->node().setActive(false);
}

void UIManager::backToMenu() {
    LeaveBoard("Menu");
}

void UIManager::backToPuzzles() {
    LeaveBoard("Puzzle");
}

// The game is saved while its board is still on screen, before the page is hidden.
void UIManager::LeaveBoard(const std::string& pageName) {
    if (BoardUIMng* board = BoardUIMng::Instance()) board->StartDataSave();
    if (_GameCanvas) _GameCanvas->setActive(false);
    if (loading) loading->show(pageName, nullptr);
}

void UIManager::startPuzzleGame() {
    DelayInitBoard();
    ShowBoard();
}

// False means that start will not be called. True means only that it was handed to the overlay,
// not that it has run. An empty start would throw when called.
bool UIManager::OpenBoardForPuzzle(std::function<void()> start) {
    if (!loading) return false;
    loading->show(std::nullopt, [this, start = std::move(start)] {
        startPuzzleGame();
        start();
    });
    return true;
}

// Builds the board once, however often a game is started; later calls return at the flag.
void UIManager::DelayInitBoard() {
    BoardUIMng* board = BoardUIMng::Instance();
    // The board page doubles as the board's canvas and is hidden at home, so its activity
    // cannot tell whether the board was built.
    if (!board || boardBuilt_) return;
    boardBuilt_ = true;
    // The canvas is made active before Init runs on the board.
    if (MainBoardCanvas) MainBoardCanvas->setActive(true);
    board->Init();
}

void UIManager::PrepareBoardPictures() {
    // Decoding the board and the pieces takes several frames' worth of time; behind the still
    // launch overlay nobody sees it, where the first game's start would stutter.
    BoardUIMng* board = BoardUIMng::Instance();
    if (!board) return;
    const int stored = PreferenceStore::instance().getInt("Board", 0);
    const std::vector<std::string>& boards = board->BoardFiles();
    // The returned picture is not kept; the call is made for the decoding. A stored number outside
    // the list is skipped.
    if (stored >= 0 && stored < static_cast<int>(boards.size()))
        App::instance().textures().loadFile(resourceRoot() / boards[stored]);
    UtilTool::GetSprite("ChessPiece",
                        UtilTool::GetPieceUIPath(GameData::Instance().Theme, 'k', true));
}

void UIManager::ShowBoard() {
    // A return home hides the board page; every way back to a game shows it again. The home
    // screen, drawn above the board, goes at once: the overlay fades out onto the board.
    if (_GameCanvas) _GameCanvas->setActive(true);
    setPage(std::nullopt);
    setGamePage(std::nullopt);
    BoardUIMng* board = BoardUIMng::Instance();
    // Holds the clocks only while the overlay is really up, so loading time does not count against
    // a player. BoardUncovered is the counterpart that releases them.
    if (board && loading && loading->node().activeInHierarchy()) board->Clocks().Hold(true);
}

void UIManager::BoardUncovered() {
    if (BoardUIMng* board = BoardUIMng::Instance()) board->Clocks().Hold(false);
}

Sequence UIManager::setBg() {
    co_await wait(BgHoldTime);
    if (gameBg) gameBg->node().setActive(false);
}

void UIManager::showGameBg() {
    if (!gameBg) return;
    // Takes over the picture before the node is shown, so the former background does not flash up
    // first.
    FollowBoardBackground();
    gameBg->node().setActive(true);
}

void UIManager::FollowBoardBackground() {
    // The home background is the picture the player chose for the board, also when it changes
    // while the home screen is up.
    BoardUIMng* board = BoardUIMng::Instance();
    const Image* chosen = board ? board->Background() : nullptr;
    // Comparing names first avoids assigning the sprite anew in every frame, since onUpdate calls
    // this each time.
    if (gameBg && chosen && gameBg->sprite.name != chosen->sprite.name)
        gameBg->sprite = chosen->sprite;
}

void UIManager::onUpdate(float) {
    FollowBoardBackground();
}

/*
 * Shows how a game or puzzle ended and offers the next step. Build wires the nodes once and leaves
 * them inactive; Show with a result opens the panel and picks the Init overload for that kind of
 * result. Init rebinds the footer buttons first, then sets icon, sound and texts. The panel leaves
 * through Hide, which lets its window finish closing, or through Dismiss, which also puts the
 * result on a ribbon over the board. GameData and ChessMng are read while the panel is being
 * filled, so they must still describe the finished game at that moment.
 */
#include "board/WinPanel.h"

#include "Language/LanguageService.h"
#include "board/BoardUIMng.h"
#include "board/GameOverWindow.h"
#include "board/GamePgn.h"
#include "board/ScreenSeams.h"
#include "platform/access/Access.h"
#include "platform/app/App.h"
#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/ResourceLoader.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"
#include "ui/PanelUIMng.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

using namespace platform;

std::string WinPanel::InfoName(GameEndInfo info) {
    switch (info) {
        case GameEndInfo::Win:
            return "Win";
        case GameEndInfo::TimeOut:
            return "TimeOut";
        case GameEndInfo::Fail:
            return "Fail";
        case GameEndInfo::Draw:
            return "Draw";
        case GameEndInfo::Stalemate:
            return "Stalemate";
        case GameEndInfo::InsufficientMaterial:
            return "InsufficientMaterial";
        case GameEndInfo::ThreefoldRepeat:
            return "ThreefoldRepeat";
        case GameEndInfo::FiftyRoundDraw:
            return "FiftyRoundDraw";
    }
    // Reached only by a value the switch does not name, which then appears in the log as its
    // number.
    return std::to_string(static_cast<int>(info));
}

void WinPanel::Show() {
    BasePanel::Show();
    if (gameOverWindow) gameOverWindow->Open();
}

void WinPanel::Show(const GameResult& result) {
    Open();
    // Each alternative of GameResult goes to the Init overload for its type; an alternative
    // without a fitting overload does not compile.
    std::visit([this](const auto& shown) { Init(shown); }, result);
    if (Title && Info) {
        const std::string& title = Title->text();
        // Title and line are announced as one text, with a full stop between them unless the title
        // already ends in a mark: "Checkmate !" gives "Checkmate ! You Win !", while "You
        // resigned" gives "You resigned. Computer Wins !".
        const bool stops =
            !title.empty() && std::string_view(".!?").find(title.back()) != std::string_view::npos;
        platform::Access::instance().announce(title + (stops ? " " : ". ") + Info->text());
    }
}

void WinPanel::Hide() {
    // Without a window there is no closing to wait for. With one, the base hide is handed on as a
    // callback, so callers must not count on the panel being gone when this returns.
    if (!gameOverWindow) {
        BasePanel::Hide();
        return;
    }
    // The panel goes when its window has finished closing, so the closing is seen.
    gameOverWindow->CloseThen([this] { BasePanel::Hide(); });
}

void WinPanel::Dismiss() {
    if (resultRibbon && Title) {
        const std::string score = GamePgn::Result();
        // In PGN "*" marks a game without a result, which would tell the player nothing, so the
        // title then stands alone. Otherwise the score follows it, as in "Checkmate !   1-0".
        resultRibbon->setText(score == "*" ? Title->text() : Title->text() + "   " + score);
        // The label is a child of the ribbon's frame, so the parent is switched to show text and
        // frame together; HideRibbon does the same.
        resultRibbon->node().parent()->setActive(true);
    }
    Close();
}

void WinPanel::HideRibbon() {
    if (resultRibbon) resultRibbon->node().parent()->setActive(false);
}

std::string WinPanel::GetText(std::string_view file, std::string_view key,
                              std::string_view fallback) {
    return LanguageService::Instance().GetFromFile(file, key, fallback);
}

// One index serves both picture and sound: 0 victory, 1 draw, 2 defeat, 3 time out. The keys are
// looked up in UiText::File, and a missing label is passed over.
void WinPanel::SetTexts(int icon, std::string_view titleKey, std::string_view titleFallback,
                        std::string_view infoKey, std::string_view infoFallback) {
    InitWinIcon(icon);
    PlayGameEndSound(icon);
    if (Title) Title->setText(GetText(UiText::File, titleKey, titleFallback));
    if (Info) Info->setText(GetText(UiText::File, infoKey, infoFallback));
}

void WinPanel::InitFooter(bool solved) {
    const GameData& data = GameData::Instance();
    // A puzzle solved outside PuzzleMode is neither next nor failed: its footer reads New Game and
    // the round button keeps Retry.
    const bool next = ScreenSeams::gameType() == ScreenSeams::GameType::PuzzleMode && solved;
    // A failed puzzle is most often tried again: that is the labelled button, a new game the
    // round one beside it.
    const bool failed = data.IsChallenge && !solved;
    auto newGame = [this] {
        ScreenSeams::newGameWindow();
        Hide();
    };
    if (footerBtn) {
        // The same button serves every result, so the listener of the last showing has to go
        // first, or one click would run both actions.
        footerBtn->removeAllListeners();
        if (footerBtnTxt)
            footerBtnTxt->setText(next     ? UiText::Caption("GameEnd.Next", "Next")
                                  : failed ? GetText("BoardExtra", "Retry", "Retry")
                                           : UiText::Caption("GameEnd.NewGame", "New Game"));
        // The case is captured by value because the click comes long after this method has
        // returned.
        footerBtn->addListener([this, next, failed, newGame] {
            if (next) return ClickNext();
            if (failed) return ClickRetry();
            newGame();
        });
    }
    // Rematch is for games and the round retry button for puzzles, so each showing turns one on
    // and the other off.
    if (rematchBtn) rematchBtn->setActive(!data.IsChallenge);
    if (!retryBtn) return;
    retryBtn->setActive(data.IsChallenge);
    if (Button* side = retryBtn->getComponent<Button>()) {
        side->removeAllListeners();
        // The counterpart of the footer: after a failure the footer retries and this button starts
        // a new game; in the other puzzle cases this one retries.
        side->addListener([this, failed, newGame] {
            if (failed) return newGame();
            ClickRetry();
        });
    }
    if (Node* caption = retryBtn->find("Caption"))
        caption->getComponent<Text>()->setText(failed
                                                   ? UiText::Caption("GameEnd.NewGame", "New Game")
                                                   : GetText("BoardExtra", "Retry", "Retry"));
    Node* icon = retryBtn->find("Icon");
    Image* picture = icon ? icon->getComponent<Image>() : nullptr;
    const Sprite* sprite =
        App::instance().textures().get(UiKit::Icons, failed ? "Icon_Play" : "Icon_Restart");
    // Without the sprite the button keeps the picture it had.
    if (picture && sprite) picture->sprite = *sprite;
}

void WinPanel::Init(Resignation resignation) {
    // Resigning does not solve a puzzle, so in one the footer offers Retry.
    InitFooter(false);
    const GameData& data = GameData::Instance();
    const bool white = resignation.whiteResigned;
    // Against the computer the resigning colour is not looked at: the one who resigned is taken to
    // be the person.
    const std::string title =
        data.IsOnePlayer ? GetText("BoardExtra", "Result.YouResigned", "You resigned")
        : white          ? GetText("BoardExtra", "Result.WhiteResigned", "White resigned")
                         : GetText("BoardExtra", "Result.BlackResigned", "Black resigned");
    if (data.IsOnePlayer) {
        SetTexts(2, "GameEnd.COMWins", "Computer Wins !", "GameEnd.COMWins", "Computer Wins !");
    } else if (white) {
        SetTexts(0, "GameEnd.Player2Wins", "Player 2 Wins !", "GameEnd.Player2Wins",
                 "Player 2 Wins !");
    } else {
        SetTexts(0, "GameEnd.Player1Wins", "Player 1 Wins !", "GameEnd.Player1Wins",
                 "Player 1 Wins !");
    }
    // Must follow SetTexts, which has put the winner in both title and line. Only the title is
    // replaced, so a resignation by White reads "White resigned" above "Player 2 Wins !".
    if (Title) Title->setText(title);
}

void WinPanel::Init(GameEndInfo info) {
    const GameData& data = GameData::Instance();
    const bool personToMove = data.IsPlayerRound();
    const bool whiteToMove = ChessMng::Instance().Turn;
    // The side to move is the one that was mated, so a puzzle counts as solved when a win is
    // reported and it is not the person's turn. InitChallenge tests the same condition, and the
    // two must agree or the buttons would not match the texts.
    InitFooter(data.IsChallenge && info == GameEndInfo::Win && !personToMove);
    if (data.IsChallenge) return InitChallenge(info);

    switch (info) {
        case GameEndInfo::Win:
        case GameEndInfo::TimeOut: {
            // The side to move has been mated or has run out of time.
            const bool mate = info == GameEndInfo::Win;
            // Running out of time shows icon 3 whoever lost. A mate shows defeat only when the
            // computer mated the person; with two people at the board somebody present has won, so
            // it is a victory.
            const int icon = !mate ? 3 : data.IsOnePlayer && personToMove ? 2 : 0;
            const std::string_view title = mate ? "GameEnd.Checkmate" : "GameEnd.TimeOut";
            if (data.IsOnePlayer && personToMove)
                return SetTexts(icon, title, "Checkmate !", "GameEnd.COMWins", "Computer Wins !");
            if (data.IsOnePlayer)
                return SetTexts(icon, title, "Checkmate !", "GameEnd.YouWins", "You Win !");
            // White to move means White has lost, so the win goes to Player 2.
            if (whiteToMove)
                return SetTexts(icon, title, "Checkmate !", "GameEnd.Player2Wins",
                                "Player 2 Wins !");
            return SetTexts(icon, title, "Checkmate !", "GameEnd.Player1Wins", "Player 1 Wins !");
        }
        case GameEndInfo::Stalemate:
            return SetTexts(1, "GameEnd.Draw", "Draw Game", "GameEnd.Stalemate",
                            "Draw by Stalemate");
        case GameEndInfo::InsufficientMaterial:
            return SetTexts(1, "GameEnd.Draw", "Draw Game", "GameEnd.InsufficientMaterial",
                            "Draw by Insufficient Material");
        case GameEndInfo::ThreefoldRepeat:
            return SetTexts(1, "GameEnd.Draw", "Draw Game", "GameEnd.Threefold",
                            "Draw by Threefold");
        case GameEndInfo::FiftyRoundDraw:
            return SetTexts(1, "GameEnd.Draw", "Draw Game", "GameEnd.FiftyMove",
                            "Draw by Fifty-move rule");
        // Neither value names a reason for the draw, so the line repeats the title.
        case GameEndInfo::Draw:
        case GameEndInfo::Fail:
            return SetTexts(1, "GameEnd.Draw", "Draw Game", "GameEnd.Draw", "Draw Game");
    }
}

void WinPanel::InitChallenge(GameEndInfo info) {
    const GameData& data = GameData::Instance();
    if (info == GameEndInfo::Win && !data.IsPlayerRound()) {
        // Tells the puzzle screens once for each time a solved result is shown.
        if (ScreenSeams::hooks.PuzzleSolved) ScreenSeams::hooks.PuzzleSolved();
        const ScreenSeams::PuzzleLevel level = BoardUIMng::CurrentChallenge();
        InitWinIcon(0);
        PlayGameEndSound(0);
        if (Title)
            Title->setText(
                GetText(UiText::File, "GameEnd.ChallengeComplete", "Challenge Completed !"));
        // The level number takes the place of {0} and the kind that of {1}: level 12 of kind "One
        // Move" reads "Lvl.12 One Move" at the end of the fallback text.
        if (Info)
            Info->setText(LanguageService::Instance().GetFromFile(
                UiText::File, "GameEnd.ChallengeDesc", "You solved for Challenge: Lvl.{0} {1}",
                {std::to_string(level.number), level.kind}));
        return;
    }
    // Fail is the one value expected here. Another is logged and still shown as a failure, so the
    // panel does not keep the texts of an earlier result.
    if (info != GameEndInfo::Fail) Log::error("Wrong GameEndInfo: " + InfoName(info));
    SetTexts(2, "GameEnd.ChallengeFail", "Keep it Up !", "GameEnd.ChallengeFailDesc",
             "Challenge failed, but you can do better with more practice :)");
}

void WinPanel::InitWinIcon(int index) {
    for (int i = 0; i < 4; ++i)
        if (WinIcon[i]) WinIcon[i]->node().setActive(i == index);
}

void WinPanel::PlayGameEndSound(int index) {
    // Indexed by icon: victory plays 3, draw 1 and defeat 2. The time-out icon, 3, lies past the
    // end of the table, so the range check leaves it silent.
    static constexpr int sounds[] = {3, 1, 2};
    if (index >= 0 && index < 3) SoundManager::Instance().playSfx(sounds[index]);
}

void WinPanel::ClickNext() {
    Hide();
    const ScreenSeams::PuzzleLevel puzzle = BoardUIMng::CurrentChallenge();
    // Solving level 4 of the map stores 5. A puzzle that opens no further level leaves the stored
    // value alone.
    if (puzzle.opensNext) PreferenceStore::instance().setInt("ReachedLevel", puzzle.number + 1);
    // A hook that returns false has opened nothing, so the map is asked for just as if no hook
    // were set.
    if (!ScreenSeams::hooks.OpenNextPuzzle || !ScreenSeams::hooks.OpenNextPuzzle())
        ScreenSeams::puzzleMap();
}

void WinPanel::ClickOK() {
    Hide();
    if (PanelUIMng* panels = PanelUIMng::Instance()) panels->Show(PanelType::ChallengePanel);
}

void WinPanel::ClickRetry() {
    ReloadGame();
    Hide();
}

void WinPanel::ReloadGame() {
    if (ScreenSeams::hooks.ReplayPuzzle) return ScreenSeams::hooks.ReplayPuzzle();
    // Without a hook the level is read straight from the resources: file 7 becomes
    // "PuzzleLevels/7".
    const std::string path = "PuzzleLevels/" + std::to_string(BoardUIMng::CurrentChallenge().file);
    std::optional<std::string> fen = ResourceLoader().loadText(path);
    // ClickRetry hides the panel after this return too, which leaves the finished position on the
    // board.
    if (!fen) {
        Log::error("Puzzle level file not found: " + path);
        return;
    }
    BoardUIMng* board = BoardUIMng::Instance();
    if (board != nullptr && !board->StartChallengeGame(*fen))
        Log::error("Puzzle level " + path + " holds no playable position; the board is unchanged");
}

void WinPanel::ClickMainMenu() {
    Hide();
    if (PanelUIMng* panels = PanelUIMng::Instance()) panels->Show(PanelType::HomePanel);
    ScreenSeams::home();
}

// Restarts at once, whereas the footer's New Game goes through ScreenSeams and may open a window
// first.
void WinPanel::ClickNewGame() {
    Hide();
    if (BoardUIMng* board = BoardUIMng::Instance()) board->RestartWithCurrentSettings();
}

// The callbacks hold a reference to the panel component, which sits on the root above their
// buttons. The members set here are what the other methods work on, so Build has to run before the
// first showing.
WinPanel& WinPanel::Build(Node& overlay) {
    Node& root = UiKit::Fill(overlay, "WinPanel");
    auto& panel = root.addComponent<WinPanel>();
    Node& frame = UiKit::Fill(root, "GameOverWindow");
    auto& window = frame.addComponent<GameOverWindow>();
    panel.gameOverWindow = &window;
    // Closed, the final position stays on the board with Undo at hand; the menu shows it again.
    Image& backdrop = UiKit::Backdrop(frame, root, [&panel] { panel.Dismiss(); });
    Node& content = UiKit::LightCard(frame, "Obj", {0, -80}, {600, 660});
    UiKit::IconButton(content, "CloseBtn", {250, 310}, "Grey", "Icon_Close", "",
                      [&panel] { panel.Dismiss(); });
    CanvasGroup& fading = content.addComponent<CanvasGroup>();
    UiKit::IconButton(content, "AnalyseBtn", {-250, 310}, "Blue", "Icon_Hint", "", [] {
        const std::optional<std::string> pgn = GamePgn::Text();
        // Does nothing when the game yields no PGN or no screen has set OpenAnalysis.
        if (pgn && ScreenSeams::OpenAnalysis) ScreenSeams::OpenAnalysis(*pgn);
    });
    Node& header = UiKit::Ribbon(content, "", 310);
    panel.Title = header.find("Title")->getComponent<Text>();
    // The order has to match the icon indexes used by SetTexts and the sound table.
    static const char* icons[] = {"Result_Victory", "Result_Draw", "Result_Defeat",
                                  "Result_TimeOut"};
    for (int i = 0; i < 4; ++i) {
        // All the pictures share one place on the card, so InitWinIcon must keep the others
        // inactive.
        Node& icon =
            UiKit::Box(content, std::string("WinIcon") + char('0' + i), {0, 110}, {230, 230});
        panel.WinIcon[i] = &UiKit::Picture(icon, UiKit::Badges, icons[i]);
    }
    panel.Info = &UiKit::Paragraph(content, "Info", {0, -80}, {520, 100}, "", 32);
    panel.Info->setFont("DejaVuSans-Bold");
    Node& footer = UiKit::TextButton(content, "NewGameBtn", {0, -226}, {320, 104}, "Green",
                                     UiText::Caption("GameEnd.NewGame", "New Game"), [] {});
    panel.footerBtn = footer.getComponent<Button>();
    panel.footerBtnTxt = footer.find("Caption")->getComponent<Text>();
    // The footer's own listeners are replaced at every showing; the press feedback stays.
    panel.footerBtn->removeAllListeners();
    // Round buttons say what they do beneath them, dark on the light card.
    auto captioned = [](Node& button) -> Node& {
        // Relies on the button having a "Caption" child with a Text.
        Text& caption = *button.find("Caption")->getComponent<Text>();
        caption.color = UiKit::Ink;
        caption.shrinkToFit = true;
        return button;
    };
    // This first listener lasts until InitFooter replaces it; the Rematch listener below is never
    // replaced.
    panel.retryBtn = &captioned(UiKit::IconButton(
        content, "RetryBtn", {210, -226}, "Orange", "Icon_Restart",
        panel.GetText("BoardExtra", "Retry", "Retry"), [&panel] { panel.ClickRetry(); }));
    panel.rematchBtn = &captioned(UiKit::IconButton(
        content, "RematchBtn", {-210, -226}, "Blue", "Icon_Flip",
        panel.GetText("BoardExtra", "Rematch", "Rematch"), [&panel] { panel.ClickRematch(); }));
    window.Assemble(backdrop, fading, footer);
    // In the gap between the lower captured bar and the buttons, clear of the player cards.
    Node& ribbonNode = UiKit::Box(overlay, "ResultRibbon", {0, -410}, {440, 64});
    UiKit::Frame(ribbonNode, "Panel_Header", 48, 2);
    Node& ribbonText = UiKit::Box(ribbonNode, "Text", {0, 3}, {420, 48});
    panel.resultRibbon = &UiKit::Label(ribbonText, "", 28, UiKit::Light, true);
    panel.resultRibbon->shrinkToFit = true;
    ribbonNode.setActive(false);
    frame.setActive(false);
    root.setActive(false);
    return panel;
}

void WinPanel::ClickRematch() {
    Hide();
    // Against the computer the player takes the other side.
    GameSetup setup = GameSetup::Of(GameData::Instance());
    // Only the local setup is changed here; the new side counts once StartNewGame takes it.
    if (setup.OnePlayer()) setup.playerWhite = !setup.playerWhite;
    if (BoardUIMng* board = BoardUIMng::Instance()) board->StartNewGame(setup);
}

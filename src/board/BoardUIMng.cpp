// Game start, turn flow, orientation, resuming a stored game.
#include "board/BoardUIMng.h"
#include "platform/access/Access.h"

#include <cmath>

#include "ai/ChessAIMng.h"
#include "board/PieceUI.h"
#include "board/PromotionPanel.h"
#include "board/ScreenAngle.h"
#include "board/ScreenSeams.h"
#include "platform/app/App.h"
#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/ResourceRoot.h"
#include "platform/base/SavePackage.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/ChessMng.h"
#include "state/ChessMngSave.h"
#include "state/Config.h"
#include "state/GameData.h"
#include "state/PlayerData.h"
#include "state/StoredGame.h"
#include "ui/UiText.h"

using namespace platform;

BoardUIMng::BoardUIMng() {
    instance = this;
    ++PlayerData::Instance().launchCount;
    chessMng = &ChessMng::Instance();
    platform::Access::instance().setBoard(&access_);
}

BoardUIMng::~BoardUIMng() {
    // Cleared only while it still points here; if a newer board has registered itself already, its
    // entry must survive this one's end. The same holds for the access board below.
    if (instance == this) instance = nullptr;
    if (platform::Access::instance().board() == &access_)
        platform::Access::instance().setBoard(nullptr);
}

// The callbacks hold a bare this, so a part that keeps them must not call them after the
// controller is gone.
BoardEvents BoardUIMng::Events() {
    return {
        .piecesInactive = [this] { PiecesInactive(); },
        .piecesBlock = [this](bool block) { PiecesBlock(block); },
        .play = [this](const Move& move) { ShowMove(move); },
        .showHint = [this](const Move& move) { ShowRangeInBoard(move); },
        .clearRange = [this] { ClearRange(); },
        .stopGame = [this] { StopComputer(); },
        .closeGamePanels = [this] { CloseGamePanels(); },
        .announce = [](const std::string& line) { platform::Access::instance().announce(line); }};
}

PieceUI::Host BoardUIMng::PieceHost() {
    return {
        .cellOf = [this](int index) -> Node& { return CellOf(index); },
        .placed =
            [this](PieceUI& view) { BoardPiece[Helper::Index128ToUIBoard(view.Index)] = &view; },
        .touched = [this](PieceUI& view) { ShowMove(view); },
        .lifted = [this](PieceUI& view) { ToSelectStorage(view); },
        .dropped = [this](Node& target) { return DropOn(target); }};
}

void BoardUIMng::onStart() {
    App::instance().setTargetFrameRate(60);
}

// Builds what all games share: the pool of piece views and the cells' listeners. Later games deal
// the same views out again through GameInit. A second call would add a second listener to each
// cell button.
void BoardUIMng::Init() {
    PieceArr.fill(nullptr);
    Kings.fill(nullptr);
    MoveDic.clear();
    BoardPiece.fill(nullptr);
    clocks_.ResetLastMoves();
    CapturedPieceStack.clear();
    CapturedPieceDict.clear();
    setGameBoard(PreferenceStore::instance().getInt("Board", 0));
    UpdateLogUIRes();
    for (int i = 0; i < PoolSize; ++i) {
        PieceUI& view = pieceTemplate_(*view_.nodes().unusedPieces);
        // "Piece1" and "Piece4" name the settings window's style choices.
        view.node().setName("PieceView" + std::to_string(i));
        // Views wait hidden under unusedPieces until InitChessPiece gives them a piece.
        view.node().setActive(false);
        view.SetHost(pieceHost_);
        PieceArr[i] = &view;
    }
    for (int i = 0; i < CellCount; ++i) {
        Node* cell = view_.nodes().ChessGridTrans[i];
        if (auto* button = cell->getComponent<Button>())
            button->addListener([this, cell, i] { ClickMovableGrid(*cell, i); });
    }
    setGameBg(PreferenceStore::instance().getInt("Bg", 0));
    view_.ShowStoredCoordinates();
}

void BoardUIMng::StopComputer() {
    // The sequences end before the search does and before ForceQuit is cleared. One still polling
    // would otherwise see thinking end with the flag down, and play or show a move of the game
    // being left.
    computer_.Stop();
    ending_.Stop();
    // Its wait for an interrupted search ends here; the board is laid out afresh anyway, and the
    // flag it would have cleared must not stop the next search.
    saver_.Stop();
    ChessAIMng& ai = ChessAIMng::Instance();
    ai.StopSearch();
    // Left set, the flag would make the next ComputerMove return without playing its move.
    ai.ForceQuit = false;
}

void BoardUIMng::LeaveRunningGame() {
    // A game against the computer left for another one stands as a loss (it was counted when it
    // started); one without a move is taken back by the save instead.
    if (GameData::Instance().GameState == GameState::Playing && !chessMng->History.empty())
        PlayerData::Instance().CountLoss();
}

// Starts a game in a fixed order: refuse a bad puzzle, settle the game being left, stop its work,
// store the settings, set the position, then lay out the board. The settings come before GameInit
// because the header and the board's orientation are read from them.
bool BoardUIMng::StartNewGame(const GameSetup& setup) {
    const bool puzzle = setup.mode == GameMode::Puzzle;
    if (puzzle && !AcceptsStart(setup.puzzle.fen)) return false;
    // Must come before the state is overwritten below, as it judges the old game by its GameState
    // and History.
    LeaveRunningGame();
    StopComputer();
    // A puzzle has no clocks: the rows would only show dashes.
    clocks_.ShowClocks(!puzzle && setup.timer != 1);
    GameData& data = GameData::Instance();
    data.IsChallenge = puzzle;
    data.IsOnePlayer = setup.OnePlayer();
    data.CanRestore = false;
    data.GameState = GameState::Playing;
    PlayerData& player = PlayerData::Instance();
    if (puzzle) {
        // The record's level, colour and clocks stay: a puzzle reads its timer setting as 1.
        data.ChallengeID = setup.puzzle.id;
        data.ChallengeMovecount = setup.puzzle.moves;
        ++player.ChallengeTotalGame;
    } else {
        KeepSetup(setup);
        // Games are counted at the start, per level against the computer: level 1 counts in entry
        // 0, and a level out of range counts in the nearest entry.
        ++(setup.OnePlayer()
               ? player.P1LvTotalGame[std::clamp(setup.level, 1, Config::LevelCount) - 1]
               : player.Player2TotalGame);
    }
    // The log's callbacks may be unset, so they are tested before the call.
    if (moveLog_.clear) moveLog_.clear();
    chessMng->GameStart(puzzle ? setup.puzzle.fen : std::string(StartFen));
    GameInit();
    // Comes after GameInit, because it enables the views that GameInit dealt and may start the
    // computer on the finished board.
    ChangePlayer();
    return true;
}

void BoardUIMng::KeepSetup(const GameSetup& setup) {
    GameData& data = GameData::Instance();
    data.SetDifficulty(setup.level);
    data.SetPlayerColor(setup.playerWhite);
    data.SetTimerSetting(setup.timer);
    data.SetAddTimeSetting(setup.addTime);
    // Settings run from 1 to 5 and the table from 0: setting 3 reads TimerSet[2]. The clamp guards
    // only this lookup; the setting itself is passed on as given.
    const float start = Config::TimerSet[std::clamp(setup.timer, 1, 5) - 1];
    data.Timer1 = start;
    data.Timer2 = start;
}

bool BoardUIMng::StartChallengeGame(const std::string& fen) {
    const GameData& data = GameData::Instance();
    // Only the position comes from the caller; the puzzle's number and move count are those
    // already in GameData.
    return StartNewGame(GameSetup::Puzzle({fen, data.ChallengeID, data.ChallengeMovecount}));
}

// A game from a position set up by hand: two players, no clocks (setting 1 is the untimed one),
// and not added to the game totals.
bool BoardUIMng::StartCustomizedGame(const std::string& fen) {
    if (!AcceptsStart(fen)) return false;
    LeaveRunningGame();
    StopComputer();
    chessMng->GameStart(fen);
    GameData& data = GameData::Instance();
    data.IsChallenge = false;
    data.SetTimerSetting(1);
    data.SetAddTimeSetting(1);
    data.IsOnePlayer = false;
    data.CanRestore = false;
    data.GameState = GameState::Playing;
    if (moveLog_.clear) moveLog_.clear();
    GameInit();
    ChangePlayer();
    return true;
}

bool BoardUIMng::AcceptsStart(const std::string& fen) const {
    std::string fault;
    if (chessMng->Accepts(fen, fault)) return true;
    // Checked before anything stops, so the game on the board goes on as it was.
    Log::error("Refused to start from \"" + fen + "\": " + fault + "; the game goes on");
    return false;
}

void BoardUIMng::RestartWithCurrentSettings() {
    StartNewGame(GameSetup::Of(GameData::Instance()));
}

// Lays out the position already in chessMng under the settings already in GameData, so both must
// be set before the call. Clearing comes before dealing, since both work on the same pool of
// views.
void BoardUIMng::GameInit() {
    CloseGamePanels();
    ending_.Reset();
    ClearChessBoard();
    ClearRange();
    InitTimer();
    InitGameInfo();
    InitChessPiece();
    StopShakeAll(false, false);
    computer_.ClearHint();
    saver_.Reset();
    PiecesBlock(true);
    const GameData& data = GameData::Instance();
    // The board turns only when the person plays Black against the computer; puzzles and
    // two-player games start with White's orientation.
    BoardRotate(data.IsOnePlayer && !data.IsChallenge && !data.PlayerColor());
    UpdateBoardMarks();
    BoardIsInit = true;
}

void BoardUIMng::ClearChessBoard() {
    // InitChessPiece pushes the spare views again, so entries left from the last game would put a
    // view on the stack twice.
    CapturedPieceStack.clear();
    CapturedPieceDict.clear();
    // A view still sliding would land on its old cell after the new game is laid out.
    for (PieceUI* view : PieceArr)
        if (view) tween::kill(view->node(), false);
    // Taken by reference so that the cell itself is emptied, not a copy of its pointer.
    for (PieceUI*& view : BoardPiece) {
        if (view) {
            view->TakeOut();
            ScreenAngle::Reparent(view->node(), *view_.nodes().unusedPieces);
        }
        view = nullptr;
    }
}

// Deals the pool out in board order. The views that remain go onto the captured stack, so a
// position with 30 pieces puts PoolSize - 30 views there.
void BoardUIMng::InitChessPiece() {
    int next = 0;
    for (int index = 0; index < 128; ++index) {
        // Of the 128 indices only those with neither bit of 0x88 set are squares: 0 to 7 are, 8 to
        // 15 are not, 16 to 23 are again. That leaves 64.
        if (index & 0x88) continue;
        const Piece* piece = chessMng->Board[index];
        if (!piece || next >= PoolSize) continue;
        PieceUI& view = *PieceArr[next++];
        view.Init(piece->Type, index, piece->Color);
        if (piece->Type == 'k') Kings[piece->Color ? 0 : 1] = &view;
    }
    for (; next < PoolSize; ++next) {
        PieceUI& view = *PieceArr[next];
        view.TakeOut();
        ScreenAngle::Reparent(view.node(), *view_.nodes().unusedPieces);
        CapturedPieceStack.push_back(&view);
    }
}

// Hands the turn to the side to move in chessMng, after a layout or a move. Once the game is over
// only the marks and a puzzle's move count are refreshed: no piece is enabled and no computer turn
// starts.
void BoardUIMng::ChangePlayer() {
    const GameData& data = GameData::Instance();
    UpdateBoardMarks();
    if (data.IsChallenge) ShowMovesLeft();
    if (data.GameState != GameState::Playing) return;
    // Copied before a search can start, since the search plays its lines on this same position
    // while it thinks. The parts read this copy as the side whose clock runs.
    isWhiteMove = chessMng->Turn;
    if (!data.IsOnePlayer && data.IsFlip) {
        FlipPieces(isWhiteMove);
        // Skipped before the first move.
        if (!chessMng->History.empty()) ChangeColumnOrder();
    }
    const bool computer = CheckComputerPlay();
    // Also in the pause before the computer starts: it is not the person's turn.
    for (PieceUI* view : PieceArr)
        if (view) view->SetActive(!computer && view->IsWhite == isWhiteMove);
    if (computer) computer_.Start();
    RotateIcon(isWhiteMove);
    UpdateCapturedLog();
    clocks_.ShowTurn();
}

bool BoardUIMng::CheckComputerPlay() const {
    return computer_.ToMove();
}

// An installed hook answers first. Otherwise the id picks the series: below 100, 100 to 199, and
// 200 upwards.
ScreenSeams::PuzzleLevel BoardUIMng::CurrentChallenge() {
    if (ScreenSeams::hooks.CurrentPuzzle) return ScreenSeams::hooks.CurrentPuzzle();
    const int id = GameData::Instance().ChallengeID;
    if (id < 100) {
        const int level = id + 1;
        // Id 4 is level 5; the flag is true only when the stored ReachedLevel is also 5.
        return {level, UiText::Get("Challenge.OneMoveDown", "One Move"), id,
                level == PreferenceStore::instance().getInt("ReachedLevel", 1), 1};
    }
    if (id < 200) return {id % 100 + 1, UiText::Get("Challenge.OneMoveDown", "One Move"), id};
    // The two-move series is numbered from 11: id 200 gives 11 and id 205 gives 16.
    return {id % 100 + 11, UiText::Get("Challenge.TwoMoveDown", "Two Move"), id, false, 2};
}

int BoardUIMng::MovesLeft() const {
    // The puzzle ends unsolved once White is to move past its last move (GameEnding). While
    // White is to move, that move is still to play whatever the level file's move number says.
    const int left = GameData::Instance().ChallengeMovecount - chessMng->Round + chessMng->Turn;
    // The floor is 1 on White's turn and 0 on Black's, so the count is never negative.
    return std::max(chessMng->Turn ? 1 : 0, left);
}

void BoardUIMng::InitGameInfo() {
    clocks_.ResetLastMoves();
    const GameData& data = GameData::Instance();
    // Puzzles pass this test as one-player games, get the computer game's header first and then
    // their own title in place of the level.
    if (!data.IsOnePlayer) return view_.ShowTwoPlayerGame();
    view_.ShowComputerGame(data.PlayerColor());
    if (!data.IsChallenge) return setComLevel(data.Difficulty());
    const ScreenSeams::PuzzleLevel puzzle = CurrentChallenge();
    view_.ShowPuzzle(UiText::Extra("Puzzle.Header", "Puzzle {0} · Mate in {1}",
                                   {std::to_string(puzzle.number), std::to_string(puzzle.moves)}));
    ShowMovesLeft();
}

void BoardUIMng::ShowMovesLeft() {
    view_.ShowMovesLeft(
        UiText::Extra("Puzzle.MovesLeft", "Moves left: {0}", {std::to_string(MovesLeft())}));
}

void BoardUIMng::PiecesInactive() {
    for (PieceUI* view : PieceArr)
        if (view) view->SetActive(false);
    StopRotate();
}

// True is the state of normal play and false the one during a hint's search: TryGetMove passes
// false before it starts and true when it ends.
void BoardUIMng::PiecesBlock(bool isBlock) {
    for (PieceUI* view : PieceArr)
        if (view) view->SetRayBlock(isBlock);
}

void BoardUIMng::BoardRotate(bool isRotate) {
    view_.TurnBoard(isRotate);
    // Set again after the turn so that the pieces stand upright on the turned board; this also
    // undoes a half turn left by a two-player game.
    for (PieceUI* view : PieceArr)
        if (view) SetScreenAngle(*view, 0);
}

void BoardUIMng::FlipPieces(bool isWhite) {
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine. Captures would live in the temporary lambda, which is gone by the time the wait
    // ends.
    startSequence([](BoardUIMng* self, bool white) -> Sequence {
        co_await platform::wait(self->MoveTime);
        self->FlipPiecesNow(white);
    }(this, isWhite));
}

void BoardUIMng::FlipPiecesNow(bool isWhite) {
    for (PieceUI* view : PieceArr)
        if (view) SetScreenAngle(*view, isWhite ? 0.0f : 180.0f);
}

void BoardUIMng::ChangeTheme() {
    UpdateUIRes();
    UpdateLogUIRes();
}

void BoardUIMng::UpdateUIRes() {
    // Goes through the whole pool, so that views off the board change their style too.
    for (PieceUI* view : PieceArr)
        if (view) view->UpdateUI(view->pieceType);
}

void BoardUIMng::SetScreenAngle(PieceUI& piece, float degrees) {
    ScreenAngle::Set(piece.node(), degrees);
}

PieceUI* BoardUIMng::ViewAt(int boardIndex) const {
    // Null when the cell is empty; the index must be a real square of the 0x88 board.
    return BoardPiece[Helper::Index128ToUIBoard(boardIndex)];
}

// Resumes the stored game. The log is emptied first because LoadData shows the moves through the
// callback as it reads them, and again on failure, when some may already have been shown.
void BoardUIMng::LoadGame() {
    StopComputer();
    GameData& data = GameData::Instance();
    data.GameState = GameState::Playing;
    if (moveLog_.clear) moveLog_.clear();
    const bool loaded = ChessMngSave::LoadData(
        *chessMng,
        [this](const Move& move, const std::string& number) { ShowGameLog(move, number); });
    if (!loaded) {
        // The unreadable text is kept aside before a new game starts, as that game may be stored
        // in its place.
        StoredGame::KeepAside("GameData", PreferenceStore::instance().getString("GameData"));
        Log::error("BoardUIMng: the saved game cannot be resumed; a new game starts");
        data.CanRestore = false;
        if (moveLog_.clear) moveLog_.clear();
        RestartWithCurrentSettings();
        return;
    }
    clocks_.ShowClocks(data.TimerSetting() != 1);
    GameInit();
    // Must follow GameInit, which empties CapturedPieceDict while clearing the board.
    LoadCapturedDict();
    ChangePlayer();
    data.CanRestore = false;
    // ChangePlayer turns the pieces only after MoveTime; no move is being shown here, so they turn
    // at once.
    if (!data.IsOnePlayer && data.IsFlip) FlipPiecesNow(isWhiteMove);
    // A game stored while in check shows its shake again. It starts after GameInit, which stops
    // running shakes.
    if (chessMng->CheckKingAttacked(chessMng->Turn))
        shakes_.push_back(startSequence(ShowShake(chessMng->Turn, true)));
    if (!CheckComputerPlay())
        for (PieceUI* view : PieceArr)
            if (view) view->SetActive(view->IsWhite == isWhiteMove);
}

void BoardUIMng::onUpdate(float dt) {
    UpdateTimer(dt);
}

void BoardUIMng::CloseGamePanels() {
    // An open promotion choice belongs to the position that is being replaced. The panel may not
    // exist yet, hence the null test.
    if (promotionPanel && promotionPanel->node().activeSelf()) promotionPanel->Close();
}

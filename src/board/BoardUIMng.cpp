// Game start, turn flow, board orientation and themes.
#include "board/BoardUIMng.h"

#include <cmath>

#include "Util/UtilTool.h"
#include "ai/ChessAIMng.h"
#include "board/GamePageMng.h"
#include "board/PieceUI.h"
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
#include "services/TimeMng.h"
#include "state/Config.h"
#include "state/GameData.h"
#include "state/PlayerData.h"
#include "ui/UiText.h"

using namespace platform;

BoardUIMng::BoardUIMng() {
    instance = this;
    ++PlayerData::Instance().launchCount;
    chessMng = &ChessMng::Instance();
}

BoardUIMng::~BoardUIMng() {
    if (instance == this) instance = nullptr;
}

void BoardUIMng::onStart() {
    App::instance().setTargetFrameRate(60);
    if (TimeMng* time = TimeMng::Instance()) time->IsNewDay();
}

void BoardUIMng::Init() {
    PieceArr.fill(nullptr);
    Kings.fill(nullptr);
    MoveDic.clear();
    BoardPiece.fill(nullptr);
    last2Move = {'k', 'k'};
    CapturedPieceStack.clear();
    CapturedPieceDict.clear();
    setGameBoard(PreferenceStore::instance().getInt("Board", 0));
    UpdateLogUIRes();
    for (int i = 0; i < PoolSize; ++i) {
        PieceUI& view = pieceTemplate(*unusedPieces);
        // "Piece1" and "Piece4" name the settings window's style choices.
        view.node().setName("PieceView" + std::to_string(i));
        view.node().setActive(false);
        PieceArr[i] = &view;
    }
    for (int i = 0; i < CellCount; ++i) {
        Node* cell = ChessGridTrans[i];
        if (auto* button = cell->getComponent<Button>())
            button->addListener([this, cell, i] { ClickMovableGrid(*cell, i); });
    }
    setGameBg(PreferenceStore::instance().getInt("Bg", 0));
    if (Coordinates) Coordinates->setActive(SavePackage::instance().load("Coordinates", true));
}

void BoardUIMng::StopComputer() {
    aiSequence_.stop();
    hintSequence_.stop();
    endSequence_.stop();
    // Its wait for an interrupted search ends here; the board is laid out afresh anyway, and the
    // flag it would have cleared must not stop the next search.
    saveSequence_.stop();
    ChessAIMng& ai = ChessAIMng::Instance();
    ai.StopSearch();
    ai.ForceQuit = false;
}

void BoardUIMng::StartNewGame(int dif, bool isWhite, int timer, int addTime, bool isOnePlayer) {
    StopComputer();
    ShowClocks(timer != 1);
    GameData& data = GameData::Instance();
    data.IsChallenge = false;
    data.SetDifficulty(dif);
    data.SetPlayerColor(isWhite);
    data.SetTimerSetting(timer);
    data.SetAddTimeSetting(addTime);
    data.IsOnePlayer = isOnePlayer;
    data.CanRestore = false;
    data.GameState = GameState::Playing;
    const float start = Config::TimerSet[std::clamp(timer, 1, 5) - 1];
    data.Timer1 = start;
    data.Timer2 = start;
    if (GamePageMng* page = GamePageMng::Instance()) page->DeleteAllLog();
    chessMng->GameStart(StartFen);
    PlayerData& player = PlayerData::Instance();
    if (isOnePlayer)
        ++player.P1LvTotalGame[std::clamp(dif, 1, 5) - 1];
    else
        ++player.Player2TotalGame;
    GameInit();
    ChangePlayer();
}

void BoardUIMng::ShowClocks(bool timed) {
    if (Timer1) Timer1->setActive(timed);
    if (Timer2) Timer2->setActive(timed);
    for (Node* rect : {player1NameRect, player2NameRect})
        if (rect) rect->anchoredPosition.y = timed ? 20.0f : 0.0f;
}

bool BoardUIMng::StartChallengeGame(const std::string& fen) {
    if (!AcceptsStart(fen)) return false;
    StopComputer();
    chessMng->GameStart(fen);
    GameData& data = GameData::Instance();
    data.IsChallenge = true;
    data.IsOnePlayer = true;
    data.CanRestore = false;
    data.GameState = GameState::Playing;
    ++PlayerData::Instance().ChallengeTotalGame;
    if (GamePageMng* page = GamePageMng::Instance()) page->DeleteAllLog();
    GameInit();
    ChangePlayer();
    return true;
}

bool BoardUIMng::StartCustomizedGame(const std::string& fen) {
    if (!AcceptsStart(fen)) return false;
    StopComputer();
    chessMng->GameStart(fen);
    GameData& data = GameData::Instance();
    data.IsChallenge = false;
    data.SetTimerSetting(1);
    data.SetAddTimeSetting(1);
    data.IsOnePlayer = false;
    data.CanRestore = false;
    data.GameState = GameState::Playing;
    if (GamePageMng* page = GamePageMng::Instance()) page->DeleteAllLog();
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
    const GameData& data = GameData::Instance();
    StartNewGame(data.Difficulty(), data.PlayerColor(), data.TimerSetting(), data.AddTimeSetting(),
                 data.IsOnePlayer);
}

void BoardUIMng::GameInit() {
    CloseGamePanels();
    resigned_ = false;
    lastResult_.reset();
    ClearChessBoard();
    ClearRange();
    InitTimer();
    InitGameInfo();
    InitChessPiece();
    StopShakeAll(false, false);
    hintThinking = false;
    startTakenBack_ = false;
    PiecesBlock(true);
    const GameData& data = GameData::Instance();
    BoardRotate(data.IsOnePlayer && !data.IsChallenge && !data.PlayerColor());
    UpdateBoardMarks();
    BoardIsInit = true;
}

void BoardUIMng::ClearChessBoard() {
    CapturedPieceStack.clear();
    CapturedPieceDict.clear();
    // A view still sliding would land on its old cell after the new game is laid out.
    for (PieceUI* view : PieceArr)
        if (view) tween::kill(view->node(), false);
    for (PieceUI*& view : BoardPiece) {
        if (view) {
            view->TakeOut();
            Reparent(view->node(), *unusedPieces);
        }
        view = nullptr;
    }
}

void BoardUIMng::InitChessPiece() {
    int next = 0;
    for (int index = 0; index < 128; ++index) {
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
        Reparent(view.node(), *unusedPieces);
        CapturedPieceStack.push_back(&view);
    }
}

void BoardUIMng::ChangePlayer() {
    const GameData& data = GameData::Instance();
    UpdateBoardMarks();
    if (data.GameState != GameState::Playing) return;
    isWhiteMove = chessMng->Turn;
    if (!data.IsOnePlayer && data.IsFlip) {
        FlipPieces(isWhiteMove);
        if (!chessMng->History.empty()) ChangeColumnOrder();
    }
    const bool computer = CheckComputerPlay();
    // Also in the pause before the computer starts: it is not the person's turn.
    for (PieceUI* view : PieceArr)
        if (view) view->SetActive(!computer && view->IsWhite == isWhiteMove);
    if (computer) aiSequence_ = startSequence(AiPlay());
    RotateIcon(isWhiteMove);
    UpdateCapturedLog();
    ShowTurn();
}

bool BoardUIMng::CheckComputerPlay() const {
    const GameData& data = GameData::Instance();
    return data.IsOnePlayer && data.PlayerColor() != chessMng->Turn;
}

BoardUIMng::ChallengeLevel BoardUIMng::CurrentChallenge() {
    if (ScreenSeams::CurrentPuzzle) {
        const ScreenSeams::PuzzleLevel level = ScreenSeams::CurrentPuzzle();
        return {level.number, level.kind};
    }
    const GameData& data = GameData::Instance();
    if (data.ChallengeID < 200)
        return {data.ChallengeID % 100 + 1, UiText::Get("Challenge.OneMoveDown", "One Move")};
    return {data.ChallengeID % 100 + 11, UiText::Get("Challenge.TwoMoveDown", "Two Move")};
}

void BoardUIMng::InitGameInfo() {
    last2Move = {'k', 'k'};
    const GameData& data = GameData::Instance();
    if (data.IsOnePlayer) {
        Text* person = data.PlayerColor() ? Player1 : Player2;
        Text* computer = data.PlayerColor() ? Player2 : Player1;
        if (person) person->setText(UiText::Get("Play.Player", "Player"));
        if (computer) computer->setText(UiText::Get("Play.COM", "Computer"));
        if (PvETransform) PvETransform->setActive(true);
        if (PvPTransform) PvPTransform->setActive(false);
        if (data.IsChallenge) {
            const ChallengeLevel level = CurrentChallenge();
            if (ComLevel) ComLevel->setText(UiText::Get("Play.Challenge", "Challenge"));
            if (LevelWinRate) {
                LevelWinRate->node().setActive(true);
                LevelWinRate->setText("Lvl. " + std::to_string(level.number) + ": " + level.kind);
            }
        } else {
            setComLevel(data.Difficulty());
            if (LevelWinRate) LevelWinRate->node().setActive(false);
        }
        return;
    }
    const std::string player = UiText::Get("Play.Player", "Player");
    if (Player1) Player1->setText(player + " 1");
    if (Player2) Player2->setText(player + " 2");
    if (PvETransform) PvETransform->setActive(false);
    if (PvPTransform) PvPTransform->setActive(true);
}

void BoardUIMng::setComLevel(int level) {
    static constexpr const char* names[] = {"Easy", "Middle", "Hard", "Advenced", "Expert"};
    if (level < 1 || level > 5 || !ComLevel) return;
    ComLevel->setText(names[level - 1]);
}

void BoardUIMng::PiecesInactive() {
    for (PieceUI* view : PieceArr)
        if (view) view->SetActive(false);
    StopRotate();
}

void BoardUIMng::PiecesBlock(bool isBlock) {
    for (PieceUI* view : PieceArr)
        if (view) view->SetRayBlock(isBlock);
}

void BoardUIMng::BoardRotate(bool isRotate) {
    const float angle = isRotate ? 180.0f : 0.0f;
    for (Node* n : {BoardGroup, TopCaptured, BottomCaptured})
        if (n) n->localRotation = angle;
    for (PieceUI* view : PieceArr)
        if (view) SetScreenAngle(*view, 0);
    if (isRotate != IsColumnRotated) ChangeColumnOrder();
    IsColumnRotated = isRotate;
    PlaceCoordinates();
}

void BoardUIMng::ChangeColumnOrder() {
    IsColumnRotated = !IsColumnRotated;
    for (Node* column : BoardColumn) {
        if (!column) continue;
        std::array<Node*, 8> cells{};
        const int count = std::min(column->childCount(), 8);
        for (int i = 0; i < count; ++i) cells[i] = &column->child(i);
        for (int i = count - 1; i >= 0; --i) cells[i]->setAsLastSibling();
    }
}

void BoardUIMng::FlipPieces(bool isWhite) {
    startSequence([](BoardUIMng* self, bool white) -> Sequence {
        co_await platform::wait(self->MoveTime);
        self->FlipPiecesNow(white);
    }(this, isWhite));
}

void BoardUIMng::FlipPiecesNow(bool isWhite) {
    for (PieceUI* view : PieceArr)
        if (view) SetScreenAngle(*view, isWhite ? 0.0f : 180.0f);
}

namespace {

// A picture the player chose is on the disk at once: nothing else may save before the program
// is killed.
void StoreChoice(const char* key, int value) {
    PreferenceStore& store = PreferenceStore::instance();
    if (store.hasKey(key) && store.getInt(key) == value) return;
    store.setInt(key, value);
    store.save();
}

}  // namespace

void BoardUIMng::setGameBg(int bg) {
    if (bg < 0 || bg >= static_cast<int>(bgSprite.size())) {
        Log::warning("No background " + std::to_string(bg) + "; using 0");
        bg = 0;
    }
    if (GameBg && !bgSprite.empty()) {
        if (const Sprite* s = App::instance().textures().loadFile(resourceRoot() / bgSprite[bg]))
            GameBg->sprite = *s;
    }
    StoreChoice("Bg", bg);
}

void BoardUIMng::setGameBoard(int board) {
    if (board < 0 || board >= static_cast<int>(BoardSprite.size())) {
        Log::warning("No board picture " + std::to_string(board) + "; using 0");
        board = 0;
    }
    Image* target = Gameboard ? Gameboard : chessBoardUI;
    if (target && !BoardSprite.empty()) {
        if (const Sprite* s =
                App::instance().textures().loadFile(resourceRoot() / BoardSprite[board]))
            target->sprite = *s;
    }
    StoreChoice("Board", board);
}

void BoardUIMng::ChangeTheme() {
    UpdateUIRes();
    UpdateLogUIRes();
}

void BoardUIMng::UpdateUIRes() {
    for (PieceUI* view : PieceArr)
        if (view) view->UpdateUI(view->pieceType);
}

std::string BoardUIMng::GetPieceUIPath(char pieceType, bool isWhite) const {
    return UtilTool::GetPieceUIPath(pieceType, isWhite);
}

namespace {

float screenAngleOf(const Node& node) {
    float angle = 0;
    for (const Node* n = &node; n; n = n->parent()) angle += n->localRotation;
    return angle;
}

}  // namespace

void BoardUIMng::Reparent(Node& node, Node& parent) {
    const float angle = screenAngleOf(node);
    node.setParent(parent, true);
    float local = angle - screenAngleOf(parent);
    local = std::fmod(local, 360.0f);
    if (local < 0) local += 360.0f;
    node.localRotation = local;
}

void BoardUIMng::SetScreenAngle(PieceUI& piece, float degrees) {
    const Node* parent = piece.node().parent();
    float local = degrees - (parent ? screenAngleOf(*parent) : 0.0f);
    local = std::fmod(local, 360.0f);
    if (local < 0) local += 360.0f;
    piece.node().localRotation = local;
}

Node& BoardUIMng::CellOf(int boardIndex) const {
    return *ChessGridTrans[Helper::Index128ToUIBoard(boardIndex)];
}

PieceUI* BoardUIMng::ViewAt(int boardIndex) const {
    return BoardPiece[Helper::Index128ToUIBoard(boardIndex)];
}

void BoardUIMng::onUpdate(float dt) {
    UpdateTimer(dt);
}

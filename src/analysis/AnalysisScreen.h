#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/LiveAnalysis.h"
#include "history/ReplayBoard.h"
#include "platform/scene/Behaviour.h"
#include "rules/Move.h"

namespace platform {
class Node;
class Text;
}  // namespace platform

class BoardEditor;
class BoardTouch;
class TextField;

// The analysis board: a position (a game's, or pasted as FEN or PGN) on a board of its own,
// moves played freely on it with takebacks and a way back to the main line, and Stockfish's
// three best lines with their scores and an evaluation bar, updated while it searches and
// stopped when the board is left. The FEN and the PGN of what is on the board can be copied.
class AnalysisScreen : public platform::Behaviour {
public:
    static AnalysisScreen* Instance() { return instance; }
    static AnalysisScreen& Build(platform::Node& parent);
    ~AnalysisScreen() override;

    // Opens on the position after `shown` moves of the main line from `startFen`; false (logged)
    // when the FEN does not load or a move does not replay.
    bool Open(const std::string& startFen, const std::vector<Move>& mainLine, int shown);
    // A FEN or a PGN game, opened; else what is wrong with it in words ("Not a legal
    // position: ..."), the board left as it was.
    std::string Load(const std::string& text);
    // The same with the fault on the screen; false then.
    bool OpenText(const std::string& text);
    // The window where a FEN or a PGN is typed or pasted; its text stays while it is wrong.
    void OpenLoad();
    void CloseLoad();
    bool LoadOpen() const;
    // Opens the field's text, or says in the window why not.
    bool LoadTyped();
    TextField& LoadField() const { return *field_; }
    std::string LoadMessage() const;
    // The FEN or the PGN through the phone's share sheet, else to the clipboard.
    void Send(bool pgn);
    void Close();
    bool IsOpen() const;

    // Plays from -> to (a pawn reaching the last rank becomes a queen); false when not legal.
    bool Play(int from, int to);
    void TakeBack();
    void Forward();
    void BackToMainLine();
    // The board editor on the position shown; its "Done" opens the position set up here.
    void Edit();
    BoardEditor& Editor() const { return *editor_; }
    std::string Fen() const;
    std::string PgnText() const;
    int Cursor() const { return cursor_; }
    const std::vector<Move>& Line() const { return line_; }
    BoardTouch& Touch() const { return *touch_; }
    const engine::LiveAnalysis& Analysis() const { return *analysis_; }
    // The shown lines: "+0.35  e4 e5 Nf3", White's side.
    std::string LineText(int k) const;
    std::string Message() const;

    void onUpdate(float dt) override;
    double nextUpdateIn() const override;
    void onDisable() override;

private:
    void Show();
    void ShowAnalysis();
    void BuildLoad(platform::Node& root);
    void SetSendCaptions();
    bool CanPick(int square) const;

    static inline AnalysisScreen* instance = nullptr;

    ReplayBoard board_;
    BoardTouch* touch_ = nullptr;
    platform::Node* barWhite_ = nullptr;
    platform::Text* barText_ = nullptr;
    std::array<platform::Text*, engine::LiveAnalysis::Lines> lines_{};
    platform::Text* moves_ = nullptr;
    platform::Text* message_ = nullptr;
    std::string startFen_;
    std::vector<Move> mainLine_;
    std::vector<Move> line_;
    int cursor_ = 0;
    int shownVersion_ = -1;
    bool shownFetching_ = false;  // whether the lines say the engine is being fetched
    std::unique_ptr<engine::LiveAnalysis> analysis_;
    BoardEditor* editor_ = nullptr;
    platform::Node* load_ = nullptr;
    TextField* field_ = nullptr;
    platform::Text* loadMessage_ = nullptr;
    std::array<platform::Node*, 2> send_{};
};

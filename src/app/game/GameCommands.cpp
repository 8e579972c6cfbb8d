/*
 * Registers commands that let a script play on the board, work the accessible layer and print
 * state for a test to read. The play command goes through real pointer input and frames, while the
 * access commands call the layer directly. A command reports failure by filling in the error text
 * and returning false, and writes its result to the given stream as one line starting with a fixed
 * word.
 */
#include "app/game/GameCommands.h"

#include <ostream>
#include <sstream>
#include <string>

#include "board/BoardUIMng.h"
#include "platform/access/Access.h"
#include "platform/app/App.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/scene/Node.h"
#include "rules/ChessMng.h"
#include "training/TrainingScreen.h"

using namespace platform;

namespace {

// Lower case only. The length is tested first, so the two characters can then be read.
bool IsSquare(const std::string& s) {
    return s.size() == 2 && s[0] >= 'a' && s[0] <= 'h' && s[1] >= '1' && s[1] <= '8';
}

// Needs a name that passed IsSquare, as the characters index the grid unchecked. Cells run file by
// file, not rank by rank: e2 is 4 * 8 + 1 = 33. Press and release each get a frame of their own,
// so the board sees a finger go down and then come up.
void TapSquare(App& app, BoardUIMng& board, const std::string& square) {
    const int cell = (square[0] - 'a') * 8 + (square[1] - '1');
    const Vec2 at = board.View().nodes().ChessGridTrans[cell]->position();
    app.input().pushPointer(Input::PointerPhase::Down, at);
    app.step(1.0f / 60);
    app.input().pushPointer(Input::PointerPhase::Up, at);
    app.step(1.0f / 60);
}

}  // namespace

// The commands keep references to the app and the stream, so both must outlive the runner's use of
// them.
void addGameCommands(ScriptRunner& runner, App& app, std::ostream& out) {
    runner.addCommand("play", [&app, &out](const std::string& args, std::string& error) {
        std::istringstream in(args);
        std::string from, to;
        BoardUIMng* board = BoardUIMng::Instance();
        // The comma operator sets the error and then yields false as the lambda's result; the
        // other commands use the same form.
        if (!(in >> from >> to) || !IsSquare(from) || !IsSquare(to))
            return (error = "needs two squares, e.g. e2 e4"), false;
        if (!board) return (error = "no board screen"), false;
        // Taps give no answer of their own, so a move is recognised by the history changing
        // length. If it is the same length after both taps, the move was illegal or not accepted.
        const size_t before = ChessMng::Instance().History.size();
        TapSquare(app, *board, from);
        TapSquare(app, *board, to);
        if (ChessMng::Instance().History.size() == before)
            return (error = "the taps on " + from + " and " + to + " made no move"), false;
        out << "played " << from << " " << to << std::endl;
        return true;
    });
    // The accessible layer's view and acts: the description, a control pressed by its name, a
    // square activated, a move typed; what they say is logged ("say: ...") after the frame.
    runner.addCommand("access", [&app, &out](const std::string&, std::string&) {
        Access::instance().describe(app);
        out << "access " << Access::instance().json() << std::endl;
        return true;
    });
    // The whole argument text is the control's name, so a name may contain spaces.
    runner.addCommand("press", [&app](const std::string& name, std::string& error) {
        if (!Access::instance().activate(app, name)) return (error = "no control " + name), false;
        return true;
    });
    runner.addCommand("square", [](const std::string& square, std::string& error) {
        AccessBoard* board = Access::instance().board();
        if (!board) return (error = "no board"), false;
        // What the board answers is spoken, not checked: the command succeeds whenever there is a
        // board, so a script learns of a refused act only from the "say:" text. The move command
        // works the same way.
        Access::instance().announce(board->activate(square));
        return true;
    });
    runner.addCommand("move", [](const std::string& move, std::string& error) {
        AccessBoard* board = Access::instance().board();
        if (!board) return (error = "no board"), false;
        Access::instance().announce(board->play(move));
        return true;
    });
    runner.addCommand("print-fen", [&out](const std::string&, std::string&) {
        out << "fen " << ChessMng::Instance().GenerateFEN() << std::endl;
        return true;
    });
    runner.addCommand("print-training", [&out](const std::string&, std::string& error) {
        const TrainingScreen* screen = TrainingScreen::Instance();
        // The screen, its session and the puzzle may each be absent, so they are tested in that
        // order before anything is printed.
        const TrainingSession* session = screen ? screen->Session() : nullptr;
        if (!session || !session->Puzzle()) {
            error = "no training puzzle is open";
            return false;
        }
        out << "training " << session->Puzzle()->id << " busy=" << screen->Busy()
            << " flipped=" << screen->Board().Flipped() << " ply=" << session->Attempt().Ply()
            << " moves=";
        // A comma follows every move, the last included, so two moves print as "M1,M2,". The
        // status comes last because it may hold spaces and runs to the end of the line.
        for (const std::string& move : session->Puzzle()->moves) out << move << ",";
        out << " status=" << screen->Status() << std::endl;
        return true;
    });
}

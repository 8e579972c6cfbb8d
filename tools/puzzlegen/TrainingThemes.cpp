/*
 * Replays a puzzle on a board and derives its themes from the rules and simple piece values,
 * without an engine's judgement. ThemesOf drives it: for each solver move ThemeWalk fills a Step
 * with what the move attacks, pins, uncovers or traps, and then adds what the opponent's reply
 * gave up. Once the line is finished, the steps are compared, because many motifs count only if a
 * later move cashes them in. Steps remember pieces by pointer, so all of them must come from the
 * one board that is played through.
 */
#include "TrainingThemes.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <set>

#include "LevelCheck.h"
#include "PuzzleLine.h"

namespace puzzles {

// The order here is the order of the themes in ThemesOf's result, and a theme missing from this
// list would be dropped there without notice.
const std::vector<std::string>& ThemeVocabulary() {
    static const std::vector<std::string> kThemes = {
        "mateIn1",       "mateIn2",      "mateIn3",       "mate",      "backRankMate",
        "smotheredMate", "fork",         "pin",           "skewer",    "discoveredAttack",
        "doubleCheck",   "hangingPiece", "trappedPiece",  "promotion", "sacrifice",
        "deflection",    "attraction",   "defensiveMove", "endgame",   "short",
        "long"};
    return kThemes;
}

namespace {

// Squares are numbered 16 to a row, so 14 is one row up and two files left, and 33 is two rows up
// and one file right.
constexpr int kKnightSteps[8] = {14, 18, 31, 33, -14, -18, -31, -33};
constexpr int kKingSteps[8] = {1, 15, 16, 17, -1, -15, -16, -17};

// Pawn units, used to compare attacker and target. With the king at 100, a king is never the
// cheaper attacker and outranks any other target.
int Worth(char type) {
    switch (type) {
        case 'p':
            return 1;
        case 'n':
        case 'b':
            return 3;
        case 'r':
            return 5;
        case 'q':
            return 9;
        default:
            return 100;  // the king outweighs everything
    }
}

// Only 8 of the 16 numbers in a row are real squares. One step right of square 7 is 8, which has a
// bit of 0x88 set and so lies off the board; this catches moves that would wrap round an edge.
bool OnBoard(int square) {
    return square >= 0 && square < 128 && (square & 0x88) == 0;
}

// Null for an empty square as well as one off the board, so loops may run over all 128 numbers.
const Piece* At(const ChessMng& chess, int square) {
    return OnBoard(square) ? chess.Board[square] : nullptr;
}

// Empty for pawns, knights and kings, which makes the ray loops skip them.
const std::vector<int>& RaysOf(char type) {
    static const std::vector<int> kBishop = {15, 17, -15, -17};
    static const std::vector<int> kRook = {1, 16, -1, -16};
    static const std::vector<int> kQueen = {15, 17, -15, -17, 1, 16, -1, -16};
    static const std::vector<int> kNone;
    switch (type) {
        case 'b':
            return kBishop;
        case 'r':
            return kRook;
        case 'q':
            return kQueen;
        default:
            return kNone;
    }
}

// The squares the piece on `from` attacks; a slider's ray ends on the first piece it meets.
std::vector<int> Attacks(const ChessMng& chess, int from) {
    // Attacked squares are not legal moves: pins are ignored, and squares held by the piece's own
    // side are included, which is how Defended finds protection.
    const Piece* piece = At(chess, from);
    std::vector<int> squares;
    if (!piece) return squares;
    auto add = [&](int square) {
        if (OnBoard(square)) squares.push_back(square);
    };
    switch (piece->Type) {
        case 'p': {
            // White pawns move towards higher square numbers.
            const int forward = piece->Color ? 16 : -16;
            add(from + forward - 1);
            add(from + forward + 1);
            break;
        }
        case 'n':
            for (const int step : kKnightSteps) add(from + step);
            break;
        case 'k':
            for (const int step : kKingSteps) add(from + step);
            break;
        default:
            for (const int ray : RaysOf(piece->Type)) {
                for (int square = from + ray; OnBoard(square); square += ray) {
                    squares.push_back(square);
                    if (chess.Board[square]) break;
                }
            }
    }
    return squares;
}

bool Contains(const std::vector<int>& squares, int square) {
    return std::find(squares.begin(), squares.end(), square) != squares.end();
}

// The squares of `color`'s pieces that attack `square`.
std::vector<int> Attackers(const ChessMng& chess, int square, bool color) {
    // Pieces lined up behind another attacker are not counted, since a ray ends on the first
    // piece.
    std::vector<int> from;
    for (int index = 0; index < 128; ++index) {
        const Piece* piece = At(chess, index);
        if (piece && piece->Color == color && Contains(Attacks(chess, index), square)) {
            from.push_back(index);
        }
    }
    return from;
}

// The color is the defender's. For an empty square this tells whether that side controls it. A
// pinned defender still counts.
bool Defended(const ChessMng& chess, int square, bool color) {
    return !Attackers(chess, square, color).empty();
}

// Attacked, and either not defended or attacked by something cheaper.
bool EnPrise(const ChessMng& chess, int square) {
    const Piece* piece = At(chess, square);
    if (!piece) return false;
    // INT_MAX stands for no attacker at all. A defended rook is en prise to a bishop, 3 against 5,
    // but not to another rook; an undefended one is en prise to either.
    int cheapest = INT_MAX;
    for (const int from : Attackers(chess, square, !piece->Color)) {
        cheapest = std::min(cheapest, Worth(chess.Board[from]->Type));
    }
    if (cheapest == INT_MAX) return false;
    return cheapest < Worth(piece->Type) || !Defended(chess, square, piece->Color);
}

// The first two pieces along a ray, as squares (-1 for none).
std::pair<int, int> TwoAlong(const ChessMng& chess, int from, int ray) {
    // Pieces of both colors are reported, so callers must check whose they are.
    std::pair<int, int> found{-1, -1};
    for (int square = from + ray; OnBoard(square); square += ray) {
        if (!chess.Board[square]) continue;
        if (found.first < 0) {
            found.first = square;
        } else {
            found.second = square;
            break;
        }
    }
    return found;
}

bool InCheck(const ChessMng& chess, bool color) {
    return chess.CheckKingAttacked(color);
}

int KingSquare(const ChessMng& chess, bool color) {
    return chess.Kings[color ? 0 : 1];
}

// Whether `attacker` could mate in one if it were its turn now.
bool ThreatensMateInOne(const ChessMng& chess, bool attacker) {
    // If the other king stands in check already, handing over the move would give a position that
    // can't arise.
    if (InCheck(chess, !attacker)) return false;
    // Works on a FEN copy, so the caller's board stays as it is.
    std::string fen = chess.GenerateFEN();
    // Hand the move over: side field flipped, en passant cleared.
    const size_t side = fen.find(' ');
    fen[side + 1] = attacker ? 'w' : 'b';
    // The space in front of the en passant field, the fourth of the FEN. The old square belonged
    // to the other side's turn and would make no sense after the switch.
    const size_t ep = fen.find(' ', fen.find(' ', side + 1) + 1);
    const size_t epEnd = fen.find(' ', ep + 1);
    fen.replace(ep + 1, epEnd - ep - 1, "-");
    auto passed = std::make_unique<ChessMng>();
    if (!passed->GameStart(fen)) return false;
    return MateSolver(*passed).ForcesMate(1);
}

// What one solver move did, for the rules that look at later moves.
struct Step {
    // Filled in three stages: by Before and After around the solver's move, then by Reply. The
    // last step gets no reply, so its reply fields keep their defaults.
    Move move;
    const Piece* mover = nullptr;
    // Null when nothing was taken.
    const Piece* captured = nullptr;
    bool check = false;
    bool mate = false;
    // Either empty or at least two pieces, as Forks clears a single target.
    std::vector<const Piece*> forkTargets;
    std::vector<const Piece*> pinTargets;     // the pinned piece and the one behind it
    std::vector<const Piece*> skewerTargets;  // the piece behind
    std::vector<const Piece*> discoveredTargets;
    std::vector<const Piece*> trapped;
    std::vector<const Piece*> attacked;  // by the moved piece
    bool discoveredCheck = false;
    bool doubleCheck = false;
    bool capturesPinned = false;
    // The reply: the squares its piece stopped guarding and whether it took on this move's square.
    std::vector<int> unguarded;
    bool replyTookHere = false;
    bool replyByKing = false;
    const Piece* taker = nullptr;  // the reply's piece
    // Judged before the capture, on the square the move goes to.
    bool capturedUndefended = false;
    bool parried = false;  // no solver piece en prise and no mate in one for the opponent
};

class ThemeWalk {
public:
    explicit ThemeWalk(bool solver) : solver_(solver) {}

    // Must run while the move is still to be made, because afterwards the destination holds the
    // mover instead of the piece taken.
    void Before(ChessMng& chess, const Move& move, Step& step) {
        step.move = move;
        step.mover = chess.Board[move.from];
        step.captured = chess.Board[move.to];
        if (!step.captured && move.CapturePiece) {
            // En passant: the pawn stands beside the destination.
            step.captured = chess.Board[move.to + (solver_ ? -16 : 16)];
        }
        if (step.captured) {
            // A pin can be seen only while the pinned piece is still on the board.
            step.capturesPinned = IsPinned(chess, move.to);
            step.capturedUndefended = !Defended(chess, move.to, !solver_);
        }
    }

    // Expects the solver's move on the board and the opponent to move.
    void After(ChessMng& chess, Step& step) {
        const int to = step.move.to;
        const int king = KingSquare(chess, !solver_);
        const auto checkers = Attackers(chess, king, solver_);
        step.check = !checkers.empty();
        step.doubleCheck = checkers.size() >= 2;
        // Having no legal move is not enough, as that is also true of stalemate.
        step.mate = chess.GetMove(true, -1).empty() && step.check;
        for (const int square : Attacks(chess, to)) {
            if (IsOpponent(chess.Board[square])) step.attacked.push_back(chess.Board[square]);
        }
        // At mate the game is over, so a double attack would mean nothing.
        if (!step.mate) Forks(chess, to, step);
        Lines(chess, to, step);
        Discoveries(chess, step);
        if (!step.mate) Traps(chess, step);
        // The opponent is to move here, so this asks whether the solver's move allows a mate in
        // one.
        step.parried = !MateSolver(chess).ForcesMate(1);
        for (int index = 0; index < 128 && step.parried; ++index) {
            const Piece* piece = At(chess, index);
            // Pawns may hang. The first solver piece found en prise settles the matter and ends
            // the loop.
            step.parried = !(piece && piece->Color == solver_ && piece->Type != 'k' &&
                             Worth(piece->Type) >= 3 && EnPrise(chess, index));
        }
    }

    // The reply `reply` from the position after `step`, before it is made.
    void Reply(ChessMng& chess, const Move& reply, Step& step) {
        // The reply is made and taken back to compare what its piece guards before and after. A
        // rook going from d8 to d5 gives up the squares it saw along its old rank but keeps those
        // on the file.
        const Piece* piece = chess.Board[reply.from];
        step.replyTookHere = reply.to == step.move.to;
        step.replyByKing = piece && piece->Type == 'k';
        step.taker = piece;
        const std::vector<int> before = Attacks(chess, reply.from);
        chess.ExecuteMove(reply, false);
        const std::vector<int> after = Attacks(chess, reply.to);
        chess.UndoMove();
        for (const int square : before) {
            if (square != reply.to && !Contains(after, square)) step.unguarded.push_back(square);
        }
    }

private:
    bool IsOpponent(const Piece* piece) const { return piece && piece->Color != solver_; }

    // Pinned by a solver slider to the king or to a piece worth more.
    bool IsPinned(const ChessMng& chess, int square) const {
        // Pawns and kings don't count as pinned. A knight in front of its queen does, 3 against 9,
        // but a bishop in front of a knight doesn't, as both are worth 3.
        const Piece* piece = At(chess, square);
        if (!IsOpponent(piece) || piece->Type == 'k' || Worth(piece->Type) < 3) return false;
        for (int index = 0; index < 128; ++index) {
            const Piece* slider = At(chess, index);
            if (!slider || slider->Color != solver_) continue;
            for (const int ray : RaysOf(slider->Type)) {
                const auto [first, second] = TwoAlong(chess, index, ray);
                if (first == square && second >= 0 && IsOpponent(chess.Board[second]) &&
                    Worth(chess.Board[second]->Type) > Worth(piece->Type)) {
                    return true;
                }
            }
        }
        return false;
    }

    void Forks(const ChessMng& chess, int to, Step& step) const {
        // A target counts if it is the king, is worth more than the moved piece, or is an
        // undefended piece worth at least 3. A knight that hits a king and a rook forks them even
        // if the rook is defended, since 5 is more than 3.
        const int worth = Worth(step.mover->Type);
        for (const int square : Attacks(chess, to)) {
            const Piece* target = chess.Board[square];
            if (!IsOpponent(target)) continue;
            if (target->Type == 'k' || Worth(target->Type) > worth ||
                (Worth(target->Type) >= 3 && !Defended(chess, square, !solver_))) {
                step.forkTargets.push_back(target);
            }
        }
        if (step.forkTargets.size() < 2) step.forkTargets.clear();
    }

    void Lines(const ChessMng& chess, int to, Step& step) const {
        // Looks along the moved piece's own rays, so pawns, knights and kings add nothing.
        for (const int ray : RaysOf(step.mover->Type)) {
            const auto [first, second] = TwoAlong(chess, to, ray);
            if (first < 0 || second < 0) continue;
            const Piece* front = chess.Board[first];
            const Piece* back = chess.Board[second];
            if (!IsOpponent(front) || !IsOpponent(back)) continue;
            const int frontWorth = Worth(front->Type), backWorth = Worth(back->Type);
            // The dearer piece behind makes a pin, the dearer one in front a skewer; equal worth
            // makes neither. A bishop that hits a knight with a rook behind it pins, 3 before 5. A
            // rook that hits a king with a queen behind it skewers, and the queen is the target.
            if (backWorth > frontWorth && frontWorth >= 3) {
                step.pinTargets.push_back(front);
                step.pinTargets.push_back(back);
            } else if (frontWorth > backWorth && backWorth >= 3) {
                step.skewerTargets.push_back(back);
            }
        }
    }

    // A solver slider whose ray now runs through the square the mover left.
    void Discoveries(const ChessMng& chess, Step& step) const {
        // The mover itself is left out, because its own attacks belong to Forks and Lines. If it
        // moved along the ray and still blocks it, the ray ends there and nothing is recorded.
        const int from = step.move.from;
        for (int index = 0; index < 128; ++index) {
            const Piece* slider = At(chess, index);
            if (!slider || slider->Color != solver_ || slider == step.mover) continue;
            for (const int ray : RaysOf(slider->Type)) {
                bool passed = false;
                for (int square = index + ray; OnBoard(square); square += ray) {
                    // Set before the target is looked at, so only pieces at or beyond the vacated
                    // square count.
                    if (square == from) passed = true;
                    const Piece* target = chess.Board[square];
                    if (!target) continue;
                    if (passed && IsOpponent(target)) {
                        if (target->Type == 'k') {
                            // Kept apart from the other targets because a discovered check earns
                            // the theme without a later capture.
                            step.discoveredCheck = true;
                        } else if (Worth(target->Type) > Worth(slider->Type) ||
                                   (Worth(target->Type) >= 3 &&
                                    !Defended(chess, square, !solver_))) {
                            step.discoveredTargets.push_back(target);
                        }
                    }
                    break;
                }
            }
        }
    }

    // Opponent pieces the move attacks that have no safe square left.
    void Traps(ChessMng& chess, Step& step) const {
        for (int index = 0; index < 128; ++index) {
            const Piece* piece = At(chess, index);
            if (!IsOpponent(piece) || Worth(piece->Type) < 3 || piece->Type == 'k') continue;
            // The piece must have come under threat with this very move; attackedBefore_ holds
            // those that were en prise earlier.
            if (!EnPrise(chess, index) || attackedBefore_.count(piece)) continue;
            const std::vector<Move> moves = chess.GetMove(true, index);
            // A piece without any legal move, for example because its king is in check, is not
            // called trapped.
            if (moves.empty()) continue;
            bool escapes = false;
            for (const Move& move : moves) {
                // Read before the move is made, since the square then holds the moving piece.
                const Piece* taken = chess.Board[move.to];
                chess.ExecuteMove(move, false);
                // Selling itself for something of equal or higher worth is an escape too: a knight
                // that takes a bishop is not trapped.
                escapes =
                    (taken && Worth(taken->Type) >= Worth(piece->Type)) || !EnPrise(chess, move.to);
                chess.UndoMove();
                if (escapes) break;
            }
            if (!escapes) step.trapped.push_back(piece);
        }
    }

public:
    // Opponent pieces already en prise before a solver move: trapping them is no news.
    void NoteEnPrise(const ChessMng& chess) {
        // Must be called before each solver move, as Traps compares against this set after it.
        attackedBefore_.clear();
        for (int index = 0; index < 128; ++index) {
            const Piece* piece = At(chess, index);
            if (IsOpponent(piece) && EnPrise(chess, index)) attackedBefore_.insert(piece);
        }
    }

private:
    bool solver_;
    std::set<const Piece*> attackedBefore_;
};

bool CapturedLater(const std::vector<Step>& steps, size_t i,
                   const std::vector<const Piece*>& targets) {
    // Begins after step i, so a capture made by the step itself doesn't count. The targets hold no
    // null pointers, so steps without a capture can't match.
    for (size_t j = i + 1; j < steps.size(); ++j) {
        if (std::find(targets.begin(), targets.end(), steps[j].captured) != targets.end()) {
            return true;
        }
    }
    return false;
}

// A later solver move attacks the first of the targets (the pinned piece) with the moved piece.
bool AttackedLater(const std::vector<Step>& steps, size_t i,
                   const std::vector<const Piece*>& targets) {
    // Checks the front piece of the first pin alone, even if the move made several.
    for (size_t j = i + 1; j < steps.size() && !targets.empty(); ++j) {
        const auto& attacked = steps[j].attacked;
        if (std::find(attacked.begin(), attacked.end(), targets.front()) != attacked.end()) {
            return true;
        }
    }
    return false;
}

bool BackRankMate(const ChessMng& chess, bool solver) {
    // Expects a position that is already mate. It asks whether a rook or queen gives check along
    // the home rank while the king's own pieces do most of the blocking.
    const int king = KingSquare(chess, !solver);
    const int homeRow = solver ? 7 : 0;
    if (ChessMng::Row(king) != homeRow) return false;
    bool rankCheck = false;
    for (const int from : Attackers(chess, king, solver)) {
        const char type = chess.Board[from]->Type;
        rankCheck |= (type == 'r' || type == 'q') && ChessMng::Row(from) == homeRow;
    }
    if (!rankCheck) return false;
    const int forward = solver ? -16 : 16;
    int own = 0;
    // Each square in front of the king must hold one of its own pieces or be covered by the
    // solver. A king on g8 with pawns on f7 and g7 and a covered h7 has two blockers, which is
    // enough; a king in the corner needs both its squares blocked by its own side.
    for (int file = -1; file <= 1; ++file) {
        const int square = king + forward + file;
        if (!OnBoard(square)) continue;
        const Piece* piece = chess.Board[square];
        if (piece && piece->Color != solver) {
            ++own;
        } else if (!Defended(chess, square, solver)) {
            return false;
        }
    }
    return own >= 2;
}

bool SmotheredMate(const ChessMng& chess, bool solver) {
    // Needs a single checker, a knight, and a piece of the king's own side on every neighbouring
    // square; an empty square that is merely covered rules it out.
    const int king = KingSquare(chess, !solver);
    const auto checkers = Attackers(chess, king, solver);
    if (checkers.size() != 1 || chess.Board[checkers[0]]->Type != 'n') return false;
    for (const int step : kKingSteps) {
        const int square = king + step;
        if (!OnBoard(square)) continue;
        const Piece* piece = chess.Board[square];
        if (!piece || piece->Color == solver) return false;
    }
    return true;
}

// Adds up both sides without pawns and kings. Two rooks and a bishop each make 26 and still count;
// a queen and a rook each make 28 and don't.
bool Endgame(const ChessMng& chess) {
    int pieces = 0;
    for (int index = 0; index < 128; ++index) {
        const Piece* piece = At(chess, index);
        if (piece && piece->Type != 'p' && piece->Type != 'k') pieces += Worth(piece->Type);
    }
    return pieces <= 26;
}

}  // namespace

// The first move is the opponent's and the last the solver's, so the count must be even. An empty
// result means the line can't be played, because a sound one gets at least "short" or "long".
std::vector<std::string> ThemesOf(const std::string& fen, const std::vector<std::string>& moves) {
    if (moves.size() < 2 || moves.size() % 2 != 0) return {};
    auto board = std::make_unique<ChessMng>();
    ChessMng& chess = *board;
    if (!chess.GameStart(fen)) return {};
    const auto first = FindLegal(chess, moves[0]);
    if (!first) return {};
    chess.ExecuteMove(*first, false);
    // Side, material and endgame are all taken after the opponent's first move, the position the
    // solver is shown.
    const bool solver = chess.Turn;
    const int sign = solver ? 1 : -1;
    const int start = Material(chess);
    std::set<std::string> themes;
    if (Endgame(chess)) themes.insert("endgame");

    // The first move meets a threat: a piece en prise, a mate in one, or a check.
    bool threatened = InCheck(chess, solver) || ThreatensMateInOne(chess, !solver);
    // Stops at the first solver piece in danger; pawns don't count as a threat.
    for (int index = 0; index < 128 && !threatened; ++index) {
        const Piece* piece = At(chess, index);
        threatened = piece && piece->Color == solver && Worth(piece->Type) >= 3 &&
                     piece->Type != 'k' && EnPrise(chess, index);
    }

    ThemeWalk walk(solver);
    std::vector<Step> steps;
    // Down two pawns after a reply and still after the solver's next move: not a trade.
    bool sacrifice = false, down = false;
    // Giving a rook for a bishop is exactly -2 and counts as being behind.
    auto behind = [&]() { return sign * (Material(chess) - start) <= -2; };
    for (size_t i = 1; i < moves.size(); ++i) {
        const auto move = FindLegal(chess, moves[i]);
        if (!move) return {};
        // Odd indexes are the solver's moves, even ones the replies.
        if (i % 2 == 1) {
            steps.emplace_back();
            // The order matters: the pieces already in danger and the capture are read from the
            // old position, the attacks from the new one.
            walk.NoteEnPrise(chess);
            walk.Before(chess, *move, steps.back());
            chess.ExecuteMove(*move, false);
            walk.After(chess, steps.back());
            // A queen lost to the reply puts the solver at -9. If the next move wins a queen back,
            // the balance is 0 and there was no sacrifice; if it is still at -2 or worse, there
            // was. Nothing can count on the first move, when no reply has been made.
            sacrifice |= down && behind();
        } else {
            // Called before the reply is made, as it reads the piece from its starting square.
            walk.Reply(chess, *move, steps.back());
            chess.ExecuteMove(*move, false);
            down = behind();
        }
    }
    const Step& last = steps.back();
    const size_t count = steps.size();
    if (last.mate) {
        static const char* kMates[] = {"mateIn1", "mateIn2", "mateIn3"};
        // Mates of up to three moves get their number, longer ones the general theme, not both.
        themes.insert(count <= 3 ? kMates[count - 1] : "mate");
        if (BackRankMate(chess, solver)) themes.insert("backRankMate");
        if (SmotheredMate(chess, solver)) themes.insert("smotheredMate");
    }
    for (size_t i = 0; i < count; ++i) {
        const Step& step = steps[i];
        const bool lastStep = i + 1 == count;
        if (step.doubleCheck) themes.insert("doubleCheck");
        if (step.move.promotion) themes.insert("promotion");
        // On the last move there is no later capture to wait for, so the fork itself is enough.
        // Earlier forks must win one of their targets.
        if (!step.forkTargets.empty() && (lastStep || CapturedLater(steps, i, step.forkTargets))) {
            themes.insert("fork");
        }
        // Three ways to use a pin: take either piece of it later, attack the pinned piece with a
        // later move, or capture a piece that was already pinned.
        if (CapturedLater(steps, i, step.pinTargets) || AttackedLater(steps, i, step.pinTargets) ||
            step.capturesPinned) {
            themes.insert("pin");
        }
        // On the last move this is false, so a skewer that ends the line without winning the piece
        // behind earns nothing.
        if (CapturedLater(steps, i, step.skewerTargets)) themes.insert("skewer");
        if (step.discoveredCheck ||
            (!step.discoveredTargets.empty() &&
             (lastStep || CapturedLater(steps, i, step.discoveredTargets)))) {
            themes.insert("discoveredAttack");
        }
        if (CapturedLater(steps, i, step.trapped)) themes.insert("trappedPiece");
        // The rules below need a reply and a next solver move.
        if (lastStep) continue;
        const Step& next = steps[i + 1];
        // A king that steps away is not deflected from a duty.
        const bool forcing =
            !step.replyByKing && (step.check || step.captured || step.replyTookHere);
        // The reply must have been provoked by a check, a capture or an offered piece. If it drew
        // a rook away from guarding b8, a later solver move to b8 that captures or gives check
        // shows the deflection.
        for (size_t j = i + 1; j < count && forcing; ++j) {
            if (Contains(step.unguarded, steps[j].move.to) &&
                (steps[j].captured || steps[j].check)) {
                themes.insert("deflection");
            }
        }
        const bool forksTaker = std::find(next.forkTargets.begin(), next.forkTargets.end(),
                                          step.taker) != next.forkTargets.end();
        // The piece that took on the offered square must then be hit there: a king by a check, any
        // other by a fork. Capturing it on that same square is only an exchange and is left out.
        if (step.replyTookHere && next.move.to != step.move.to &&
            (step.replyByKing ? next.check : forksTaker)) {
            themes.insert("attraction");
        }
    }
    const Step& opening = steps.front();
    const int taken = opening.captured ? Worth(opening.captured->Type) : 0;
    // Taking back a piece that has just taken is a recapture, not a piece left hanging.
    const bool recapture = first->CapturePiece && first->to == opening.move.to;
    // Below 100 leaves out anything Worth doesn't list.
    if (taken >= 3 && taken < 100 && opening.capturedUndefended && !recapture) {
        themes.insert("hangingPiece");
    }
    // Meant for quiet moves: a capture, check or promotion answers the threat by force, and
    // parried makes sure that no piece is left hanging and no mate in one remains.
    if (threatened && !opening.captured && !opening.check && !opening.move.promotion &&
        opening.parried) {
        themes.insert("defensiveMove");
    }
    if (sacrifice) themes.insert("sacrifice");
    // Counts solver moves: one or two are short, three or more long.
    themes.insert(count <= 2 ? "short" : "long");

    // The set sorts alphabetically, so the names are put back into vocabulary order, which keeps
    // the result the same for equal findings.
    std::vector<std::string> ordered;
    for (const std::string& theme : ThemeVocabulary()) {
        if (themes.count(theme)) ordered.push_back(theme);
    }
    return ordered;
}

}  // namespace puzzles

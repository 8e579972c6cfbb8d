// The lone-king ending and the draws a side far ahead no longer walks into.
#include "AiTestSupport.h"

namespace {

class EndingsTest : public AiTest {
protected:
    // The score of the position as a leaf: Middle's quiescence search stands pat at once.
    int LeafScore(const std::string& fen) {
        SetLevel(2);
        Start(fen);
        return ai.QuiescenceSearch(-10000, 10000);
    }
};

TEST_F(EndingsTest, RootTermsNameTheAttackerAndTheLeader) {
    struct Case {
        const char* fen;
        int attacker;  // 1 White, 0 Black, -1 none
        bool avoidDraws;
    };
    const Case cases[] = {
        {"8/8/4k3/8/8/8/3QK3/8 w - - 0 1", 1, true},
        {"8/8/4k3/8/8/8/3QK3/8 b - - 0 1", 1, false},  // the lone king's side to move
        {"8/8/4k3/8/8/8/3rK3/8 w - - 0 1", 0, false},
        {"8/8/4k3/8/8/8/2BBK3/8 w - - 0 1", 1, true},
        {"8/8/4k3/8/8/8/2BNK3/8 w - - 0 1", 1, true},
        {"8/8/4k3/8/8/8/2NNK3/8 w - - 0 1", -1, true},  // two knights cannot force mate
        {"8/8/4k3/8/8/8/3BK3/8 w - - 0 1", -1, false},
        {"8/8/8/4k3/8/8/4P3/4K3 w - - 0 1", -1, false},  // a pawn must first promote
        {"6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", -1, true},
        {"6k1/5ppp/8/8/8/8/5PPP/R5K1 b - - 0 1", -1, false},
        {"6k1/6pp/8/8/8/8/5PPP/R5K1 w - - 0 1", -1, true},    // a rook and a pawn
        {"6k1/5ppp/8/8/8/8/5PP1/R5K1 w - - 0 1", -1, false},  // a pawn less than a rook
        {"6k1/5ppp/8/8/8/8/5PPP/N5K1 w - - 0 1", -1, false},  // a knight: less than a rook
        {StartFen, -1, false},
    };
    for (const Case& c : cases) {
        Start(c.fen);
        EXPECT_EQ(ai.rootTerms.loneKingAttacker, c.attacker) << c.fen;
        EXPECT_EQ(ai.rootTerms.avoidDraws, c.avoidDraws) << c.fen;
    }
}

// The attacker's leaf score grows as the lone king nears the edge and the corner and as the
// kings close in; the kings' own square tables play no part.
TEST_F(EndingsTest, LoneKingLeavesDriveTowardsTheCorner) {
    const int centre = LeafScore("8/8/8/3k4/8/8/8/1Q2K3 w - - 0 1");
    const int edge = LeafScore("8/8/8/7k/8/8/8/1Q2K3 w - - 0 1");
    const int corner = LeafScore("7k/8/8/8/8/8/8/1Q2K3 w - - 0 1");
    const int kingsNear = LeafScore("7k/8/5K2/8/8/8/8/1Q6 w - - 0 1");
    EXPECT_LT(centre, edge);
    EXPECT_LT(edge, corner);
    EXPECT_LT(corner, kingsNear);
    // From the lone king's side the same position scores the negation.
    EXPECT_EQ(LeafScore("7k/8/5K2/8/8/8/8/1Q6 b - - 0 1"), -kingsNear);
    // No placement of the kings is worth the rook: without it the term is gone.
    const int bestPlaced = LeafScore("7k/5K2/8/8/8/8/8/R7 w - - 0 1");
    EXPECT_LT(bestPlaced, 2 * 50);
}

// The draw is on the board only at the horizon of a one-ply search (Middle); deeper levels saw
// it before. A rook ahead, every level plays on; without that lead Middle still takes it.
TEST_F(EndingsTest, FarAheadNoDrawIsTakenAtTheHorizon) {
    struct Case {
        const char* what;
        const char* fen;
        std::vector<std::string> moves;
        const char* drawingMove;
        bool ahead;
    };
    // d6d7 repeats the start position for the third time; it is also the best square by the
    // rook's table. Quiet moves from a clock at 99 end the game by the fifty-move rule.
    const Case cases[] = {
        {"threefold",
         "7k/2pRp3/8/8/8/8/5PPP/6K1 b - - 0 1",
         {"h8g8", "d7d6", "g8h8", "d6d7", "h8g8", "d7d6", "g8h8"},
         "d6d7",
         true},
        {"threefold, even",
         "7k/2pRp3/8/pp6/8/8/5PPP/6K1 b - - 0 1",
         {"h8g8", "d7d6", "g8h8", "d6d7", "h8g8", "d7d6", "g8h8"},
         "d6d7",
         false},
    };
    for (const Case& c : cases) {
        for (int level = 2; level <= 5; ++level) {
            Start(c.fen, c.moves);
            const std::string move = SearchAt(level);
            if (c.ahead || level > 2) {
                EXPECT_NE(move, c.drawingMove) << c.what << " at level " << level;
            } else {
                EXPECT_EQ(move, c.drawingMove) << c.what << " at level " << level;
            }
        }
    }
}

TEST_F(EndingsTest, FarAheadTheFiftyMoveLimitIsNotReached) {
    for (int level = 2; level <= 5; ++level) {
        Start("7k/8/8/8/8/8/5PPP/R5K1 w - - 99 80");
        const std::string move = SearchAt(level);
        Play(move);
        EXPECT_EQ(chess.HalfRound, 0) << move << " at level " << level;
    }
}

// The king's step (the search's favourite by the lone-king term alone) stalemates.
TEST_F(EndingsTest, NoStalemateOfTheLoneKing) {
    for (const char* fen : {"3k4/8/4Q3/2K5/8/8/8/8 w - - 0 1", "k7/8/8/2K5/8/8/7Q/8 w - - 0 1",
                            "8/2Q5/8/8/8/8/4K3/7k w - - 0 1"}) {
        for (int level = 2; level <= 5; ++level) {
            Start(fen);
            const std::string move = SearchAt(level);
            Play(move);
            EXPECT_FALSE(chess.CheckStaleMate()) << fen << " " << move << " at level " << level;
        }
    }
}

}  // namespace

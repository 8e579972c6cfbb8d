// What the board says to a player who does not see it, pinned in two languages: one position
// per kind of move, the move played from SAN, the sentence read after it.
#include <gtest/gtest.h>

#include <string>

#include "BoardFixture.h"
#include "Language/LanguageInfo.h"
#include "Language/LanguageService.h"
#include "board/BoardAccess.h"
#include "board/BoardSpeech.h"
#include "platform/access/Access.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"

namespace {

// One spoken-move case: what names it in failures, san is played from fen, and english and french
// are the exact sentences expected.
struct Said {
    const char* what;
    const char* fen;
    const char* san;
    const char* english;
    const char* french;
};

// Ra8 and Qh4 carry no + or # sign, so the spoken check and mate must come from the position
// itself. The promotion picks a knight, which differs from the queen assumed when no piece is
// typed.
const Said kMoves[] = {
    {"move", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", "Nf6",
     "Black: knight f6", "Noirs : cavalier f6"},
    {"capture", "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "exd5",
     "White: pawn takes pawn on d5", "Blancs : pion prend pion en d5"},
    {"castle", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O-O", "White: castles queenside",
     "Blancs : grand roque"},
    {"promotion", "8/4P2k/8/8/8/8/8/4K3 w - - 0 1", "e8=N", "White: pawn e8, promotes to knight",
     "Blancs : pion e8, promotion en cavalier"},
    {"check", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "Ra8", "White: rook a8, check",
     "Blancs : tour a8, échec"},
    {"mate", "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2", "Qh4",
     "Black: queen h4, checkmate", "Noirs : dame h4, échec et mat"},
};

class SpeechTest : public ::testing::Test {
protected:
    // The language is shared by the whole program; going back to English keeps a French case from
    // changing the texts that later tests expect.
    ~SpeechTest() override { LanguageService::Instance().SetLanguage(LanguageInfo("English")); }
    // Starts the game, reads the move against it, plays it, then asks for the sentence. ParseMove
    // is given no position and works on the running game, so GameStart has to come first.
    static std::string playAndSay(const Said& said) {
        ChessMng& chess = ChessMng::Instance();
        EXPECT_TRUE(chess.GameStart(said.fen)) << said.what;
        Move move;
        std::string reason;
        if (!BoardAccess::ParseMove(said.san, move, reason)) {
            // gtest's ASSERT macros work only in functions that return void, so a failed parse is
            // recorded by hand and an empty sentence returned.
            ADD_FAILURE() << said.what << ": " << reason;
            return {};
        }
        chess.ExecuteMove(move, false);
        return BoardSpeech::MoveSaid(move, chess);
    }
};

TEST_F(SpeechTest, EachKindOfMoveIsSaidInEnglishAndFrench) {
    for (const char* language : {"English", "French"}) {
        LanguageService::Instance().SetLanguage(LanguageInfo(language));
        const bool french = std::string(language) == "French";
        for (const Said& said : kMoves)
            EXPECT_EQ(playAndSay(said), french ? said.french : said.english)
                << said.what << " in " << language;
    }
}

TEST_F(SpeechTest, SquaresAreNamedByWhatStandsOnThem) {
    ChessMng& chess = ChessMng::Instance();
    ASSERT_TRUE(chess.GameStart(ChessMng::DefaultPos));
    LanguageService::Instance().SetLanguage(LanguageInfo("English"));
    EXPECT_EQ(BoardSpeech::SquareName(chess, chess.Squares.at("e2")), "e2, white pawn");
    EXPECT_EQ(BoardSpeech::SquareName(chess, chess.Squares.at("e5")), "e5, empty");
    // Only the language changes, not the game; the next name comes out in French at once, with the
    // colour after the piece.
    LanguageService::Instance().SetLanguage(LanguageInfo("French"));
    EXPECT_EQ(BoardSpeech::SquareName(chess, chess.Squares.at("d8")), "d8, dame noire");
}

// Typed moves: SAN, UCI, castling with zeros, promotion letters; a refusal says why.
TEST_F(SpeechTest, TypedMovesAreReadAsSanOrUciAndRefusedWithAReason) {
    LanguageService::Instance().SetLanguage(LanguageInfo("English"));
    struct Typed {
        const char* fen;
        const char* text;
        const char* uci;     // the move read, or nullptr when refused
        const char* reason;  // the start of the reason when refused
    };
    // From the start position e5 is refused because White is to move and no white pawn reaches it
    // in one move. A promotion typed without a letter, e8, is read as a queen.
    const Typed cases[] = {
        {ChessMng::DefaultPos, "Nf3", "g1f3", nullptr},
        {ChessMng::DefaultPos, "nf3", "g1f3", nullptr},
        {ChessMng::DefaultPos, "e2e4", "e2e4", nullptr},
        {ChessMng::DefaultPos, "e5", nullptr, "e5 is not a legal move here"},
        {ChessMng::DefaultPos, "e2e5", nullptr, "e2e5 is not a legal move here"},
        {ChessMng::DefaultPos, "hello", nullptr, "\"hello\" is not a move"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "0-0", "e1g1", nullptr},
        {"8/4P1k1/8/8/8/8/8/4K3 w - - 0 1", "e8=q", "e7e8q", nullptr},
        {"8/4P1k1/8/8/8/8/8/4K3 w - - 0 1", "e7e8r", "e7e8r", nullptr},
        {"8/4P1k1/8/8/8/8/8/4K3 w - - 0 1", "e8", "e7e8q", nullptr},
    };
    ChessMng& chess = ChessMng::Instance();
    for (const Typed& typed : cases) {
        ASSERT_TRUE(chess.GameStart(typed.fen));
        Move move;
        std::string reason;
        const bool read = BoardAccess::ParseMove(typed.text, move, reason);
        if (!typed.uci) {
            EXPECT_FALSE(read) << typed.text;
            // rfind with position 0 matches only at the very start, so this is a prefix test and
            // the rest of the reason stays free.
            EXPECT_EQ(reason.rfind(typed.reason, 0), 0u) << typed.text << ": " << reason;
            continue;
        }
        ASSERT_TRUE(read) << typed.text << ": " << reason;
        std::string uci = ChessMng::GetAlge(move.from) + ChessMng::GetAlge(move.to);
        // promotion is 0 for other moves, so castling gives e1g1 while e8=q gives e7e8q.
        if (move.promotion) uci += move.promotion;
        EXPECT_EQ(uci, typed.uci) << typed.text;
    }
}

// What a game says through the live region, in order and once each: the moves, the mate, the
// result; a clock that drops under the low mark.
class AnnouncedTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Set after the base SetUp, so nothing said while the board is prepared enters the list.
        platform::Access::instance().onSay = [this](const std::string& text) {
            said.push_back(text);
        };
    }
    void TearDown() override {
        // The handler holds this fixture's address; removing it here keeps later speech from
        // reaching a list that is gone.
        platform::Access::instance().onSay = {};
        BoardTest::TearDown();
    }
    std::vector<std::string> said;
};

TEST_F(AnnouncedTest, AMateIsSaidMoveByMoveAndTheResultOnce) {
    PlayScholarsMate();
    Run(2);
    const std::vector<std::string> want = {"White: pawn e4",
                                           "Black: pawn e5",
                                           "White: bishop c4",
                                           "Black: knight c6",
                                           "White: queen h5",
                                           "Black: knight f6",
                                           "White: queen takes pawn on f7, checkmate",
                                           "Checkmate ! Player 1 Wins !"};
    // Comparing the whole list catches a repeated or extra sentence as well as a wrong one: seven
    // moves and one result make 8.
    EXPECT_EQ(said, want);
}

TEST_F(AnnouncedTest, AClockUnderTheLowMarkIsSaidOnce) {
    board().StartNewGame(GameSetup::TwoPlayers(2, 1));
    // The clock passes the mark after 0.5 seconds and runs on for 1.5 below it, which must not
    // bring a second warning.
    GameData::Instance().Timer1 = BoardClocks::LowClock + 0.5f;
    Run(2);
    EXPECT_EQ(said, std::vector<std::string>{"White: 0:19 left"});
}

}  // namespace

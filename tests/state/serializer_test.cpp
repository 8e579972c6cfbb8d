/*
 * Checks SerializerManager by turning GameData and PlayerData records into XML and back. The
 * golden texts are compared character for character with what Serialize writes, then read again,
 * both as they stand and with their elements reordered, and the result is compared with the source
 * record. Smaller tests cover missing and unknown elements, null against empty values, special
 * characters, float forms and puzzle settings. On failure both directions log an error instead of
 * throwing: Serialize returns an empty text and Deserialize a null pointer.
 */
#include "state/SerializerManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>

#include "platform/base/Log.h"
#include "state/StoredRecords.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;

using namespace std::chrono;

// Element order, indent, the spelling of values and the lack of a final newline are all compared,
// so a new or moved field in GameData needs the same edit here. Fields that are null, such as the
// move list and FenforRestore, have no element at all. The unset date is written as the first
// instant of year 1.
const char* const kDefaultGameData = R"(<?xml version="1.0" encoding="utf-8"?>
<GameData>
  <Theme>1</Theme>
  <SoundOn>true</SoundOn>
  <MoveTips>false</MoveTips>
  <PvPTimerSetting>1</PvPTimerSetting>
  <PvETimerSetting>1</PvETimerSetting>
  <PvEDifficultySetting>3</PvEDifficultySetting>
  <PvEPlayerColorSetting>true</PvEPlayerColorSetting>
  <PvPAddTimeSetting>1</PvPAddTimeSetting>
  <PvEAddTimeSetting>1</PvEAddTimeSetting>
  <IsOnePlayer>false</IsOnePlayer>
  <Timer1>0</Timer1>
  <Timer2>0</Timer2>
  <CanRestore>false</CanRestore>
  <IsFlip>true</IsFlip>
  <CheckPromotion>true</CheckPromotion>
  <HashRestore>0</HashRestore>
  <IsChallenge>false</IsChallenge>
  <ChallengeID>0</ChallengeID>
  <ChallengeMovecount>0</ChallengeMovecount>
  <OpenDateTime>0001-01-01T00:00:00</OpenDateTime>
  <TimerSetting>1</TimerSetting>
  <AddTimeSetting>1</AddTimeSetting>
  <Difficulty>3</Difficulty>
  <PlayerColor>true</PlayerColor>
</GameData>)";

// Castling, then a capture, then a promotion that captures; newest first.
const char* const kSavedGame = R"(<?xml version="1.0" encoding="utf-8"?>
<GameData>
  <Theme>4</Theme>
  <SoundOn>false</SoundOn>
  <MoveTips>true</MoveTips>
  <PvPTimerSetting>2</PvPTimerSetting>
  <PvETimerSetting>3</PvETimerSetting>
  <PvEDifficultySetting>5</PvEDifficultySetting>
  <PvEPlayerColorSetting>false</PvEPlayerColorSetting>
  <PvPAddTimeSetting>4</PvPAddTimeSetting>
  <PvEAddTimeSetting>2</PvEAddTimeSetting>
  <IsOnePlayer>true</IsOnePlayer>
  <Timer1>287.48</Timer1>
  <Timer2>300</Timer2>
  <CanRestore>true</CanRestore>
  <IsFlip>false</IsFlip>
  <MoveStackforRestore>
    <move>
      <color>true</color>
      <from>102</from>
      <to>119</to>
      <moveType>18</moveType>
      <promotion>113</promotion>
      <CapturePiece>114</CapturePiece>
      <Piece>112</Piece>
    </move>
    <kings>
      <int>6</int>
      <int>116</int>
    </kings>
    <turn>true</turn>
    <wKingsideCastle>false</wKingsideCastle>
    <wQueensideCastle>false</wQueensideCastle>
    <bKingsideCastle>false</bKingsideCastle>
    <bQueensideCastle>false</bQueensideCastle>
    <EnPassant>-1</EnPassant>
    <HalfRound>0</HalfRound>
    <Round>21</Round>
  </MoveStackforRestore>
  <MoveStackforRestore>
    <move>
      <color>false</color>
      <from>33</from>
      <to>16</to>
      <moveType>2</moveType>
      <promotion>0</promotion>
      <CapturePiece>110</CapturePiece>
      <Piece>112</Piece>
    </move>
    <kings>
      <int>6</int>
      <int>116</int>
    </kings>
    <turn>false</turn>
    <wKingsideCastle>false</wKingsideCastle>
    <wQueensideCastle>false</wQueensideCastle>
    <bKingsideCastle>false</bKingsideCastle>
    <bQueensideCastle>false</bQueensideCastle>
    <EnPassant>-1</EnPassant>
    <HalfRound>4</HalfRound>
    <Round>20</Round>
  </MoveStackforRestore>
  <MoveStackforRestore>
    <move>
      <color>true</color>
      <from>4</from>
      <to>6</to>
      <moveType>32</moveType>
      <promotion>0</promotion>
      <CapturePiece>0</CapturePiece>
      <Piece>107</Piece>
    </move>
    <kings>
      <int>4</int>
      <int>116</int>
    </kings>
    <turn>true</turn>
    <wKingsideCastle>true</wKingsideCastle>
    <wQueensideCastle>false</wQueensideCastle>
    <bKingsideCastle>false</bKingsideCastle>
    <bQueensideCastle>false</bQueensideCastle>
    <EnPassant>-1</EnPassant>
    <HalfRound>3</HalfRound>
    <Round>20</Round>
  </MoveStackforRestore>
  <FenforRestore>4k2Q/8/8/8/8/8/p7/5RK1 b - - 0 21</FenforRestore>
  <CapturedPieceForRestore>R|1-N|1</CapturedPieceForRestore>
  <CheckPromotion>true</CheckPromotion>
  <HashRestore>-3623403416718093321</HashRestore>
  <HashDictRestore>-3623403416718093321|1_1645650371|2</HashDictRestore>
  <IsChallenge>false</IsChallenge>
  <ChallengeID>0</ChallengeID>
  <ChallengeMovecount>0</ChallengeMovecount>
  <OpenDateTime>2026-12-23T20:15:07.25</OpenDateTime>
  <TimerSetting>3</TimerSetting>
  <AddTimeSetting>2</AddTimeSetting>
  <Difficulty>5</Difficulty>
  <PlayerColor>false</PlayerColor>
</GameData>)";

// Each per-level array is written as ten repeated elements without a wrapper, zeros included, so
// position alone ties a value to its level: the fifth P1LvTotalGame, 12, belongs to level 5. The
// puzzles appear only as the joined text in ChallengeForRestore. The empty userID still gets an
// element, which keeps it apart from a null one.
const char* const kPlayerData = R"(<?xml version="1.0" encoding="utf-8"?>
<PlayerData>
  <isFirstGame>true</isFirstGame>
  <launchCount>7</launchCount>
  <ChallengeForRestore>100-1|201-0|102-1</ChallengeForRestore>
  <P1LvTotalGame>3</P1LvTotalGame>
  <P1LvTotalGame>0</P1LvTotalGame>
  <P1LvTotalGame>1</P1LvTotalGame>
  <P1LvTotalGame>0</P1LvTotalGame>
  <P1LvTotalGame>12</P1LvTotalGame>
  <P1LvTotalGame>0</P1LvTotalGame>
  <P1LvTotalGame>2</P1LvTotalGame>
  <P1LvTotalGame>0</P1LvTotalGame>
  <P1LvTotalGame>0</P1LvTotalGame>
  <P1LvTotalGame>0</P1LvTotalGame>
  <P1LvGameWon>1</P1LvGameWon>
  <P1LvGameWon>0</P1LvGameWon>
  <P1LvGameWon>0</P1LvGameWon>
  <P1LvGameWon>0</P1LvGameWon>
  <P1LvGameWon>5</P1LvGameWon>
  <P1LvGameWon>0</P1LvGameWon>
  <P1LvGameWon>0</P1LvGameWon>
  <P1LvGameWon>0</P1LvGameWon>
  <P1LvGameWon>0</P1LvGameWon>
  <P1LvGameWon>0</P1LvGameWon>
  <P1LvGameDrawn>0</P1LvGameDrawn>
  <P1LvGameDrawn>0</P1LvGameDrawn>
  <P1LvGameDrawn>1</P1LvGameDrawn>
  <P1LvGameDrawn>0</P1LvGameDrawn>
  <P1LvGameDrawn>2</P1LvGameDrawn>
  <P1LvGameDrawn>0</P1LvGameDrawn>
  <P1LvGameDrawn>0</P1LvGameDrawn>
  <P1LvGameDrawn>0</P1LvGameDrawn>
  <P1LvGameDrawn>0</P1LvGameDrawn>
  <P1LvGameDrawn>0</P1LvGameDrawn>
  <P1LvWinStreak>0</P1LvWinStreak>
  <P1LvWinStreak>0</P1LvWinStreak>
  <P1LvWinStreak>0</P1LvWinStreak>
  <P1LvWinStreak>0</P1LvWinStreak>
  <P1LvWinStreak>3</P1LvWinStreak>
  <P1LvWinStreak>0</P1LvWinStreak>
  <P1LvWinStreak>0</P1LvWinStreak>
  <P1LvWinStreak>0</P1LvWinStreak>
  <P1LvWinStreak>0</P1LvWinStreak>
  <P1LvWinStreak>0</P1LvWinStreak>
  <Player2TotalGame>4</Player2TotalGame>
  <ChallengeTotalGame>9</ChallengeTotalGame>
  <userID />
  <IsRated>false</IsRated>
</PlayerData>)";

// The kings are given as they stood before the move, so the castling entry still has the king on
// 4, its from square, while the later entries have 6. The castling flags without a parameter keep
// their defaults, which the expected text shows as false.
HistoryMove historyEntry(Move move, std::array<int32_t, 2> kings, bool wKingside, int halfRound,
                         int round) {
    HistoryMove entry;
    entry.move = move;
    entry.kings = kings;
    entry.turn = move.color;
    entry.wKingsideCastle = wKingside;
    entry.EnPassant = -1;
    entry.HalfRound = halfRound;
    entry.Round = round;
    return entry;
}

// Must stay in step with kSavedGame, value by value. The values set here differ from those in
// kDefaultGameData, so a field that is lost while writing or reading shows up.
void fillSavedGame(GameData& game) {
    game.Theme = 4;
    game.SoundOn = false;
    game.MoveTips = true;
    game.PvPTimerSetting = 2;
    game.PvETimerSetting = 3;
    game.PvEDifficultySetting = 5;
    game.PvEPlayerColorSetting = false;
    game.PvPAddTimeSetting = 4;
    game.PvEAddTimeSetting = 2;
    game.IsOnePlayer = true;
    game.Timer1 = 287.48f;
    game.Timer2 = 300;
    game.CanRestore = true;
    game.IsFlip = false;
    // The flags in moveType are combined into one number: a plain capture is written as 2 and the
    // capturing promotion as 18, so Promotion adds 16. Pieces are written as their character
    // codes, 'q' as 113 and 'p' as 112, with 0 where there is none.
    game.MoveStackforRestore = std::vector<HistoryMove>{
        historyEntry({true, 102, 119, MoveType::Capture | MoveType::Promotion, 'q', 'r', 'p'},
                     {6, 116}, false, 0, 21),
        historyEntry({false, 33, 16, MoveType::Capture, 0, 'n', 'p'}, {6, 116}, false, 4, 20),
        historyEntry({true, 4, 6, MoveType::KSideCastle, 0, 0, 'k'}, {4, 116}, true, 3, 20),
    };
    game.FenforRestore = "4k2Q/8/8/8/8/8/p7/5RK1 b - - 0 21";
    game.CapturedPieceForRestore = "R|1-N|1";
    game.HashRestore = -3623403416718093321;
    game.HashDictRestore = "-3623403416718093321|1_1645650371|2";
    // The 250 milliseconds appear in the text as .25, with the trailing zero dropped.
    game.OpenDateTime = local_days{year{2026} / December / 23} + hours{20} + minutes{15} +
                        seconds{7} + milliseconds{250};
    game.SetTimerSetting(3);
    game.SetAddTimeSetting(2);
    game.SetDifficulty(5);
    game.SetPlayerColor(false);
}

// Puts the fields of an entry into one tuple so that a single comparison covers them. A field
// added to HistoryMove or Move has to be added here by hand, or this comparison won't notice a
// difference in it.
auto historyFields(const HistoryMove& h) {
    const Move& m = h.move;
    return std::make_tuple(m.color, m.from, m.to, m.moveType, m.promotion, m.CapturePiece, m.Piece,
                           h.kings, h.turn, h.wKingsideCastle, h.wQueensideCastle,
                           h.bKingsideCastle, h.bQueensideCastle, h.EnPassant, h.HalfRound,
                           h.Round);
}

// Comparing the texts covers the plain fields; the history is then compared field by field, so a
// value that does not reach the text is noticed too. The sizes are asserted first because the loop
// indexes both lists. A failed ASSERT leaves only this helper, not the calling test.
void expectSameGameData(const GameData& a, const GameData& b) {
    EXPECT_EQ(SerializerManager::Serialize(a), SerializerManager::Serialize(b));
    ASSERT_EQ(a.MoveStackforRestore.has_value(), b.MoveStackforRestore.has_value());
    if (!a.MoveStackforRestore) return;
    ASSERT_EQ(a.MoveStackforRestore->size(), b.MoveStackforRestore->size());
    for (size_t i = 0; i < a.MoveStackforRestore->size(); ++i)
        EXPECT_EQ(historyFields((*a.MoveStackforRestore)[i]),
                  historyFields((*b.MoveStackforRestore)[i]))
            << "entry " << i;
}

// The same document with the root's children sorted by name; repeated elements keep their order.
std::string childrenSortedByName(const std::string& xml) {
    std::istringstream in(xml);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<std::vector<std::string>> children;
    // Starts after the declaration and the root's opening tag and stops before its closing tag. A
    // child opens with exactly two blanks and a tag; lines nested deeper have more blanks. Those
    // lines and the child's closing tag join the child opened last, so the first line read here
    // has to open one.
    for (size_t i = 2; i + 1 < lines.size(); ++i) {
        bool opensChild = lines[i].starts_with("  <") && !lines[i].starts_with("  </");
        if (opensChild) children.emplace_back();
        children.back().push_back(lines[i]);
    }
    auto name = [](const std::vector<std::string>& child) {
        // The name starts at index 3, after two blanks and the bracket, and ends at the first
        // blank, slash or closing bracket. For a Theme element that bracket is at index 8, so 8 -
        // 3 = 5 characters are taken; an empty element such as userID ends at its blank.
        return child[0].substr(3, child[0].find_first_of(" />", 3) - 3);
    };
    // The sort has to be stable: history entries and per-level counts are told apart only by their
    // order, and an unstable sort could swap elements of the same name.
    std::stable_sort(children.begin(), children.end(),
                     [&](const auto& a, const auto& b) { return name(a) < name(b); });
    std::string out = lines[0] + "\n" + lines[1] + "\n";
    for (const auto& child : children)
        for (const std::string& line : child) out += line + "\n";
    return out + lines.back();
}

class SerializerTest : public StoredRecordsTest {};

TEST_F(SerializerTest, GameDataWritesItsGoldenTextAndReadsItBack) {
    struct Case {
        const char* name;
        void (*fill)(GameData&);
        const char* expected;
    };
    const Case cases[] = {
        {"default record", [](GameData&) {}, kDefaultGameData},
        {"saved three-move game", fillSavedGame, kSavedGame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData game;
        c.fill(game);
        std::string xml = SerializerManager::Serialize(game);
        EXPECT_EQ(xml, c.expected);
        std::unique_ptr<GameData> reread = SerializerManager::Deserialize<GameData>(xml);
        ASSERT_TRUE(reread);
        expectSameGameData(*reread, game);

        // The sorted children arrive in an order that Serialize does not write, so reading has to
        // go by name and not by position.
        std::unique_ptr<GameData> shuffled =
            SerializerManager::Deserialize<GameData>(childrenSortedByName(xml));
        ASSERT_TRUE(shuffled);
        expectSameGameData(*shuffled, game);
    }
}

// While IsChallenge is set the accessors return the fixed values 1, 1, 4 and true, and Serialize
// writes those instead of the 5, 5, 2 and false set here. Reading stores them as the record's own
// values, so the ones set here do not come back.
TEST_F(SerializerTest, APuzzleStoresItsFixedSettingsAndReadsThemBackAsOwnValues) {
    GameData game;
    game.IsChallenge = true;
    game.ChallengeID = 12;
    game.ChallengeMovecount = 2;
    game.SetTimerSetting(5);
    game.SetAddTimeSetting(5);
    game.SetDifficulty(2);
    game.SetPlayerColor(false);
    std::string xml = SerializerManager::Serialize(game);
    EXPECT_NE(xml.find("  <IsChallenge>true</IsChallenge>\n  <ChallengeID>12</ChallengeID>\n"
                       "  <ChallengeMovecount>2</ChallengeMovecount>\n"),
              std::string::npos);
    EXPECT_TRUE(
        xml.ends_with("  <TimerSetting>1</TimerSetting>\n"
                      "  <AddTimeSetting>1</AddTimeSetting>\n"
                      "  <Difficulty>4</Difficulty>\n"
                      "  <PlayerColor>true</PlayerColor>\n"
                      "</GameData>"));

    std::unique_ptr<GameData> reread = SerializerManager::Deserialize<GameData>(xml);
    ASSERT_TRUE(reread);
    reread->IsChallenge = false;  // shows the values behind the accessors
    EXPECT_EQ(reread->TimerSetting(), 1);
    EXPECT_EQ(reread->AddTimeSetting(), 1);
    EXPECT_EQ(reread->Difficulty(), 4);
    EXPECT_TRUE(reread->PlayerColor());
}

// Unknown names are passed over in the root, in a list entry and in a move. Of repeated single
// values the last one wins, so Theme is 3, while the two-slot kings array takes the first two and
// drops the 99. Missing elements leave the record's defaults, such as 3 for PvEDifficultySetting.
TEST_F(SerializerTest, ReadingSkipsUnknownElementsAndKeepsDefaultsForMissingOnes) {
    std::unique_ptr<GameData> game =
        SerializerManager::Deserialize<GameData>(R"(<?xml version="1.0"?>
<GameData xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <Skin>gold</Skin>
  <MoveStackforRestore>
    <comment>ignored</comment>
    <move><from>12</from><to>28</to><moveType>4</moveType><Piece>112</Piece><extra/></move>
    <kings><int>4</int><int>116</int><int>99</int></kings>
  </MoveStackforRestore>
  <Difficulty>5</Difficulty>
  <Theme>2</Theme><Theme>3</Theme>
</GameData>)");
    ASSERT_TRUE(game);
    EXPECT_EQ(game->Theme, 3);
    EXPECT_EQ(game->Difficulty(), 5);
    EXPECT_TRUE(game->SoundOn);
    EXPECT_EQ(game->PvEDifficultySetting, 3);
    EXPECT_FALSE(game->FenforRestore);
    ASSERT_TRUE(game->MoveStackforRestore);
    ASSERT_EQ(game->MoveStackforRestore->size(), 1u);
    const HistoryMove& entry = game->MoveStackforRestore->front();
    EXPECT_EQ(entry.move.from, 12);
    EXPECT_EQ(entry.move.moveType, MoveType::LongMove);
    EXPECT_EQ(entry.move.Piece, 'p');
    EXPECT_EQ(entry.kings, (std::array<int32_t, 2>{4, 116}));
}

// Null and empty are kept apart for texts but not for lists. An empty text has an element of its
// own and a null text has none, whereas an empty list has no entry to write and so comes back as
// null.
TEST_F(SerializerTest, AnEmptyOrNullListWritesNoElementAndReadsBackNull) {
    GameData game;
    game.MoveStackforRestore = std::vector<HistoryMove>{};
    game.FenforRestore = "";
    std::string xml = SerializerManager::Serialize(game);
    EXPECT_EQ(xml.find("MoveStackforRestore"), std::string::npos);
    EXPECT_NE(xml.find("  <FenforRestore />\n"), std::string::npos);
    std::unique_ptr<GameData> reread = SerializerManager::Deserialize<GameData>(xml);
    ASSERT_TRUE(reread);
    EXPECT_FALSE(reread->MoveStackforRestore);
    EXPECT_EQ(reread->FenforRestore, "");
    EXPECT_FALSE(reread->CapturedPieceForRestore);
}

// These texts hold characters or blanks that raw XML could change or reject. A parser turns a
// carriage return into a line feed unless it is written as a character reference, and text made
// only of blanks is easily dropped as layout between elements.
TEST_F(SerializerTest, TextsWithAnyXmlCharacterRoundTrip) {
    const std::string texts[] = {
        "a & b < c > d \"quoted\" 'single' ]]>",
        "two\nlines\r\nand a \r alone",
        "  blanks around  ",
        "   ",
        "\tTab",
        "Échec ! Шах! 将死 ♔ 😀",
    };
    for (const std::string& text : texts) {
        GameData game;
        game.CapturedPieceForRestore = text;
        std::unique_ptr<GameData> reread =
            SerializerManager::Deserialize<GameData>(SerializerManager::Serialize(game));
        ASSERT_TRUE(reread) << text;
        EXPECT_EQ(reread->CapturedPieceForRestore, text);
    }
}

// The shortest form has the fewest digits that read back as the same float: 287.48f is not exactly
// 287.48 in memory, yet those digits are enough to find it again, while a third needs 0.33333334.
TEST_F(SerializerTest, ClockValuesAreWrittenInTheirShortestExactForm) {
    const std::pair<float, const char*> cases[] = {
        {300.0f, "300"},
        {287.48f, "287.48"},
        {0.1f, "0.1"},
        {-0.0f, "-0"},
        {1e-7f, "1e-07"},
        {3599.99f, "3599.99"},
        {1.0f / 3, "0.33333334"},
        {INFINITY, "INF"},
        {-INFINITY, "-INF"},
    };
    for (const auto& [value, text] : cases) {
        GameData game;
        game.Timer1 = value;
        std::string xml = SerializerManager::Serialize(game);
        EXPECT_NE(xml.find("<Timer1>" + std::string(text) + "</Timer1>"), std::string::npos)
            << text;
        std::unique_ptr<GameData> reread = SerializerManager::Deserialize<GameData>(xml);
        ASSERT_TRUE(reread);
        // -0 and 0 compare as equal, so the sign is checked on its own.
        EXPECT_EQ(std::signbit(reread->Timer1.load()), std::signbit(value));
        EXPECT_EQ(reread->Timer1.load(), value) << text;
    }
}

// A value that cannot be parsed fails the whole record, unlike a missing element, which keeps its
// default. Two numbers sit just past a limit: 2147483648 is one more than the largest 32-bit int,
// and 256 is one more than fits in a byte.
TEST_F(SerializerTest, TextThatIsNotAGameDataRecordIsRefusedWithTheLogLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"not XML", "this is not xml"},
        {"empty", ""},
        {"cut short", "<?xml version=\"1.0\"?>\n<GameData>\n  <Theme>2</Theme>\n  <Sou"},
        {"another record", "<PlayerData><launchCount>1</launchCount></PlayerData>"},
        {"a word for an int", "<GameData><Theme>two</Theme></GameData>"},
        {"an int too big", "<GameData><ChallengeID>2147483648</ChallengeID></GameData>"},
        {"a bool spelt wrong", "<GameData><SoundOn>yes</SoundOn></GameData>"},
        {"a float spelt wrong", "<GameData><Timer1>12,5</Timer1></GameData>"},
        {"no character",
         "<GameData><MoveStackforRestore><move><Piece>256</Piece></move>"
         "</MoveStackforRestore></GameData>"},
        {"a date without a time", "<GameData><OpenDateTime>2026-12-23</OpenDateTime></GameData>"},
    };
    for (const auto& [name, xml] : cases) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(SerializerManager::Deserialize<GameData>(xml));
        ASSERT_EQ(log.count(), 1);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.lines()[0].text.starts_with("Deserialize  found error "));
        // The line has to be longer than its fixed start, so some reason must follow it.
        EXPECT_GT(log.lines()[0].text.size(), std::string("Deserialize  found error ").size());
    }
}

// XML 1.0 cannot carry NUL or the control characters 1 and 2, not even as references, and the
// bytes ff fe are not UTF-8. The explicit length 5 keeps the NUL and the x after it, since
// building from the plain literal would stop at the NUL. One such text gives an empty result for
// the whole record, not a partial one.
TEST_F(SerializerTest, ATextXmlCannotCarryFailsTheWholeRecord) {
    for (const std::string& bad :
         {std::string("nul\0x", 5), std::string("\x01"), std::string("\xff\xfe")}) {
        GameData game;
        game.FenforRestore = bad;
        LogCapture log;
        EXPECT_EQ(SerializerManager::Serialize(game), "");
        EXPECT_TRUE(log.contains(LogLevel::Error, "Serialize GameData found error "));
    }
    PlayerData player;
    player.userID = "\x02";
    LogCapture log;
    EXPECT_EQ(SerializerManager::Serialize(player), "");
    EXPECT_TRUE(log.contains(LogLevel::Error, "Serialize PlayerData found error "));
}

TEST_F(SerializerTest, PlayerDataWritesItsGoldenTextAndReadsItBackInAnyOrder) {
    PlayerData player;
    player.isFirstGame = true;
    player.launchCount = 7;
    player.ChallengeData[100] = true;
    player.ChallengeData[201] = false;
    player.ChallengeData[102] = true;
    player.P1LvTotalGame = {3, 0, 1, 0, 12, 0, 2};
    player.P1LvGameWon = {1, 0, 0, 0, 5};
    player.P1LvGameDrawn = {0, 0, 1, 0, 2};
    player.P1LvWinStreak = {0, 0, 0, 0, 3};
    player.Player2TotalGame = 4;
    player.ChallengeTotalGame = 9;
    player.userID = "";
    // Serialize writes ChallengeForRestore and not the map, so the text has to be built from
    // ChallengeData first.
    player.SaveChallengeData();
    EXPECT_EQ(SerializerManager::Serialize(player), kPlayerData);

    for (const std::string& xml : {std::string(kPlayerData), childrenSortedByName(kPlayerData)}) {
        std::unique_ptr<PlayerData> reread = SerializerManager::Deserialize<PlayerData>(xml);
        ASSERT_TRUE(reread);
        EXPECT_EQ(reread->ChallengeForRestore, "100-1|201-0|102-1");
        EXPECT_EQ(reread->userID, "");
        EXPECT_EQ(reread->launchCount, 7);
        EXPECT_TRUE(reread->isFirstGame);
        EXPECT_EQ(reread->Player2TotalGame, 4);
        EXPECT_EQ(reread->ChallengeTotalGame, 9);
        EXPECT_EQ(reread->P1LvTotalGame, player.P1LvTotalGame);
        EXPECT_EQ(reread->P1LvGameWon, player.P1LvGameWon);
        EXPECT_EQ(reread->P1LvGameDrawn, player.P1LvGameDrawn);
        EXPECT_EQ(reread->P1LvWinStreak, player.P1LvWinStreak);
        // Deserialize restores only the text form; the map is filled later, when the record is
        // loaded through PlayerData::Instance.
        EXPECT_TRUE(reread->ChallengeData.empty());
    }
}

// Elements of one name fill the slots in order. Two wins leave the other eight slots at 0, and of
// eleven totals the last has no slot and is dropped without failing the record. The missing texts
// stay null and do not become empty.
TEST_F(SerializerTest, PerLevelArraysIgnoreExtraElementsAndKeepZerosForMissingOnes) {
    std::unique_ptr<PlayerData> player = SerializerManager::Deserialize<PlayerData>(
        "<PlayerData><P1LvGameWon>1</P1LvGameWon><P1LvGameWon>2</P1LvGameWon>"
        "<P1LvTotalGame>1</P1LvTotalGame><P1LvTotalGame>2</P1LvTotalGame>"
        "<P1LvTotalGame>3</P1LvTotalGame><P1LvTotalGame>4</P1LvTotalGame>"
        "<P1LvTotalGame>5</P1LvTotalGame><P1LvTotalGame>6</P1LvTotalGame>"
        "<P1LvTotalGame>7</P1LvTotalGame><P1LvTotalGame>8</P1LvTotalGame>"
        "<P1LvTotalGame>9</P1LvTotalGame><P1LvTotalGame>10</P1LvTotalGame>"
        "<P1LvTotalGame>11</P1LvTotalGame></PlayerData>");
    ASSERT_TRUE(player);
    using Counts = std::array<int, Config::LevelCount>;
    EXPECT_EQ(player->P1LvGameWon, (Counts{1, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(player->P1LvTotalGame, (Counts{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(player->userID);
    EXPECT_FALSE(player->ChallengeForRestore);
}

}  // namespace

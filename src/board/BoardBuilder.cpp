/*
 * Builds the node tree of the board screen in code and gathers pointers to its parts in two
 * structs, one for the board view and one for the clocks. Build makes the background and the page,
 * lets one helper per region add its boxes and record them, then hands both structs to the
 * controller, so every pointer has to be recorded before that. The order of creation matters,
 * because later siblings are drawn over earlier ones. Cells and move dots sit at (index - 3.5) *
 * Cell from the board's centre, and the arrays by square are indexed file * 8 + rank.
 */
#include "board/BoardBuilder.h"

#include <string>

#include "Language/LanguageService.h"
#include "board/BoardUIMng.h"
#include "board/GamePageMng.h"
#include "board/PieceUI.h"
#include "platform/app/App.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedRect.h"
#include "platform/ui/Text.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

using namespace platform;

namespace {

// At 80 a cell the board is 640 across: file a is centred on x = (0 - 3.5) * 80 = -280 and file h
// on 280.
constexpr float Cell = BoardBuilder::Cell;

// The colour BoardClocks::ShowTurn gives a card whose side is not to move, so a new card already
// looks idle.
constexpr Color kCardColor = BoardClocks::IdleCard;
// Under black figures shown on the dark cards and strips.
constexpr Color PaleGround{0.84f, 0.82f, 0.77f, 1};
// Centre of the board, below the middle of the design so the player cards fit above it.
constexpr float BoardY = 20;

// Shared by the player cards, the board frame and the captured bars. A caller that needs another
// radius or fill changes the RoundedRect afterwards, as the frame and the bars do.
Node& card(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
    Node& n = UiKit::Box(parent, name, pos, size);
    auto& r = n.addComponent<RoundedRect>();
    r.setRadii(22);
    r.color = kCardColor;
    r.raycastTarget = false;
    return n;
}

// The last move's squares and the king in check, under the pieces; rects are set per move.
void boardMarks(Node& group, BoardView::Nodes& board) {
    // The marks start inactive at the board's centre. buildBoard calls this before it adds the
    // columns, and that order is what keeps the tints below the figures.
    Node& from = UiKit::Box(group, "LastFrom", {0, 0}, {Cell, Cell});
    Node& to = UiKit::Box(group, "LastTo", {0, 0}, {Cell, Cell});
    for (Node* mark : {&from, &to}) {
        auto& tint = mark->addComponent<Image>();
        // At 0.42 alpha the yellow still lets the square's own light or dark shade show through.
        tint.color = Color{1.0f, 0.86f, 0.25f, 0.42f};
        tint.raycastTarget = false;
        mark->setActive(false);
    }
    Node& glow = UiKit::Box(group, "CheckGlow", {0, 0}, {Cell, Cell});
    auto& red = glow.addComponent<RoundedRect>();
    // A radius of half the side turns the square box into a circle.
    red.setRadii(Cell / 2);
    red.color = Color{0.93f, 0.12f, 0.10f, 0.72f};
    red.raycastTarget = false;
    glow.setActive(false);
    board.LastFrom = &from;
    board.LastTo = &to;
    board.CheckGlow = &glow;
}

// Files along the bottom edge, ranks along the left, upright whichever way the board is turned.
void coordinates(Node& page, BoardView::Nodes& board, float boardY) {
    const float cell = Cell;
    // A child of the page and not of BoardGroup, so a turn of the group does not turn the letters
    // and digits with it.
    Node& labels = UiKit::Box(page, "Coordinates", {0, boardY}, {cell * 8, cell * 8});
    // Light on the dark squares, dark on the light ones; a turn of the board keeps the parity.
    const Color onDark{1, 1, 1, 0.9f}, onLight{0.12f, 0.13f, 0.18f, 0.85f};
    for (int i = 0; i < 8; ++i) {
        // Lower right corner of the cell: i = 0 gives x = -280 + 28 = -252 and y = -306, inside
        // the corner square that spans -320 to -240. The text starts blank, as the letter that
        // belongs here depends on which way the board is turned.
        Node& file = UiKit::Box(labels, std::string("File") + char('1' + i),
                                {(i - 3.5f) * cell + 28, -3.5f * cell - 26}, {20, 24});
        board.FileLabels[i] = &UiKit::Label(file, "", 18, i % 2 == 0 ? onDark : onLight, true);
        // Upper left corner of the cell, x = -308 and y = -256 for i = 0, so the corner square
        // holds both a rank and a file label without overlap.
        Node& rank = UiKit::Box(labels, std::string("Rank") + char('1' + i),
                                {-3.5f * cell - 28, (i - 3.5f) * cell + 24}, {20, 24});
        board.RankLabels[i] = &UiKit::Label(rank, "", 18, i % 2 == 0 ? onDark : onLight, true);
    }
    board.Coordinates = &labels;
}

// Anchors and pivot are both at the top centre, so y is the distance from the parent's top edge to
// the box's own top edge. The header at -14 with a height of 96 ends at -110, and the players' row
// at -116 starts 6 below it.
Node& topAnchored(Node& parent, const std::string& name, float y, Vec2 size) {
    Node& n = UiKit::Box(parent, name, {0, y}, size);
    n.anchorMin = n.anchorMax = {0.5f, 1};
    n.pivot = {0.5f, 1};
    return n;
}

void buildHeader(Node& page, BoardView::Nodes& board) {
    Node& header = topAnchored(page, "Header", -14, {700, 96});
    UiKit::IconButton(header, "MenuBtn", {-302, 0}, "Blue", "Icon_Menu", "",
                      [] { GamePageMng::Instance()->ClickGameMenu(); });
    UiKit::IconButton(header, "SettingBtn", {302, 0}, "Blue", "Icon_Settings", "",
                      [] { GamePageMng::Instance()->ClickSettingPanel(); });

    // This block and the two-player one below share the same 440 by 96 area, so one has to be
    // inactive for the other to be readable.
    Node& pve = UiKit::Box(header, "PvETransform", {0, 0}, {440, 96});
    Node& caption = UiKit::Box(pve, "VsCaption", {0, 22}, {440, 30});
    UiKit::Label(caption, UiText::Caption("Play.VsComputer", "Computer level"), 22, UiKit::Muted);
    board.VsCaption = &caption;
    Node& level = UiKit::Box(pve, "ComLevel", {0, -12}, {440, 44});
    board.ComLevel = &UiKit::Label(level, "", 36, UiKit::Gold, true);
    board.ComLevel->shrinkToFit = true;
    Node& rate = UiKit::Box(pve, "LevelWinRate", {0, -44}, {440, 26});
    board.LevelWinRate = &UiKit::Label(rate, "", 22, UiKit::Muted);
    board.LevelWinRate->shrinkToFit = true;
    rate.setActive(false);
    board.PvETransform = &pve;

    Node& pvp = UiKit::Box(header, "PvPTransform", {0, 0}, {440, 96});
    Node& title = UiKit::Box(pvp, "Caption", {0, 0}, {440, 50});
    UiKit::Label(title, UiText::Caption("Play.TwoPlayers", "Two Players"), 36, UiKit::Gold, true);
    board.PvPTransform = &pvp;
}

void buildPlayers(Node& page, BoardClocks::Nodes& clocks, BoardView::Nodes& board) {
    Node& players = topAnchored(page, "Players", -116, {700, 116});
    // Side 0 is White on the left and side 1 is Black on the right. BoardClocks indexes
    // PlayerCards and ShowPiece the same way, while the node names count from 1.
    for (int side = 0; side < 2; ++side) {
        const bool white = side == 0;
        const std::string n = std::to_string(side + 1);
        Node& c = card(players, "Player" + n + "Card", {white ? -177.0f : 177.0f, 0}, {336, 108});
        clocks.PlayerCards[side] = &c;
        if (!white) {
            // Black's figure on the dark card needs a pale ground to be seen.
            Node& chip = UiKit::Box(c, "BlackTurnGround", {-122, 0}, {72, 72});
            auto& ground = chip.addComponent<RoundedRect>();
            ground.setRadii(36);
            ground.color = PaleGround;
            ground.raycastTarget = false;
        }
        // Created after the pale ground so that it is drawn on top of it. The Image gets no sprite
        // here: BoardClocks::SetPieceIcon sets it, and does nothing on a node without an Image.
        Node& icon = UiKit::Box(c, white ? "WhiteTurn" : "BlackTurn", {-122, 0}, {60, 60});
        icon.addComponent<Image>().raycastTarget = false;
        clocks.ShowPiece[side] = &icon;
        Node& nameRect = UiKit::Box(c, "Player" + n + "Rect", {44, 0}, {220, 40});
        Text& name = UiKit::Label(nameRect, "", 28, UiKit::Light, true);
        name.align = Text::Align::Left;
        // From here on the node goes by "Player1" or "Player2", so a lookup by the name it was
        // created with would fail.
        nameRect.setName("Player" + n);
        // Holds both the clock picture and the time, so BoardClocks::ShowClocks hides the two with
        // one call.
        Node& timer = UiKit::Box(c, "Timer" + n, {44, -26}, {220, 38});
        Node& clock = UiKit::Box(timer, "ClockIcon", {-94, 0}, {30, 30});
        UiKit::Picture(clock, UiKit::Icons, "Icon_Clock");
        Node& text = UiKit::Box(timer, "TimerUI" + n, {18, 0}, {180, 38});
        Text& clockText = UiKit::Label(text, "", 28, UiKit::Gold, true);
        clockText.align = Text::Align::Left;
        (white ? clocks.player1NameRect : clocks.player2NameRect) = &nameRect;
        (white ? board.Player1 : board.Player2) = &name;
        (white ? clocks.Timer1 : clocks.Timer2) = &timer;
        (white ? clocks.TimerUI1 : clocks.TimerUI2) = &clockText;
    }
    // A pill in the upper corner of the computer's card (moved there at its turn), above the
    // name and so clear of the clock below it.
    Node& thinking = UiKit::Box(*clocks.PlayerCards[1], "ThinkingIndicator", {88, 38},
                                {BoardClocks::ThinkingWidth, 26});
    auto& pill = thinking.addComponent<RoundedRect>();
    pill.setRadii(14);
    pill.color = Color{0.05f, 0.06f, 0.10f, 0.95f};
    pill.raycastTarget = false;
    // BoardClocks::ShowFetching finds this node by the name "Caption" to swap its text; under
    // another name the pill would keep its first wording.
    UiKit::Label(UiKit::Fill(thinking, "Caption"),
                 LanguageService::Instance().GetFromFile("BoardExtra", "Thinking", "Thinking…"), 18,
                 UiKit::Muted);
    // BoardClocks::ShowTurn fades the pill through this group; without it the pill would show but
    // not pulse.
    thinking.addComponent<CanvasGroup>();
    thinking.setActive(false);
    clocks.ThinkingIndicator = &thinking;
}

void buildCaptured(Node& group, BoardView::Nodes& board) {
    // Clear of the board by the height a standing figure on the back rank reaches above it.
    const float edge = Cell * 4 + 46;
    // The bar by each side's pieces lists what that side has taken.
    Node& top = card(group, "TopCaptured", {0, edge}, {Cell * 8, 52});
    // The bars are 52 high and centred 80 * 4 + 46 = 366 from the middle, so their inner edges lie
    // at 340, 20 clear of the board's edge at 320.
    Node& bottom = card(group, "BottomCaptured", {0, -edge}, {Cell * 8, 52});
    board.TopCaptured = &top;
    board.BottomCaptured = &bottom;
    for (Node* bar : {&top, &bottom}) {
        // Opaque, so a tall figure's head behind the bar does not show through the counts; the
        // bar of Black's pieces is pale so that they can be read.
        bar->getComponent<RoundedRect>()->color =
            bar == &bottom ? PaleGround : Color{0.10f, 0.12f, 0.19f, 1};
        // Inside the bar's right end: any balance up to "+39" stays on the screen.
        Node& lead = UiKit::Box(*bar, "Advantage", {286, 0}, {64, 40});
        // Gold on the dark strip, a dark amber on the pale one: both read.
        Text& label = UiKit::Label(
            lead, "", 24, bar == &bottom ? Color{0.55f, 0.33f, 0.0f, 1} : UiKit::Gold, true);
        lead.setActive(false);
        // Slot 0 belongs to the bottom bar on White's side, slot 1 to the top bar on Black's.
        board.Advantage[bar == &bottom ? 0 : 1] = &label;
    }
    // Counters 0 to 4 go to the pale bottom bar and 5 to 9 to the dark top one, and the number's
    // colour follows the same split. The order has to match BoardView::TypeIndex, which also names
    // the nodes.
    for (int k = 0; k < 10; ++k) {
        Node& bar = k < 5 ? bottom : top;
        // The five counters of a bar are centred on -264, -148, -32, 84 and 200, which leaves the
        // right end to the advantage label at 286.
        const float x = -264.0f + (k % 5) * 116.0f;
        Node& counter =
            UiKit::Box(bar, std::string("Captured_") + BoardView::TypeIndex[k], {x, 0}, {112, 52});
        Captured& record = board.CapturedUIArr[k];
        // The group covers the picture and the number together, so one alpha value dims the whole
        // counter.
        record.Obj = &counter.addComponent<CanvasGroup>();
        Node& pic = UiKit::Box(counter, "Img", {-18, 0}, {48, 48});
        record.Img = &pic.addComponent<Image>();
        record.Img->raycastTarget = false;
        record.rect = &pic;
        Node& count = UiKit::Box(counter, "Count", {30, 0}, {44, 40});
        record.numbTxt = &UiKit::Label(count, "0", 26, k < 5 ? UiKit::Ink : UiKit::Light, true);
        record.numbTxt->align = Text::Align::Left;
    }
}

void buildBoard(Node& page, BoardView::Nodes& board) {
    const float side = Cell * 8;
    // 16 larger than the board, which leaves a rim of 8 on each side.
    Node& frame = card(page, "BoardFrame", {0, BoardY}, {side + 16, side + 16});
    frame.getComponent<RoundedRect>()->setRadii(14);
    // The picture looks the same turned half round, so it stays out of the turning group.
    Node& picture = UiKit::Box(page, "Gameboard", {0, BoardY}, {side, side});
    Node& group = UiKit::Box(page, "BoardGroup", {0, BoardY}, {side, side});
    board.BoardGroup = &group;
    auto& boardImage = picture.addComponent<Image>();
    boardImage.raycastTarget = false;
    board.Gameboard = &boardImage;
    // Both pointers name the same Image, so a change made through one shows through the other.
    board.chessBoardUI = &boardImage;
    coordinates(page, board, BoardY);
    // The labels were added to the page after the group and would be drawn over the figures;
    // moving the group to the end puts them below it.
    group.setAsLastSibling();
    boardMarks(group, board);

    for (int file = 0; file < 8; ++file) {
        Node& column = UiKit::Fill(group, std::string("File") + char('A' + file));
        board.BoardColumn[file] = &column;
        // Rank 8 first: a tall figure is drawn over the cell behind it.
        for (int rank = 7; rank >= 0; --rank) {
            // Braces build the string from two characters, so file 4 and rank 3 give "e4";
            // parentheses would mean a count and a fill character.
            const std::string square{char('a' + file), char('1' + rank)};
            Node& cell = UiKit::Box(column, square, {(file - 3.5f) * Cell, (rank - 3.5f) * Cell},
                                    {Cell, Cell});
            auto& image = cell.addComponent<Image>();
            // Fully transparent, so the board picture below shows through an empty cell.
            image.color = Color::clear();
            image.raycastTarget = false;
            cell.addComponent<Button>();
            // Square e4 is file 4, rank 3, and so index 4 * 8 + 3 = 35. Within a column the
            // children run from rank 8 down, so a child's position is not its rank: look cells up
            // through this array.
            board.ChessGridTrans[file * 8 + rank] = &cell;
        }
    }
    // A ring over the king in check as well: a tall figure hides most of the glow under it.
    Node& ring = UiKit::Box(group, "CheckRing", {0, 0}, {Cell, Cell});
    UiKit::Picture(ring, UiKit::Widgets, "Move_Capture").color = Color{1.0f, 0.16f, 0.12f, 0.95f};
    ring.setActive(false);
    board.CheckRing = &ring;
    // Added after the columns, so the dots are drawn over the figures. They use the same file * 8
    // + rank index as the cells.
    Node& dots = UiKit::Fill(group, "MovingPoints");
    for (int file = 0; file < 8; ++file) {
        for (int rank = 0; rank < 8; ++rank) {
            const std::string square{char('a' + file), char('1' + rank)};
            Node& dot = UiKit::Box(dots, "Dot_" + square,
                                   {(file - 3.5f) * Cell, (rank - 3.5f) * Cell}, {34, 34});
            UiKit::Picture(dot, UiKit::Widgets, "Move_Dot");
            dot.setActive(false);
            board.movingPoints[file * 8 + rank] = &dot;
        }
    }
    // The bars are children of the turning group, so each stays beside the same side's pieces when
    // the board is turned.
    buildCaptured(group, board);
}

void buildButtons(Node& page, const std::function<void()>& showMoves) {
    Node& bar = UiKit::Box(page, "BottomBtn", {0, 80}, {700, 130});
    // Tied to the page's bottom edge while the header and cards hang from the top, so the spare
    // height of a taller page falls around the board.
    bar.anchorMin = bar.anchorMax = {0.5f, 0};
    struct Entry {
        const char* name;
        const char* colour;
        const char* icon;
        const char* key;
        const char* fallback;
        std::function<void()> click;
    };
    // The handlers look up GamePageMng when clicked, not now. The moves button captures its own
    // copy of showMoves, because the parameter is a reference that may be gone by then, and an
    // empty function just plays the sound.
    const Entry entries[] = {
        {"HintBtn", "Orange", "Icon_Hint", "Game.Hint", "Hint",
         [] { GamePageMng::Instance()->ClickHint(); }},
        {"UndoBtn", "Red", "Icon_Undo", "Game.Undo", "Undo",
         [] { GamePageMng::Instance()->ClickUndo(); }},
        {"LogBtn", "Purple", "Icon_Statistics", "Game.Moves", "Moves",
         [showMoves] {
             SoundManager::Instance().playSfx(0);
             if (showMoves) showMoves();
         }},
        {"ThemeBtn", "Green", "Icon_Theme", "Game.Theme", "Theme",
         [] { GamePageMng::Instance()->ClickTheme(); }},
    };
    // Four buttons 170 apart, at -255, -85, 85 and 255, are centred on the bar; a fifth would need
    // a new start and step.
    float x = -255;
    for (const Entry& e : entries) {
        UiKit::IconButton(bar, e.name, {x, 40}, e.colour, e.icon,
                          UiText::Caption(e.key, e.fallback), e.click);
        x += 170;
    }
}

}  // namespace

BoardUIMng& BoardBuilder::Build(Node& canvas, std::function<void()> showMoves) {
    // Added to the canvas before the page, so the page is drawn over it.
    Node& bg = UiKit::Fill(canvas, "Background");
    auto& bgImage = bg.addComponent<Image>();
    bgImage.raycastTarget = false;

    Node& page = UiKit::Fill(canvas, "GamePage");
    auto& controller = page.addComponent<BoardUIMng>();
    page.addComponent<GamePageMng>();
    controller.SetMoveLog(GamePageMng::Sink());
    BoardView::Nodes view;
    BoardClocks::Nodes clocks;
    view.GameBg = &bgImage;
    view.MainBoardCanvas = &page;
    // Entry i in both lists is the picture numbered i, so the bound has to change together with
    // the set of files.
    for (int i = 0; i < 6; ++i) {
        view.bgSprite.push_back("Textures/Backgrounds/Background_" + std::to_string(i) + ".png");
        view.BoardSprite.push_back("Textures/Game/ChessBoards/BoardChoice_" + std::to_string(i) +
                                   "@2x.png");
    }
    view.selectedChess = App::instance().textures().get(UiKit::Widgets, "Cell_Selected");
    view.moveDot = App::instance().textures().get(UiKit::Widgets, "Move_Dot");
    view.captureRing = App::instance().textures().get(UiKit::Widgets, "Move_Capture");

    // These calls fill the two structs by reference. A card's name label goes to the view and its
    // clock to the clocks, which is why buildPlayers takes both.
    buildHeader(page, view);
    buildPlayers(page, clocks, view);
    buildBoard(page, view);
    buildButtons(page, showMoves);
    // Added after the board and the buttons, so whatever is placed under it is drawn above them.
    Node& select = UiKit::Fill(page, "SelectTransform");
    view.SelectTransform = &select;
    Node& unused = UiKit::Box(page, "UnusedPieces", {0, 0}, {Cell, Cell});
    view.unusedPieces = &unused;
    // The controller gets a way to make pieces instead of a ready one: each call creates a piece
    // of one cell's size under the parent it is given.
    controller.SetPieceTemplate(
        [](Node& parent) -> PieceUI& { return PieceUI::Create(parent, "Piece", Cell); });
    // The view struct is moved from here, so nothing may read or fill it after this line.
    controller.View().Attach(std::move(view));
    controller.Clocks().Attach(clocks);
    return controller;
}

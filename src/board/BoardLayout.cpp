#include "board/BoardLayout.h"

#include "board/BoardBuilder.h"
#include "board/BoardClocks.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// Heights from BoardBuilder's layout: the header and the cards hang from the top, the buttons
// with their captions stand on the bottom.
constexpr float PlayersTop = 116;
constexpr float ButtonsHeight = 170;
// The cards' strip, a little taller than the cards.
constexpr float PlayersHeight = BoardLayout::TallCardHeight + 8;
constexpr const char* BoardParts[] = {"BoardFrame", "Gameboard", "BoardGroup", "Coordinates"};

}  // namespace

float BoardLayout::TallBoardScale() {
    // The frame is the board and 8 units on each side.
    return TallBoardWidth / (BoardBuilder::Cell * 8 + 16);
}

BoardLayout::Look BoardLayout::Built(Node& page, const BoardClocks& clocks) {
    const BoardClocks::Nodes& n = clocks.nodes();
    Look look;
    if (Node* players = page.find("Players")) look.playersHeight = players->sizeDelta.y;
    if (n.PlayerCards[0]) look.cardHeight = n.PlayerCards[0]->sizeDelta.y;
    if (n.TimerUI1) look.clockFont = n.TimerUI1->fontSize();
    if (n.Timer1) look.timerY = n.Timer1->anchoredPosition.y;
    if (Text* name = n.player1NameRect ? n.player1NameRect->getComponent<Text>() : nullptr)
        look.nameFont = name->fontSize();
    if (n.ThinkingIndicator) look.thinkingY = n.ThinkingIndicator->anchoredPosition.y;
    look.nameLift = clocks.NameLift();
    if (Node* board = page.find("BoardGroup")) look.boardY = board->anchoredPosition.y;
    return look;
}

void BoardLayout::Fit(Node& page, BoardClocks& clocks, float height, const Look& built) {
    if (height < TallMinHeight) return Apply(page, clocks, built);
    // Centred between the cards' strip and the buttons; the design is centred on the canvas.
    const float top = height / 2 - PlayersTop - PlayersHeight;
    const float bottom = -height / 2 + ButtonsHeight;
    Apply(page, clocks,
          {.playersHeight = PlayersHeight,
           .cardHeight = TallCardHeight,
           .clockFont = 42,
           .timerY = -38,
           .nameFont = 32,
           .thinkingY = TallCardHeight / 2 - 18,
           .nameLift = 30,
           .boardY = (top + bottom) / 2,
           .boardScale = TallBoardScale()});
}

void BoardLayout::Apply(Node& page, BoardClocks& clocks, const Look& look) {
    if (Node* players = page.find("Players")) players->sizeDelta.y = look.playersHeight;
    const BoardClocks::Nodes& n = clocks.nodes();
    for (Node* card : n.PlayerCards)
        if (card) card->sizeDelta.y = look.cardHeight;
    for (Text* clock : {n.TimerUI1, n.TimerUI2})
        if (clock) clock->setFontSize(look.clockFont);
    for (Node* timer : {n.Timer1, n.Timer2})
        if (timer) timer->anchoredPosition.y = look.timerY;
    for (Node* rect : {n.player1NameRect, n.player2NameRect})
        if (Text* name = rect ? rect->getComponent<Text>() : nullptr)
            name->setFontSize(look.nameFont);
    if (n.ThinkingIndicator) n.ThinkingIndicator->anchoredPosition.y = look.thinkingY;
    clocks.SetNameLift(look.nameLift);
    if (n.Timer1) clocks.ShowClocks(n.Timer1->activeSelf());
    for (const char* name : BoardParts) {
        Node* part = page.find(name);
        if (!part) continue;
        part->localScale = {look.boardScale, look.boardScale};
        part->anchoredPosition.y = look.boardY;
    }
    // A piece on its way between cells is drawn at the board's size.
    if (Node* moving = page.find("SelectTransform"))
        moving->localScale = {look.boardScale, look.boardScale};
}

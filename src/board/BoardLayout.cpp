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

}  // namespace

float BoardLayout::TallBoardScale() {
    // The frame is the board and 8 units on each side.
    return TallBoardWidth / (BoardBuilder::Cell * 8 + 16);
}

void BoardLayout::FitTall(Node& page, BoardClocks& clocks, float height) {
    if (height < TallMinHeight) return;
    if (Node* players = page.find("Players")) players->sizeDelta.y = PlayersHeight;
    const BoardClocks::Nodes& n = clocks.nodes();
    for (Node* card : n.PlayerCards)
        if (card) card->sizeDelta.y = TallCardHeight;
    for (Text* clock : {n.TimerUI1, n.TimerUI2})
        if (clock) clock->setFontSize(42);
    for (Node* timer : {n.Timer1, n.Timer2})
        if (timer) timer->anchoredPosition.y = -38;
    for (Node* rect : {n.player1NameRect, n.player2NameRect})
        if (Text* name = rect ? rect->getComponent<Text>() : nullptr) name->setFontSize(32);
    if (n.ThinkingIndicator) n.ThinkingIndicator->anchoredPosition.y = TallCardHeight / 2 - 18;
    clocks.SetNameLift(30);

    // Centred between the cards' strip and the buttons; the design is centred on the canvas.
    const float top = height / 2 - PlayersTop - PlayersHeight;
    const float bottom = -height / 2 + ButtonsHeight;
    const float y = (top + bottom) / 2;
    const float scale = TallBoardScale();
    for (const char* name : {"BoardFrame", "Gameboard", "BoardGroup", "Coordinates"}) {
        Node* part = page.find(name);
        if (!part) continue;
        part->localScale = {scale, scale};
        part->anchoredPosition.y = y;
    }
    // A piece on its way between cells is drawn at the board's size.
    if (Node* moving = page.find("SelectTransform")) moving->localScale = {scale, scale};
}

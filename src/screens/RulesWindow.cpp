/*
 * Builds a popup card with a title ribbon, a scrolling rules text and a close button. The text
 * comes from the captions, with the built-in English one as the fallback, and its measured height
 * decides how far the list can scroll. Opening, closing and their timing are left to the popup
 * base class, which gets the backdrop and the card through Attach.
 */
#include "screens/RulesWindow.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

using namespace platform;

// The pieces join into one string with no separator, so each needs its own trailing space or line
// break. It must stay a single text, as it is the fallback for a single caption key.
const char* const RulesWindow::RulesText =
    "White moves first; the players take turns, one move each.\n\n"
    "King: one square in any direction. Queen: any distance in a straight line or diagonal. "
    "Rook: any distance along a rank or file. Bishop: any distance diagonally. Knight: an L, "
    "two squares one way and one to the side; it jumps over pieces. Pawn: one square forward, "
    "two from its first square; it captures one square diagonally forward.\n\n"
    "Castling: the king moves two squares towards a rook that has not moved, and the rook "
    "jumps over it. Not out of, through or into check.\n"
    "En passant: a pawn that has just moved two squares may be taken as if it had moved one.\n"
    "Promotion: a pawn reaching the last rank becomes a queen, rook, bishop or knight.\n\n"
    "Check: the king is attacked and must be saved at once. Checkmate: it cannot be saved, and "
    "the game is won.\n"
    "Draw: no legal move without being in check (stalemate), too little material to mate, the "
    "same position three times, or fifty moves each without a capture or pawn move.";

namespace {

// A long text inside a window scrolls instead of running under the header and the buttons.
Text& scrollingText(Node& parent, const std::string& name, Vec2 pos, Vec2 size,
                    const std::string& text, float fontSize) {
    Node& view = UiKit::Box(parent, name, pos, size);
    view.addComponent<Image>().color = Color::clear();
    auto& scroll = view.addComponent<ScrollView>();
    Node& content = view.addChild("Content");
    // Anchor and pivot both sit on the top edge, so the content grows downwards and its first line
    // stays at the top of the view.
    content.anchorMin = content.anchorMax = {0.5f, 1};
    content.pivot = {0.5f, 1};
    // Set before the text is measured: the label fills the content and wraps at its width, which
    // decides the height it needs.
    content.sizeDelta = size;
    scroll.content = &content;
    Node& body = UiKit::Fill(content, "Text");
    Text& label = UiKit::Label(body, text, fontSize, UiKit::Ink);
    label.setWrap(true);
    label.align = Text::Align::TopLeft;
    // The content is never shorter than the view. For a view 660 high, a text of 900 gives 908 and
    // scrolls, while one of 300 stays at 660.
    content.sizeDelta.y = std::max(size.y, label.preferredSize().y + 8);
    return label;
}

}  // namespace

RulesWindow& RulesWindow::Build(Node& overlay) {
    Node& root = UiKit::Fill(overlay, "RulesWindow");
    auto& rules = root.addComponent<RulesWindow>();
    Image& backdrop = UiKit::Backdrop(root, root, [&rules] { rules.Close(); });
    Node& card = UiKit::LightCard(root, "Popup", {0, -60}, {640, 900});
    rules.Attach(&backdrop, card.addComponent<CanvasGroup>(), WindowTimings::Rules);
    UiKit::Ribbon(card, UiText::Caption("Rules.Title", "Rules"), 420);
    // The text reaches from y 340 down to -320 and the close button begins at -344, so the two do
    // not overlap.
    scrollingText(card, "RulesText", {0, 10}, {560, 660}, UiText::Caption("Rules.Text", RulesText),
                  22);
    // Not one of the buttons the closing presses: the card slides away as it is.
    UiKit::TextButton(card, "CloseBtn", {0, -390}, {260, 92}, "Blue",
                      UiText::Caption("More.Close", "Close"), [&rules] {
                          SoundManager::Instance().playSfx(0);
                          rules.Close();
                      });
    root.setActive(false);
    return rules;
}

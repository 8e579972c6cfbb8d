/*
 * Builds the screens' common elements out of nodes and components. Box and Fill place a child
 * node, Picture, Frame and Label put an image or text on a node, and the larger builders (buttons,
 * cards, ribbon, backdrops) are put together from these. Images and labels take no touches by
 * default, so a button's or card's surface is made touchable explicitly. A node gets its picture
 * before MakeButton, which reuses the graphic it finds there.
 */
#include "ui/UiKit.h"

#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/PanelUIMng.h"

using platform::Node;
using platform::Vec2;

Node& UiKit::Box(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
    Node& n = parent.addChild(name);
    n.anchoredPosition = pos;
    n.sizeDelta = size;
    return n;
}

Node& UiKit::Fill(Node& parent, const std::string& name) {
    Node& n = parent.addChild(name);
    // The anchors sit at the parent's opposite corners, so a sizeDelta of zero means exactly the
    // parent's size.
    n.setAnchors({0, 0}, {1, 1});
    n.sizeDelta = {0, 0};
    return n;
}

Node& UiKit::Screen(Node& parent, const std::string& name) {
    Node& n = Fill(parent, name);
    auto& ground = n.addComponent<platform::Image>();
    ground.color = platform::Color{0.07f, 0.08f, 0.13f, 1};
    ground.raycastTarget = true;
    // Right only for an opaque ground (alpha 1 above): through a translucent one, the undrawn
    // nodes below would be missed.
    ground.coversParent = true;
    return n;
}

// An empty `picture` still adds the Image, just without a sprite, so a caller can use it as a
// plain coloured surface.
platform::Image& UiKit::Picture(Node& node, std::string_view folder, std::string_view picture,
                                bool touchable) {
    auto& image = node.addComponent<platform::Image>();
    image.raycastTarget = touchable;
    if (!picture.empty()) image.setSprite(folder, picture);
    return image;
}

platform::Image& UiKit::Frame(Node& node, std::string_view picture, float border,
                              float pixelsPerUnit) {
    auto& image = Picture(node, Widgets, picture);
    image.type = platform::Image::Type::Sliced;
    image.sprite.border = {border, border, border, border};
    image.pixelsPerUnitMultiplier = pixelsPerUnit;
    return image;
}

platform::Text& UiKit::Label(Node& node, const std::string& text, float size, platform::Color color,
                             bool bold) {
    auto& label = node.addComponent<platform::Text>(text, size, color);
    if (bold) label.setFont("DejaVuSans-Bold");
    // A caption lies over its button, so it must let the tap through to the surface below.
    label.raycastTarget = false;
    return label;
}

platform::Text& UiKit::BoxedLine(Node& parent, const std::string& name, platform::Vec2 pos,
                                 platform::Vec2 size, float fontSize, platform::Color color) {
    platform::Text& text = Label(Box(parent, name, pos, size), "", fontSize, color, true);
    // The text is still empty here, so FitFont, which measures once, would have nothing to
    // measure.
    text.shrinkToFit = true;
    return text;
}

// Ends the node's running tweens first, so quick repeated taps don't pile up scales. The way back
// starts from the first tween's completion: 0.05 down, then 0.05 up. The callback keeps a
// reference to the node, not a copy.
void UiKit::Press(Node& node) {
    platform::tween::kill(node, true);
    platform::tween::scale(node, PressScale, 0.05f).onComplete([&node] {
        platform::tween::scale(node, 1.0f, 0.05f);
    });
}

platform::Button& UiKit::MakeButton(Node& node, std::function<void()> handler) {
    // A node with no graphic gets an invisible image, since the button needs a surface to be hit.
    // A node that has one keeps its look.
    if (!node.graphic()) node.addComponent<platform::Image>().color = platform::Color::clear();
    node.graphic()->raycastTarget = true;
    auto& button = node.addComponent<platform::Button>();
    button.addListener([&node, handler = std::move(handler)] {
        // The press comes before the handler: a handler may close the window the button is in, and
        // nothing here uses the node after it.
        Press(node);
        handler();
    });
    return button;
}

Node& UiKit::TextButton(Node& parent, const std::string& name, Vec2 pos, Vec2 size,
                        std::string_view colour, const std::string& caption,
                        std::function<void()> handler) {
    Node& n = Box(parent, name, pos, size);
    Frame(n, "Button_" + std::string(colour), 48, 2);
    MakeButton(n, std::move(handler));
    // The caption box leaves a margin inside the frame: a 300 by 96 button gives it 280 by 80.
    Node& text = Box(n, "Caption", {0, 3}, {size.x - 20, size.y - 16});
    Label(text, caption, 30, Light, true);
    return n;
}

Node& UiKit::IconButton(Node& parent, const std::string& name, Vec2 pos, std::string_view colour,
                        std::string_view icon, const std::string& caption,
                        std::function<void()> handler) {
    Node& n = Box(parent, name, pos, {92, 98});
    Picture(n, Widgets, "Button_Round_" + std::string(colour));
    MakeButton(n, std::move(handler));
    Node& glyph = Box(n, "Icon", {0, 4}, {60, 60});
    Picture(glyph, Icons, icon);
    if (!caption.empty()) {
        // The caption's box hangs below the button: its top is at -72 + 17 = -55, 6 under the
        // button's edge at -49. At 150 wide it reaches 29 past the button on each side, which
        // neighbouring buttons must leave room for.
        Node& text = Box(n, "Caption", {0, -72}, {150, 34});
        Label(text, caption, 22, Light, true);
    }
    return n;
}

platform::Image& UiKit::Backdrop(Node& parent) {
    Node& dim = Fill(parent, "Window");
    return Picture(dim, Widgets, "Dim", true);
}

platform::Image& UiKit::Backdrop(Node& parent, Node& root, std::function<void()> close) {
    platform::Image& image = Backdrop(parent);
    // `close` is handed to the button first and moved only afterwards, as both need it. The button
    // is added directly, not through MakeButton, so the full-screen backdrop doesn't shrink when
    // tapped. Without a PanelUIMng, the tap alone closes.
    image.node().addComponent<platform::Button>().addListener(close);
    if (PanelUIMng* panels = PanelUIMng::Instance()) panels->AddDismissable(root, std::move(close));
    return image;
}

Node& UiKit::LightCard(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
    Node& n = Box(parent, name, pos, size);
    // Catches its own taps, so only a tap beside it reaches the backdrop.
    Frame(n, "Panel_Light", 48, 1.5f).raycastTarget = true;
    return n;
}

Node& UiKit::Ribbon(Node& card, const std::string& caption, float y) {
    Node& header = Box(card, "Header", {0, y}, {380, 84});
    Frame(header, "Panel_Header", 48, 2);
    Node& text = Box(header, "Title", {0, 4}, {360, 60});
    // Titles such as "Challenge Completed !" are set later and may be long in any language.
    Label(text, caption, 34, Light, true).shrinkToFit = true;
    return header;
}

// Scales the font by the ratio of widths: size 30 with a text 400 wide and a `width` of 300 gives
// 22.5. It never enlarges, and it measures the present text, so call it again after changing the
// caption.
platform::Text& UiKit::FitFont(platform::Text& label, float width) {
    const float wide = label.preferredSize().x;
    if (wide > width) label.setFontSize(label.fontSize() * width / wide);
    return label;
}

platform::Text& UiKit::Paragraph(Node& parent, const std::string& name, Vec2 pos, Vec2 size,
                                 const std::string& text, float fontSize, platform::Color color) {
    Node& n = Box(parent, name, pos, size);
    platform::Text& label = Label(n, text, fontSize, color);
    label.setWrap(true);
    return label;
}

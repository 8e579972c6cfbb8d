/*
 * Builds the larger pieces of windows on top of UiKit: cards, titled ribbons, wide and captioned
 * buttons, and rows of options. Buttons go through Touchable, which adds no press animation, so a
 * caller wanting one starts it itself, as OptionRow does. Most captions are shrunk once, at
 * creation, to fit their box. OptionRow returns a Holder with plain pointers to the nodes it made,
 * usable only while those nodes exist.
 */
#include "ui/WindowKit.h"

#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedRect.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

using namespace platform;

Button& WindowKit::Touchable(Node& node, std::function<void()> handler) {
    // Without a graphic there is nothing to touch, so an invisible image is added.
    if (!node.graphic()) node.addComponent<Image>().color = Color::clear();
    node.graphic()->raycastTarget = true;
    auto& button = node.addComponent<Button>();
    button.addListener(std::move(handler));
    return button;
}

Node& WindowKit::Rounded(Node& parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
                         float radius) {
    Node& n = UiKit::Box(parent, name, pos, size);
    auto& r = n.addComponent<RoundedRect>();
    r.setRadii(radius);
    r.color = color;
    // Decorative by default; OptionRow turns touches back on for its options.
    r.raycastTarget = false;
    return n;
}

Node& WindowKit::WideButton(Node& parent, const std::string& name, float y, std::string_view colour,
                            std::string_view icon, const std::string& caption,
                            std::function<void()> click) {
    Node& n = UiKit::Box(parent, name, {0, y}, {540, 112});
    UiKit::Frame(n, "Button_" + std::string(colour), 48, 2);
    Touchable(n, std::move(click));
    Node& glyph = UiKit::Box(n, "Icon", {-206, 4}, {64, 64});
    UiKit::Picture(glyph, UiKit::Icons, icon);
    // The icon ends at -174 and this box starts at -166, so the two stay 8 apart. Fitting to 390
    // keeps the text inside the 400 box.
    Node& text = UiKit::Box(n, "Caption", {34, 4}, {400, 60});
    UiKit::FitFont(UiKit::Label(text, caption, 34, UiKit::Light, true), 390);
    return n;
}

Node& WindowKit::CaptionButton(Node& parent, const std::string& name, Vec2 pos, Vec2 size,
                               std::string_view colour, const std::string& caption,
                               std::function<void()> click) {
    Node& n = UiKit::Box(parent, name, pos, size);
    UiKit::Frame(n, "Button_" + std::string(colour), 48, 2);
    Touchable(n, std::move(click));
    Node& text = UiKit::Box(n, "Caption", {0, 3}, {size.x - 24, size.y - 16});
    // The text limit is 16 less than the box: a button 300 wide has a caption box of 276 and text
    // of at most 260.
    UiKit::FitFont(UiKit::Label(text, caption, 32, UiKit::Light, true), size.x - 40);
    return n;
}

Node& WindowKit::CloseButton(Node& card, Vec2 pos, std::function<void()> click) {
    Node& n = UiKit::Box(card, "CloseBtn", pos, {84, 90});
    UiKit::Picture(n, UiKit::Widgets, "Button_Round_Red");
    Touchable(n, std::move(click));
    Node& glyph = UiKit::Box(n, "Icon", {0, 4}, {52, 52});
    UiKit::Picture(glyph, UiKit::Icons, "Icon_Close");
    return n;
}

Node& WindowKit::Card(Node& parent, const std::string& name, Vec2 pos, Vec2 size,
                      const std::string& title) {
    Node& card = UiKit::Box(parent, name, pos, size);
    // The card takes the taps that land on it, which would otherwise reach whatever lies behind.
    UiKit::Frame(card, "Panel_Light", 48, 1.5f).raycastTarget = true;
    // The ribbon straddles the card's top edge. On a card 600 high its centre is at 290 and it
    // spans 246 to 334, so 34 of it stands above the edge at 300.
    Node& header = UiKit::Box(card, "Header", {0, size.y / 2 - 10}, {420, 88});
    UiKit::Frame(header, "Panel_Header", 48, 2);
    Node& text = UiKit::Box(header, "Title", {0, 4}, {400, 60});
    UiKit::FitFont(UiKit::Label(text, title, 34, UiKit::Light, true), 380);
    return card;
}

Node& WindowKit::WindowCard(Node& root, Vec2 size, const std::string& title) {
    // Starts 160 below its resting place and fully clear. This suits Popup's FamilyShow, which
    // remembers that height, moves the content to 0 and fades it in.
    Node& card = Card(root, "Obj", {0, -160}, size, title);
    card.addComponent<CanvasGroup>().alpha = 0;
    return card;
}

// Unlike Card, this one has no ribbon and lets touches through.
Node& WindowKit::PlainCard(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
    Node& n = UiKit::Box(parent, name, pos, size);
    UiKit::Frame(n, "Panel_Light", 48, 1.5f);
    return n;
}

Text& WindowKit::PlainRibbon(Node& card, const std::string& caption, float y) {
    Node& header = UiKit::Box(card, "Header", {0, y}, {400, 84});
    UiKit::Frame(header, "Panel_Header", 48, 2);
    Node& text = UiKit::Box(header, "Title", {0, 4}, {380, 60});
    // The label is returned unfitted, so a caller that sets a long title has to fit it.
    return UiKit::Label(text, caption, 34, UiKit::Light, true);
}

Text& WindowKit::RowLabel(Node& card, const std::string& name, float y,
                          const std::string& caption) {
    Node& n = UiKit::Box(card, name, {0, y}, {560, 40});
    Text& label = UiKit::FitFont(UiKit::Label(n, caption, 26, UiKit::Ink, true), 560);
    label.align = Text::Align::Left;
    return label;
}

Node& WindowKit::PictureMark(Node& option, Vec2 size) {
    Node& mark = UiKit::Box(option, "Selected", {0, 0}, size);
    // The ring covers the option, so it must let taps through to it.
    UiKit::Frame(mark, "Option_Ring", 40, 2).raycastTarget = false;
    // Sits on the top right corner: for a 200 x 200 mark the centre is at 82, 82 and the badge
    // reaches 104, which is 4 past the edge. A radius of 22, half of 44, makes it a circle.
    Node& badge = Rounded(mark, "Tick", {size.x / 2 - 18, size.y / 2 - 18}, {44, 44},
                          platform::Color{0.30f, 0.77f, 0.35f, 1}, 22);
    UiKit::Picture(UiKit::Box(badge, "Icon", {0, 0}, {30, 30}), UiKit::Icons, "Icon_Check");
    return mark;
}

Holder WindowKit::OptionRow(Node& card, const std::string& row, const std::string& prefix, float y,
                            const std::array<std::string, Holder::Count>& captions, float fontSize,
                            const std::function<void(int)>& choose) {
    Holder holder;
    holder.holderName = row;
    Node& strip = UiKit::Box(card, row, {0, y}, {580, 76});
    for (int i = 0; i < Holder::Count; ++i) {
        // A step of 116 with options 108 wide leaves gaps of 8. Five options would have centres
        // from -232 to 232, symmetrical in the strip. Node names count from 1.
        Node& option = Rounded(strip, prefix + std::to_string(i + 1), {-232.0f + i * 116.0f, 0},
                               {108, 72}, OptionFill, 18);
        option.getComponent<RoundedRect>()->raycastTarget = true;
        const int n = i + 1;
        // `choose` and `n` are copied, since the tap comes long after this call and its loop have
        // ended. The callback gets the number from 1, not the index.
        Touchable(option, [&option, choose, n] {
            UiKit::Press(option);
            choose(n);
        });
        Node& text = UiKit::Box(option, "Text", {0, 0}, {104, 60});
        holder.DiffTxt[i] =
            &UiKit::FitFont(UiKit::Label(text, captions[i], fontSize, UiKit::Ink, true), 98);
        holder.Diff[i] = &option;
    }
    // Starts on the first option and is 4 larger on each side, so it shows as a rim around it.
    Node& marker = UiKit::Box(*holder.Diff[0], "Marker", {0, 0}, {116, 80});
    UiKit::Frame(marker, "Option_Marker", 40, 2);
    // Siblings are drawn in order, so being first puts the marker behind the option's text.
    marker.setAsFirstSibling();
    holder.star = &marker;
    return holder;
}

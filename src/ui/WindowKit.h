#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/math/Geometry.h"
#include "ui/Holder.h"

namespace platform {
class Node;
class Button;
class Text;
}  // namespace platform

// The parts of the home screen's windows and menus, whose windows press their buttons
// themselves: the card with the wide title ribbon, wide and caption buttons, the round close
// button and the rows of options.
struct WindowKit {
    static constexpr platform::Color OptionFill{0.90f, 0.92f, 0.96f, 1};

    // One row of a button list: its node name, look, caption and what it does.
    template <class Action>
    struct ButtonEntry {
        const char* name;
        const char* colour;
        const char* icon;
        const char* key;
        const char* fallback;
        Action action;
    };

    // A touchable surface whose handler does its own press feedback.
    static platform::Button& Touchable(platform::Node& node, std::function<void()> handler);
    static platform::Node& Rounded(platform::Node& parent, const std::string& name,
                                   platform::Vec2 pos, platform::Vec2 size, platform::Color color,
                                   float radius);
    // A wide button with an icon at its left and a caption.
    static platform::Node& WideButton(platform::Node& parent, const std::string& name, float y,
                                      std::string_view colour, std::string_view icon,
                                      const std::string& caption, std::function<void()> click);
    static platform::Node& CaptionButton(platform::Node& parent, const std::string& name,
                                         platform::Vec2 pos, platform::Vec2 size,
                                         std::string_view colour, const std::string& caption,
                                         std::function<void()> click);
    static platform::Node& CloseButton(platform::Node& card, platform::Vec2 pos,
                                       std::function<void()> click);
    // A light card, touchable so only a tap beside it reaches the backdrop, with a title ribbon.
    static platform::Node& Card(platform::Node& parent, const std::string& name, platform::Vec2 pos,
                                platform::Vec2 size, const std::string& title);
    // A window's content "Obj": the card, clear and below its place until the window opens.
    static platform::Node& WindowCard(platform::Node& root, platform::Vec2 size,
                                      const std::string& title);
    // The puzzle windows' card, which leaves taps to the backdrop, and its title ribbon.
    static platform::Node& PlainCard(platform::Node& parent, const std::string& name,
                                     platform::Vec2 pos, platform::Vec2 size);
    static platform::Text& PlainRibbon(platform::Node& card, const std::string& caption, float y);
    static platform::Text& RowLabel(platform::Node& card, const std::string& name, float y,
                                    const std::string& caption);
    // The mark over a chosen picture ("Selected", `size` around it): a ring and a tick badge in
    // its upper right corner, leaving the picture's colours as they are.
    static platform::Node& PictureMark(platform::Node& option, platform::Vec2 size);
    // Five options in a row with the marker that slides under the chosen one.
    static Holder OptionRow(platform::Node& card, const std::string& row, const std::string& prefix,
                            float y, const std::array<std::string, Holder::Count>& captions,
                            float fontSize, const std::function<void(int)>& choose);
};

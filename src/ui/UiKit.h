#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/math/Geometry.h"

namespace platform {
class Node;
class Image;
class Text;
class Button;
}  // namespace platform

// Small builders for the screens' nodes, so layouts read as a list of elements.
struct UiKit {
    // Colours shared by every screen.
    static constexpr platform::Color Ink = {0.16f, 0.18f, 0.24f, 1};
    static constexpr platform::Color Light = {1, 1, 1, 1};
    static constexpr platform::Color Muted = {0.80f, 0.84f, 0.92f, 1};
    static constexpr platform::Color Gold = {1.0f, 0.82f, 0.35f, 1};

    static constexpr float PressScale = 0.9f;

    // A centred child at pos with the given size.
    static platform::Node& Box(platform::Node& parent, const std::string& name, platform::Vec2 pos,
                               platform::Vec2 size);
    // A child stretched over its parent.
    static platform::Node& Fill(platform::Node& parent, const std::string& name);
    // A full screen on the screens' dark ground: it takes every touch, and nothing below is drawn.
    static platform::Node& Screen(platform::Node& parent, const std::string& name);
    static platform::Image& Picture(platform::Node& node, std::string_view folder,
                                    std::string_view picture, bool touchable = false);
    // A sliced picture (the widgets' frames), borders in pixels.
    static platform::Image& Frame(platform::Node& node, std::string_view picture, float border,
                                  float pixelsPerUnit = 1);
    static platform::Text& Label(platform::Node& node, const std::string& text, float size,
                                 platform::Color color = Light, bool bold = false);
    // A bold line of text in a box of its own, shrunk to fit it; filled in later.
    static platform::Text& BoxedLine(platform::Node& parent, const std::string& name,
                                     platform::Vec2 pos, platform::Vec2 size, float fontSize,
                                     platform::Color color);
    // A button on the node: a touchable surface, press feedback (0.9 and back) and the handler.
    static platform::Button& MakeButton(platform::Node& node, std::function<void()> handler);
    // A widget button with a caption: "Button_<colour>" frame, text centred.
    static platform::Node& TextButton(platform::Node& parent, const std::string& name,
                                      platform::Vec2 pos, platform::Vec2 size,
                                      std::string_view colour, const std::string& caption,
                                      std::function<void()> handler);
    // A round icon button with a caption beneath.
    static platform::Node& IconButton(platform::Node& parent, const std::string& name,
                                      platform::Vec2 pos, std::string_view colour,
                                      std::string_view icon, const std::string& caption,
                                      std::function<void()> handler);
    // A long translation gets a smaller font rather than spill over `width`.
    static platform::Text& FitFont(platform::Text& label, float width);
    // The press animation alone.
    static void Press(platform::Node& node);

    // The parts every window is made of: a full-screen dimming backdrop "Window" that keeps
    // touches off what lies below, the light content card and the title ribbon on it.
    static platform::Image& Backdrop(platform::Node& parent);
    // As phones do: the back key (while `root` is the topmost one open) and a tap beside the
    // card run `close`.
    static platform::Image& Backdrop(platform::Node& parent, platform::Node& root,
                                     std::function<void()> close);
    static platform::Node& LightCard(platform::Node& parent, const std::string& name,
                                     platform::Vec2 pos, platform::Vec2 size);
    static platform::Node& Ribbon(platform::Node& card, const std::string& caption, float y);
    // Wrapped text in a box of its own.
    static platform::Text& Paragraph(platform::Node& parent, const std::string& name,
                                     platform::Vec2 pos, platform::Vec2 size,
                                     const std::string& text, float fontSize,
                                     platform::Color color = Ink);

    static constexpr std::string_view Widgets = "Textures/UI/Widgets";
    static constexpr std::string_view Icons = "Textures/UI/Icons";
    static constexpr std::string_view Badges = "Textures/UI/Badges";
};

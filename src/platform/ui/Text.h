#pragma once

#include <string>

#include "platform/ui/Graphic.h"

struct SDL_Texture;

namespace platform {

// A text label laid out in the node's rectangle. The picture of the text is rendered with
// SDL2_ttf and kept until the string, font, size, wrapping or on-screen scale changes; the
// colour is applied when drawing, so colour and alpha tweens cost no re-rendering.
// Fonts are looked up by name in resources/Fonts/<name>.ttf, then in the system DejaVu folder.
// Labels do not catch touches unless raycastTarget is set.
class Text : public Graphic {
public:
    enum class Align {
        TopLeft,
        Top,
        TopRight,
        Left,
        Center,
        Right,
        BottomLeft,
        Bottom,
        BottomRight
    };

    Text();
    explicit Text(std::string text, float fontSize = 32, Color color = Color::black());
    ~Text() override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& font() const { return font_; }
    void setFont(std::string fontName);  // "DejaVuSans" (default), "DejaVuSans-Bold", ...
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    bool wrap() const { return wrap_; }
    void setWrap(bool wrap);  // wrap at the rectangle's width
    Align align = Align::Center;
    // A single line wider than the rectangle is drawn narrower to fit it (texts set at run time).
    bool shrinkToFit = false;

    // Size of the rendered text in design units (0 before it was drawn once or measured).
    Vec2 preferredSize();
    // How many times the picture was rendered (the cache is working when this stays put).
    int renderCount() const { return renderCount_; }

    void draw(DrawContext& context, const Affine& toWorld, const Rect& rect, float alpha) override;

private:
    void invalidate();
    void releaseTexture();
    bool ensureRendered(DrawContext& context, float pixelScale, float wrapWidthPixels);

    std::string text_;
    std::string font_ = "DejaVuSans";
    float fontSize_ = 32;
    bool wrap_ = false;
    bool dirty_ = true;
    SDL_Texture* texture_ = nullptr;
    int texW_ = 0, texH_ = 0;
    float renderedScale_ = 0;
    float renderedWrap_ = -1;
    int renderCount_ = 0;
};

}  // namespace platform

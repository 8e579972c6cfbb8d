/*
 * Turns a string into a white texture and draws it as one tinted quad aligned inside a rectangle.
 * The setters only mark the picture stale; draw, and preferredSize before the first render, go
 * through ensureRendered, which rebuilds the texture when it is stale or was made for another
 * scale or wrap width. Texture pixels are turned back into design units by dividing by the scale.
 */
#include "platform/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "platform/app/App.h"
#include "platform/base/Log.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Fonts.h"

namespace platform {

Text::Text() {
    raycastTarget = false;
}

Text::Text(std::string text, float fontSize, Color c)
    : text_(std::move(text)), fontSize_(fontSize) {
    raycastTarget = false;
    color = c;
}

Text::~Text() {
    releaseTexture();
}

void Text::releaseTexture() {
    if (!texture_) return;
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    DrawContext::textureReleased();
}

void Text::invalidate() {
    dirty_ = true;
}

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    invalidate();
    Node::markSceneChanged();
}

void Text::setFont(std::string fontName) {
    if (fontName == font_) return;
    font_ = std::move(fontName);
    invalidate();
}

void Text::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    invalidate();
}

void Text::setWrap(bool wrap) {
    if (wrap == wrap_) return;
    wrap_ = wrap;
    invalidate();
}

Vec2 Text::preferredSize() {
    if (renderedScale_ <= 0) {
        App* app = App::current();
        if (!app || !app->ok()) return {};
        ensureRendered(app->renderer().context(), 1, wrap_ ? node().size().x : 0);
    }
    // A picture 300 pixels wide made at scale 2 measures 150 design units.
    return renderedScale_ > 0 ? Vec2{texW_ / renderedScale_, texH_ / renderedScale_} : Vec2{};
}

bool Text::ensureRendered(DrawContext& ctx, float pixelScale, float wrapWidthPixels) {
    // A wrap width of 0 would make SDL_ttf break only at newlines, so a wrapped label asks for at
    // least 1 pixel; 0 stands for labels that do not wrap.
    int wrapPx = wrap_ ? std::max(1, static_cast<int>(std::lround(wrapWidthPixels))) : 0;
    if (!dirty_ && std::abs(renderedScale_ - pixelScale) < 1e-3f && renderedWrap_ == wrapPx)
        return texture_ != nullptr;
    // The request is recorded before rendering, so an empty text or a missing font is not tried
    // again on each draw until something changes.
    dirty_ = false;
    renderedScale_ = pixelScale;
    renderedWrap_ = static_cast<float>(wrapPx);
    releaseTexture();
    texW_ = texH_ = 0;
    if (text_.empty()) return false;

    int px = static_cast<int>(std::lround(fontSize_ * pixelScale));
    TTF_Font* font = ctx.fonts().get(font_, px);
    if (!font) return false;
    int wrapAlign =
        align == Align::TopLeft || align == Align::Left || align == Align::BottomLeft
            ? TTF_WRAPPED_ALIGN_LEFT
        : align == Align::TopRight || align == Align::Right || align == Align::BottomRight
            ? TTF_WRAPPED_ALIGN_RIGHT
            : TTF_WRAPPED_ALIGN_CENTER;
    TTF_SetFontWrappedAlign(font, wrapAlign);
    // Rendered white and tinted when drawn.
    SDL_Surface* surface =
        wrap_ ? TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), {255, 255, 255, 255}, wrapPx)
              : TTF_RenderUTF8_Blended(font, text_.c_str(), {255, 255, 255, 255});
    if (!surface) {
        Log::warning(std::string("Text: cannot render \"") + text_ + "\": " + TTF_GetError());
        return false;
    }
    texture_ = SDL_CreateTextureFromSurface(ctx.sdl(), surface);
    texW_ = surface->w;
    texH_ = surface->h;
    SDL_FreeSurface(surface);
    ++renderCount_;
    return texture_ != nullptr;
}

void Text::draw(DrawContext& ctx, const Affine& m, const Rect& r, float alpha) {
    float scale = DrawContext::pixelScale(m);
    if (scale <= 0 || color.a * alpha <= 0) return;
    if (!ensureRendered(ctx, scale, r.w * scale)) return;
    float w = texW_ / scale, h = texH_ / scale;
    if (shrinkToFit && !wrap_ && w > r.w && r.w > 0) {
        h *= r.w / w;
        w = r.w;
    }
    // The enum runs row by row, three to a row, and this relies on that order: BottomLeft is 6,
    // giving column 0 and row 2. Row 0 takes the highest y because y grows upwards.
    int col = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.w - w) / 2 : r.x + r.w - w;
    float y = row == 0 ? r.y + r.h - h : row == 1 ? r.y + (r.h - h) / 2 : r.y;
    // Whole pixels keep glyphs sharp when the label is not turned.
    if (m.b == 0 && m.c == 0) {
        x = std::round(x * scale) / scale;
        y = std::round(y * scale) / scale;
    }
    ctx.quad(texture_, {0, 0, float(texW_), float(texH_)}, false, m, {x, y, w, h},
             color.withAlpha(color.a * alpha));
}

}  // namespace platform

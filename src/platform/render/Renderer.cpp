/*
 * Draws the scene's canvases through SDL, into a window or an in-memory surface. A frame first
 * walks the node trees only to measure, which yields a hash and pixel bounds per draw call; if
 * nothing differs from the last frame it stops there, otherwise the same walk runs again and
 * paints. A small change is painted into a kept target texture, clipped to the changed box, and a
 * large one straight to the screen. Screen captures and pixel reads use that texture where there
 * is one. Fonts must be attached before the first frame, since that creates the drawing context.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/app/App.h"
#include "platform/base/Log.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Fonts.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollView.h"

namespace platform {

namespace {
// Whether `child`, drawn at full alpha, hides everything its parent drew before it.
bool covers(const Node& child, float alpha) {
    const Graphic* g = child.graphic();
    if (!g || !g->coversParent || !g->enabled() || !child.activeSelf() || g->color.a < 1 ||
        alpha < 1)
        return false;
    // The alpha passed in is the parent's; the child's own group is multiplied in only once
    // drawNode enters the child, so it is checked here.
    if (const CanvasGroup* group = child.group(); group && group->alpha < 1) return false;
    return child.anchorMin == Vec2{0, 0} && child.anchorMax == Vec2{1, 1} &&
           child.sizeDelta == Vec2{0, 0} && child.anchoredPosition == Vec2{0, 0} &&
           child.localScale == Vec2{1, 1} && child.localRotation == 0;
}

// Draws a node, then its children over it in index order, multiplying group alpha on the way down:
// 0.5 inside 0.5 draws at 0.25. The node's own active flag is tested by the caller's loop, not
// here.
void drawNode(DrawContext& ctx, const Node& node, const Affine& world, Vec2 size, float alpha) {
    if (const CanvasGroup* g = node.group()) alpha *= g->alpha;
    if (alpha <= 0) return;
    // Local space has its origin at the pivot: a 200 x 100 node with pivot (0.5, 0.5) spans
    // -100..100 and -50..50.
    Rect rect{-node.pivot.x * size.x, -node.pivot.y * size.y, size.x, size.y};
    if (Graphic* g = node.graphic(); g && g->enabled()) g->draw(ctx, world, rect, alpha);
    const ScrollView* scroll = node.scrollView();
    bool clip = scroll && scroll->enabled() && scroll->clip;
    // Pushed after the node's own graphic, so the clip binds only the children.
    if (clip) ctx.pushClip(world, rect);
    // Searches back from the top for the last child that hides what lies below it. With five
    // children of which index 3 covers, only 3 and 4 are drawn. Without children this starts at
    // -1, which the max below turns into 0.
    int first = node.childCount() - 1;
    while (first > 0 && !covers(node.child(first), alpha)) --first;
    for (int i = std::max(first, 0); i < node.childCount(); ++i) {
        const Node& c = node.child(i);
        if (!c.activeSelf()) continue;
        drawNode(ctx, c, world * c.transformIn(size, node.pivot), c.sizeIn(size), alpha);
    }
    if (clip) ctx.popClip();
}
}  // namespace

std::unique_ptr<Renderer> Renderer::headless(int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (r->surface_) r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    // Also reached when the surface could not be made. Returning nullptr destroys r, whose
    // destructor frees whatever exists.
    if (!r->renderer_) {
        Log::error(std::string("Renderer: cannot make the headless renderer: ") + SDL_GetError());
        return nullptr;
    }
    return r;
}

std::unique_ptr<Renderer> Renderer::windowed(const std::string& title, int width, int height,
                                             Backend backend) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!r->window_) {
        Log::error(std::string("Renderer: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 flags = backend == Backend::Software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    // Else SDL probes OpenGL to decide how to show the software renderer's pixels, and the
    // GL driver (tens of MB under Mesa) stays loaded for nothing.
    if (backend == Backend::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, flags);
    if (!r->renderer_ && backend == Backend::Accelerated) {
        Log::warning(std::string("Renderer: no accelerated renderer, using software: ") +
                     SDL_GetError());
        r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r->renderer_) {
        Log::error(std::string("Renderer: cannot make a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r->renderer_, &info) == 0) {
        Log::info(std::string("Renderer: ") + info.name);
        // Read from the renderer actually obtained, so a fallback to software also turns the
        // target texture off.
        r->useTarget_ =
            (info.flags & SDL_RENDERER_ACCELERATED) && (info.flags & SDL_RENDERER_TARGETTEXTURE);
    }
    return r;
}

// Order matters: the context holds the raw renderer pointer, destroying the renderer would take
// its textures along, and the renderer draws on the surface or window.
Renderer::~Renderer() {
    context_.reset();
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

Vec2 Renderer::size() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// The context keeps a reference, so fonts must outlive it.
void Renderer::attachFonts(Fonts& fonts) {
    context_ = std::make_unique<DrawContext>(renderer_, fonts);
}

// Returns false when the frame equals the last one and true when it differs, even if painting is
// off.
bool Renderer::drawFrame(const std::vector<Node*>& roots) {
    Vec2 out = size();
    // The list outlives this call: paint() and a later bindTarget() draw from it again.
    Canvas::collect(roots, canvases_);
    context_->beginFrame(out, true);
    drawCanvases(out);
    const std::uint64_t epoch = DrawContext::textureEpoch();
    std::uint64_t signature = context_->signature() ^ epoch;
    if (!stale_ && signature == lastSignature_) return false;
    DrawContext::PixelRect dirty;
    // A frame that differs in a few places is drawn into the target, which keeps its pixels for
    // the next one; a frame new all over goes straight to the screen, saving a copy of every
    // pixel (a full pass of a software rasteriser: tens of ms on a phone-sized canvas).
    const bool small = changedPixels(out, dirty);
    // Must come before the next line, as a failed creation clears useTarget_. A freshly made
    // texture holds no earlier frame to build on.
    if (useTarget_ && !prepareTarget(out)) targetHolds_ = false;
    const bool viaTarget = useTarget_ && small;
    // After a frame sent straight to the screen, the first small change paints the whole frame
    // into the target; the next small one repaints only the dirty box.
    const bool partial = viaTarget && targetHolds_;
    // The remembered state is replaced only now, because changedPixels() compares against the old
    // one.
    stale_ = false;
    lastSignature_ = signature;
    lastEpoch_ = epoch;
    lastDrawn_ = context_->drawn();
    ++framesDrawn_;
    partialFrames_ += partial ? 1 : 0;
    if (!painting_) return true;

    paint(out, viaTarget, partial ? &dirty : nullptr);
    targetHolds_ = viaTarget;
    if (viaTarget) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        // The whole target is copied even after a partial paint, since SDL does not promise that
        // the screen's pixels survive a present.
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
    return true;
}

void Renderer::paint(Vec2 out, bool intoTarget, const DrawContext::PixelRect* dirty) {
    if (intoTarget) SDL_SetRenderTarget(renderer_, target_);
    context_->beginFrame(out, false, dirty);
    auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255); };
    SDL_SetRenderDrawColor(renderer_, ch(clear_.r), ch(clear_.g), ch(clear_.b), 255);
    if (dirty) {
        // RenderClear would ignore the clip.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_Rect r{dirty->x, dirty->y, dirty->w, dirty->h};
        // Wipes the old pixels first; otherwise translucent draws would blend over the previous
        // frame.
        SDL_RenderFillRect(renderer_, &r);
    } else {
        SDL_RenderClear(renderer_);
    }
    drawCanvases(out);
    if (intoTarget) SDL_SetRenderTarget(renderer_, nullptr);
}

bool Renderer::changedPixels(Vec2 out, DrawContext::PixelRect& dirty) const {
    const auto& now = context_->drawn();
    // Only an accelerated window, whose clipping never moves a sampled texel, draws in part. A
    // new text or picture may sit at an old texture's address: its calls look unchanged.
    if (!useTarget_ || stale_ || lastEpoch_ != DrawContext::textureEpoch() ||
        now.size() != lastDrawn_.size())
        return false;
    // Calls are paired by index, hence the equal counts above. Old and new bounds both count, so a
    // moved picture is also erased where it was: 10 pixels wide, moving from x 0 to 20, it dirties
    // 0..30.
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i].hash != lastDrawn_[i].hash)
            dirty = dirty.united(now[i].bounds).united(lastDrawn_[i].bounds);
    const DrawContext::PixelRect screen{0, 0, static_cast<int>(out.x), static_cast<int>(out.y)};
    dirty = dirty.intersected(screen);
    // Beyond half the screen, clipping every call saves little.
    return !dirty.empty() && double(dirty.w) * dirty.h < 0.5 * double(screen.w) * screen.h;
}

// True only when the existing texture fits and so keeps its pixels.
bool Renderer::prepareTarget(Vec2 out) {
    const int w = static_cast<int>(out.x), h = static_cast<int>(out.y);
    if (target_ && targetW_ == w && targetH_ == h) return true;
    if (target_) SDL_DestroyTexture(target_);
    target_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    targetW_ = w, targetH_ = h;
    if (!target_) {
        Log::warning(std::string("Renderer: no target texture, drawing whole frames: ") +
                     SDL_GetError());
        // Stops drawFrame() from trying again each frame.
        useTarget_ = false;
    } else {
        SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    }
    return false;  // a new target holds nothing yet
}

void Renderer::bindTarget(bool on) {
    if (!target_) return;
    // The screen's pixels are gone after the present: the last frame is drawn again to be read.
    if (on && !targetHolds_) {
        paint(size(), true, nullptr);
        targetHolds_ = true;
    }
    // Needed even after the repaint, because paint() ends by selecting the screen. Every call with
    // true needs one with false, or later drawing would stay in the texture.
    SDL_SetRenderTarget(renderer_, on ? target_ : nullptr);
}

// Serves both the measuring and the painting pass, so their calls come in the same order.
void Renderer::drawCanvases(Vec2 out) {
    for (Node* canvasNode : canvases_) {
        Canvas& canvas = *canvasNode->canvas();
        bool box = canvas.mode == Canvas::Mode::Letterbox;
        Affine world = canvasNode->localToWorld();
        Vec2 size = canvas.canvasSize(out);
        // The canvas origin is its middle: a 1080 x 1920 canvas is clipped to -540..540 by
        // -960..960.
        if (box) context_->pushClip(world, {-size.x / 2, -size.y / 2, size.x, size.y});
        drawNode(*context_, *canvasNode, world, size, 1);
        if (box) context_->popClip();
    }
}

bool Renderer::capture(const std::filesystem::path& file) {
    if (!painting_) {
        Log::error("Screen capture to " + file.string() + " refused: painting is off");
        return false;
    }
    Vec2 s = size();
    int w = static_cast<int>(s.x), h = static_cast<int>(s.y);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return false;
    bindTarget(true);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                   shot->pitch) == 0;
    bindTarget(false);
    if (ok) {
        // Opaque copy: a screen has no transparency.
        SDL_LockSurface(shot);
        for (int y = 0; y < h; ++y) {
            // Rows are stepped by pitch, which may exceed w * 4 bytes.
            auto* row = static_cast<Uint8*>(shot->pixels) + y * shot->pitch;
            for (int x = 0; x < w; ++x) row[x * 4 + 3] = 255;
        }
        SDL_UnlockSurface(shot);
        std::error_code ec;
        // The error code is not read; a missing folder shows up as a failed save.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        ok = IMG_SavePNG(shot, file.c_str()) == 0;
    }
    if (!ok) Log::error("Screen capture to " + file.string() + " failed: " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

bool Renderer::readPixel(int x, int y, unsigned char rgba[4]) {
    if (!painting_) {
        Log::error("Pixel read refused: painting is off");
        return false;
    }
    SDL_Rect r{x, y, 1, 1};
    Uint32 px = 0;
    bindTarget(true);
    bool read = SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, &px, 4) == 0;
    bindTarget(false);
    if (!read) return false;
    // RGBA32 names the byte order in memory, so the bytes are r, g, b, a on any machine. On
    // failure rgba is left untouched.
    auto* b = reinterpret_cast<unsigned char*>(&px);
    for (int i = 0; i < 4; ++i) rgba[i] = b[i];
    return true;
}

}  // namespace platform

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Geometry.h"
#include "platform/render/DrawContext.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace platform {

class Node;
class Fonts;

// Draws the canvases of the scene each frame, into a window (SDL_Renderer, accelerated or
// software) or, headless, into a surface with the software renderer (pixel-identical anywhere).
class Renderer {
public:
    enum class Backend { Software, Accelerated };

    // Headless: draws into an RGBA surface of the given size.
    static std::unique_ptr<Renderer> headless(int width, int height);
    // Windowed; nullptr (logged) when no window or renderer could be made.
    static std::unique_ptr<Renderer> windowed(const std::string& title, int width, int height,
                                              Backend backend);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    bool headlessMode() const { return window_ == nullptr; }
    // Output size in pixels.
    Vec2 size() const;
    void setClearColor(Color c) {
        clear_ = c;
        stale_ = true;
    }

    // Clears, draws every canvas under the roots, presents; unless the frame would be the one
    // drawn last (same draws, same output size), which stays on screen: false then. Where the
    // last frame's pixels are kept (a surface, or the texture an accelerated window draws
    // into), a frame that differs in a few draw calls redraws only the pixels those touch.
    bool drawFrame(const std::vector<Node*>& roots);
    // The next frame is drawn whatever it holds (the window's pixels were lost or resized).
    void invalidate() { stale_ = true; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // Off, a headless frame is laid out and measured as always but its pixels are not drawn:
    // what tests of behaviour need, at a fraction of the time. Reading pixels then fails.
    void setPainting(bool on) {
        stale_ = stale_ || (on && !painting_);  // the frame on the surface was never painted
        painting_ = on || !headlessMode();
    }
    bool painting() const { return painting_; }
    // Of those, the ones drawn in part.
    std::uint64_t partialFrames() const { return partialFrames_; }
    // The last drawn frame to a PNG file.
    bool capture(const std::filesystem::path& file);
    // Reads one pixel of the last drawn frame (x, y from the top left), RGBA 0..255.
    bool readPixel(int x, int y, unsigned char rgba[4]);

    DrawContext& context() { return *context_; }
    // The App hands over its fonts before the first frame.
    void attachFonts(Fonts& fonts);

private:
    Renderer() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    Color clear_{0, 0, 0, 1};
    std::unique_ptr<DrawContext> context_;
    std::vector<Node*> canvases_;
    std::uint64_t lastSignature_ = 0;
    std::uint64_t lastEpoch_ = 0;
    std::uint64_t framesDrawn_ = 0;
    std::uint64_t partialFrames_ = 0;
    bool stale_ = true;
    bool painting_ = true;
    // An accelerated window's back buffer is lost at every present: a frame that others are
    // drawn over in part goes into target_.
    bool useTarget_ = false;
    SDL_Texture* target_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
    // Whether target_ holds the last frame drawn.
    bool targetHolds_ = false;
    std::vector<DrawContext::Drawn> lastDrawn_;

    void drawCanvases(Vec2 out);
    // Clears (only `dirty` when given) and draws the canvases, into the target or the screen.
    void paint(Vec2 out, bool intoTarget, const DrawContext::PixelRect* dirty);
    bool prepareTarget(Vec2 out);
    // The pixels to redraw, or false when the whole frame must be.
    bool changedPixels(Vec2 out, DrawContext::PixelRect& dirty) const;
    void bindTarget(bool on);
};

}  // namespace platform

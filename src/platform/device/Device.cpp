#include "platform/device/Device.h"

#include <SDL.h>

#include <string>

#include "platform/app/App.h"
#include "platform/base/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

Device::Device(std::uint32_t seed) : rng_(seed) {}

std::tm Device::localTime(std::chrono::system_clock::time_point t) {
    std::time_t c = std::chrono::system_clock::to_time_t(t);
    std::tm out{};
    localtime_r(&c, &out);
    return out;
}

std::tm Device::universalTime(std::chrono::system_clock::time_point t) {
    std::time_t c = std::chrono::system_clock::to_time_t(t);
    std::tm out{};
    gmtime_r(&c, &out);
    return out;
}

void Device::setAutoRotation(Orientation o, bool allowed) {
    allowed_[int(o)] = allowed;
    // Phones read this hint when the window is made or rotated.
    static const char* names[] = {"Portrait", "PortraitUpsideDown", "LandscapeLeft",
                                  "LandscapeRight"};
    std::string hint;
    for (int i = 0; i < 4; ++i)
        if (allowed_[i]) {
            if (!hint.empty()) hint += ' ';
            hint += names[i];
        }
    SDL_SetHint(SDL_HINT_ORIENTATIONS, hint.c_str());
}

int Device::randomInt(int low, int high) {
    if (high <= low) return low;
    return std::uniform_int_distribution<int>(low, high)(rng_);
}

void Device::quit() {
    if (App* app = App::current()) app->quit();
}

void Device::setScreenSize(Vec2 size) {
    screen_ = size;
    // Without a sensor the window shape decides the orientation.
    bool portrait = size.y >= size.x;
    bool isPortrait =
        orientation_ == Orientation::Portrait || orientation_ == Orientation::PortraitUpsideDown;
    if (portrait != isPortrait)
        orientation_ = portrait ? Orientation::Portrait : Orientation::LandscapeLeft;
}

bool Device::setClipboardText(const std::string& text) {
    clipboard_ = text;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return true;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string Device::clipboardText() const {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return clipboard_;
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

void Device::copyText(const std::string& text, std::function<void(bool)> done) {
#ifdef __EMSCRIPTEN__
    const int token = ++copyToken_;
    copies_[token] = std::move(done);
    const int asked = EM_ASM_INT(
        {
            if (!Module.chessCopy) return 0;
            Module.chessCopy(UTF8ToString($0), $1);
            return 1;
        },
        text.c_str(), token);
    if (!asked) copyAnswered(token, false);
#else
    // Some systems take the text and keep nothing: only what reads back counts as copied.
    const bool copied =
        setClipboardText(text) && (!SDL_WasInit(SDL_INIT_VIDEO) || clipboardText() == text);
    if (!copied) Log::warning("Device: the clipboard did not take the text");
    done(copied);
#endif
}

void Device::copyAnswered(int token, bool copied) {
    auto found = copies_.find(token);
    if (found == copies_.end()) return;
    std::function<void(bool)> done = std::move(found->second);
    copies_.erase(found);
    if (!copied) Log::warning("Device: the browser's clipboard refused the text");
    if (done) done(copied);
}

bool Device::offerText(const std::string& text, const std::string& title,
                       const std::string& close) {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT(
        {
            if (!Module.chessOffer) return 0;
            Module.chessOffer(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2));
            return 1;
        },
        text.c_str(), title.c_str(), close.c_str());
#else
    (void)text, (void)title, (void)close;
    return false;
#endif
}

void Device::backUnused() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.chessLeave) Module.chessLeave();
    });
#endif
}

}  // namespace platform

#ifdef __EMSCRIPTEN__
// The page's answer to Module.chessCopy (web/index.html), outside any frame: handed to the next.
extern "C" EMSCRIPTEN_KEEPALIVE void chess_copied(int token, int copied) {
    if (platform::App* app = platform::App::current())
        app->post([token, copied] {
            if (platform::App* now = platform::App::current())
                now->device().copyAnswered(token, copied != 0);
        });
}
#endif

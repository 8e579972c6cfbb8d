/*
 * Gives the game its screen size, orientation, clock fields, random numbers, clipboard, sharing
 * and text entry, with separate branches for a web page and the desktop. On a web page, copy,
 * paste and share file their callback under a fresh token and pass that token to the page's
 * script. The reply enters through an extern "C" function, is posted to the App and reaches the
 * matching Answered method, which runs the callback once. Without the script the answer comes
 * before the call returns. Text boxes differ: the caller picks the id, and the handler stays until
 * the box is removed.
 */
#include "platform/device/Device.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/app/App.h"
#include "platform/base/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

Device::Device(std::uint32_t seed) : rng_(seed) {}

namespace {
#ifdef __EMSCRIPTEN__
// A browser without matchMedia counts as no match, so the wish is then false.
EM_JS(int, chess_media_matches, (const char* query),
      { return window.matchMedia && window.matchMedia(UTF8ToString(query)).matches ? 1 : 0; });
#endif
// Each build uses one argument: the page evaluates the media query, the desktop reads the
// variable. Only the exact value "1" counts there; "true" or "01" is a no.
bool wished(const char* variable, [[maybe_unused]] const char* query) {
#ifdef __EMSCRIPTEN__
    return chess_media_matches(query) != 0;
#else
    const char* value = std::getenv(variable);
    return value && std::string_view(value) == "1";
#endif
}
}  // namespace

bool Device::prefersReducedMotion() {
    return wished("CHESS_REDUCED_MOTION", "(prefers-reduced-motion: reduce)");
}

bool Device::prefersMoreContrast() {
    return wished("CHESS_MORE_CONTRAST", "(prefers-contrast: more)");
}

// localtime_r fills a struct of our own instead of the C library's shared one, so a later call
// cannot overwrite the result. As in any std::tm, months count from 0 and years from 1900.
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
    // The enum value indexes both allowed_ and the names below, so the two orders must stay the
    // same.
    allowed_[int(o)] = allowed;
    // Phones read this hint when the window is made or rotated.
    static const char* names[] = {"Portrait", "PortraitUpsideDown", "LandscapeLeft",
                                  "LandscapeRight"};
    // SDL wants one space-separated list, so it is rebuilt from all four flags on each change.
    // With only PortraitUpsideDown forbidden it reads "Portrait LandscapeLeft LandscapeRight".
    std::string hint;
    for (int i = 0; i < 4; ++i)
        if (allowed_[i]) {
            if (!hint.empty()) hint += ' ';
            hint += names[i];
        }
    SDL_SetHint(SDL_HINT_ORIENTATIONS, hint.c_str());
}

int Device::randomInt(int low, int high) {
    // The distribution requires low <= high. An empty or one-value range returns here without
    // drawing from rng_, so it does not shift the sequence that follows a given seed.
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
    // Only a change between upright and sideways replaces the orientation, so PortraitUpsideDown
    // or LandscapeRight survives a resize of the same shape. From Portrait, 1280x720 gives
    // LandscapeLeft; a square counts as portrait.
    bool isPortrait =
        orientation_ == Orientation::Portrait || orientation_ == Orientation::PortraitUpsideDown;
    if (portrait != isPortrait)
        orientation_ = portrait ? Orientation::Portrait : Orientation::LandscapeLeft;
}

bool Device::setClipboardText(const std::string& text) {
    // Kept even when SDL takes the text too, because clipboardText() falls back to it.
    clipboard_ = text;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return true;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string Device::clipboardText() const {
    // SDL also reports no text when the clipboard is empty, so the last text set through this
    // object is returned then, not "".
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return clipboard_;
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    // SDL allocates the returned string and the caller must release it with SDL_free, hence the
    // copy first.
    SDL_free(text);
    return result;
}

void Device::copyText(const std::string& text, std::function<void(bool)> done) {
#ifdef __EMSCRIPTEN__
    // Copies, pastes and shares draw from one counter, so a token belongs to one request across
    // the three maps.
    const int token = ++copyToken_;
    // Filed before the page is asked, so that any answer finds its callback.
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

// An unknown or already answered token is ignored. The entry is erased before the callback runs,
// so the callback may start another copy and a repeated answer does nothing.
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

void Device::pasteText(std::function<void(std::optional<std::string>)> done) {
    const int token = ++copyToken_;
    pastes_[token] = std::move(done);
#ifdef __EMSCRIPTEN__
    const int asked = EM_ASM_INT(
        {
            if (!Module.chessPaste) return 0;
            Module.chessPaste($0);
            return 1;
        },
        token);
    if (!asked) pasteAnswered(token, std::nullopt);
#else
    // Here the callback runs before pasteText returns, and an empty clipboard arrives as an empty
    // string, not as nullopt.
    pasteAnswered(token, clipboardText());
#endif
}

// Same once-only order as copyAnswered: take the callback out, erase, then call. Only nullopt is
// logged as a failure; empty text is a valid answer.
void Device::pasteAnswered(int token, std::optional<std::string> text) {
    auto found = pastes_.find(token);
    if (found == pastes_.end()) return;
    std::function<void(std::optional<std::string>)> done = std::move(found->second);
    pastes_.erase(found);
    if (!text) Log::warning("Device: the clipboard gave no text");
    if (done) done(std::move(text));
}

// Needs both the page's script and the browser's navigator.share, the same two conditions
// shareText checks before it asks.
bool Device::canShare() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return Module.chessShare && navigator.share ? 1 : 0; }) != 0;
#else
    return false;
#endif
}

void Device::shareText(const std::string& title, const std::string& text,
                       std::function<void(Shared)> done) {
    const int token = ++copyToken_;
    shares_[token] = std::move(done);
#ifdef __EMSCRIPTEN__
    const int asked = EM_ASM_INT(
        {
            if (!Module.chessShare || !navigator.share) return 0;
            Module.chessShare(UTF8ToString($0), UTF8ToString($1), $2);
            return 1;
        },
        title.c_str(), text.c_str(), token);
    if (!asked) shareAnswered(token, Shared::Failed);
#else
    (void)title, (void)text;
    // The desktop has no share sheet, so the callback hears Failed before this call returns.
    shareAnswered(token, Shared::Failed);
#endif
}

void Device::shareAnswered(int token, Shared shared) {
    auto found = shares_.find(token);
    if (found == shares_.end()) return;
    std::function<void(Shared)> done = std::move(found->second);
    shares_.erase(found);
    if (shared == Shared::Failed) Log::warning("Device: the text could not be shared");
    if (done) done(shared);
}

bool Device::placeTextBox(int id, const TextBox& box, TextBoxEvents events) {
#ifdef __EMSCRIPTEN__
    // Placing a box again under the same id replaces its handler, so one call serves both to
    // create and to update.
    textBoxes_[id] = std::move(events);
    // The box is measured in window pixels with y upward, so the screen size goes along to relate
    // it to the page.
    const Vec2 out = screen_;
    EM_ASM(
        {
            if (!Module.chessTextBox) return;
            Module.chessTextBox.place($0, $1, $2, $3, $4, $5, $6, $7, $8, UTF8ToString($9),
                                      UTF8ToString($10));
        },
        id, box.pixels.x, box.pixels.y, box.pixels.w, box.pixels.h, out.x, out.y, box.fontPixels,
        box.multiLine ? 1 : 0, box.text.c_str(), box.placeholder.c_str());
    return EM_ASM_INT({ return Module.chessTextBox ? 1 : 0; }) != 0;
#else
    (void)id, (void)box, (void)events;
    return false;
#endif
}

void Device::removeTextBox(int id) {
    // An id without a stored handler ends here and the page is not told. The desktop stores none,
    // so it stops here each time.
    if (!textBoxes_.erase(id)) return;
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
            if (Module.chessTextBox) Module.chessTextBox.remove($0);
        },
        id);
#endif
}

// Events are posted and may arrive after removeTextBox; they find no entry and are dropped.
void Device::textBoxAnswered(int id, TextBoxEvent event, const std::string& text) {
    auto found = textBoxes_.find(id);
    if (found == textBoxes_.end() || !found->second) return;
    // The handler may remove its own box.
    TextBoxEvents events = found->second;
    events(event, text);
}

// Fields measure y upward from the bottom, so the top edge is the screen height less y and height:
// on a 1280-pixel screen, y 100 and height 50 give 1130.
void Device::startTextInput(Rect pixels) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    // SDL measures from the top.
    SDL_Rect rect{static_cast<int>(pixels.x), static_cast<int>(screen_.y - pixels.y - pixels.h),
                  static_cast<int>(pixels.w), static_cast<int>(pixels.h)};
    // Set before input starts, so that the keyboard or candidate window already knows which area
    // to leave visible.
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

void Device::stopTextInput() {
    // A desktop keeps its text events on: keyboard play's move box reads them too.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasScreenKeyboardSupport()) SDL_StopTextInput();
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
    // The App is looked up again when the task runs, since the current one may have changed or
    // gone since the post.
    if (platform::App* app = platform::App::current())
        app->post([token, copied] {
            if (platform::App* now = platform::App::current())
                now->device().copyAnswered(token, copied != 0);
        });
}
#endif

#ifdef __EMSCRIPTEN__
// The page's answers from web/share.js and web/textfield.js, outside any frame: handed to the next.
extern "C" EMSCRIPTEN_KEEPALIVE void chess_shared(int token, int shared) {
    if (platform::App* app = platform::App::current())
        app->post([token, shared] {
            using Shared = platform::Device::Shared;
            // The page's number maps by sign: 1 is Yes, 0 is Cancelled, -1 is Failed.
            if (platform::App* now = platform::App::current())
                now->device().shareAnswered(token, shared > 0    ? Shared::Yes
                                                   : shared == 0 ? Shared::Cancelled
                                                                 : Shared::Failed);
        });
}

// The text is copied into the task because the page's pointer need not outlive this call. A null
// pointer becomes "", and given == 0 yields nullopt whatever the text.
extern "C" EMSCRIPTEN_KEEPALIVE void chess_pasted(int token, int given, const char* text) {
    if (platform::App* app = platform::App::current())
        app->post([token, given, value = std::string(text ? text : "")] {
            if (platform::App* now = platform::App::current())
                now->device().pasteAnswered(
                    token, given ? std::optional<std::string>(value) : std::nullopt);
        });
}

extern "C" EMSCRIPTEN_KEEPALIVE void chess_text_box(int id, int event, const char* text) {
    if (platform::App* app = platform::App::current())
        app->post([id, event, value = std::string(text ? text : "")] {
            // The number is cast unchecked, so the page must follow the enum's order: 0 Changed, 1
            // Focused, 2 Blurred, 3 Submitted.
            if (platform::App* now = platform::App::current())
                now->device().textBoxAnswered(id, platform::Device::TextBoxEvent(event), value);
        });
}
#endif

/*
 * Chooses the size a desktop window opens at, carries it from one run to the next, and equips the
 * window once it exists. Before there is a window, openingSize() starts video, measures the
 * display and lets opening() pick the stored size or a fitted one. Afterwards dress() sets the
 * icon and the picture limit and registers the listener that stores the size on quit. The
 * preference store links the two ends, through the same pair of keys.
 */
#include "platform/device/DesktopWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/app/App.h"
#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"

namespace platform::desktop_window {

namespace {
constexpr double kShare = 0.9;
// Smaller than this the board's squares are too small to touch.
constexpr WindowSize kSmallest{180, 320};
const char* kWidthKey = "WindowWidth";
const char* kHeightKey = "WindowHeight";
}  // namespace

WindowSize fit(WindowSize usable, WindowSize design) {
    // With no display size known, half the design is used: 720x1280 gives 360x640.
    if (usable.width <= 0 || usable.height <= 0 || design.width <= 0 || design.height <= 0)
        return {design.width / 2, design.height / 2};
    const double ratio = double(design.width) / design.height;
    // Height leads, and width takes over only when it would not fit. For a 720x1280 design,
    // 1920x1080 usable gives 547x972; 400x1000 would give a width of 506, over 360, so the result
    // is 360x640.
    double h = usable.height * kShare;
    double w = h * ratio;
    if (w > usable.width * kShare) {
        w = usable.width * kShare;
        h = w / ratio;
    }
    return {static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

WindowSize opening(WindowSize usable, WindowSize design, const PreferenceStore& prefs) {
    WindowSize stored{prefs.getInt(kWidthKey), prefs.getInt(kHeightKey)};
    // Both values zero count as nothing stored, which needs no warning.
    if (stored == WindowSize{}) return fit(usable, design);
    // An unknown display size, 0 or less, sets no upper limit; the lower limit holds regardless.
    bool fits = stored.width >= kSmallest.width && stored.height >= kSmallest.height &&
                (usable.width <= 0 || stored.width <= usable.width) &&
                (usable.height <= 0 || stored.height <= usable.height);
    if (fits) return stored;
    Log::warning("Window: the stored size " + std::to_string(stored.width) + "x" +
                 std::to_string(stored.height) + " does not fit the display; fitting it anew");
    return fit(usable, design);
}

// Only sets the values; writing them out is left to the caller, as rememberOnQuit() does with
// prefs.save().
void remember(WindowSize size, PreferenceStore& prefs) {
    prefs.setInt(kWidthKey, size.width);
    prefs.setInt(kHeightKey, size.height);
}

WindowSize usableDisplay() {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) {
        Log::warning(std::string("Window: no display size: ") + SDL_GetError());
        return {};
    }
    return {r.w, r.h};
}

float finestPixelsPerUnit(SDL_Window* window, int rendererHeight, int designHeight) {
    int tallest = 0;
    // Looks at all displays, since the window may be moved to another one later.
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayBounds(i, &r) == 0) tallest = std::max(tallest, r.h);
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (tallest <= 0 || h <= 0 || designHeight <= 0) return 0;
    const float density = float(rendererHeight) / h;  // above 1 on high-density screens
    // A window 972 high with a renderer 1944 high has density 2; on a display 1080 high and a
    // design of 1280 that gives 1080 * 2 / 1280 = 1.6875.
    return tallest * density / designHeight;
}

bool setIcon(SDL_Window* window, const std::filesystem::path& picture) {
    SDL_Surface* icon = IMG_Load(picture.c_str());
    if (!icon) {
        Log::warning("Window: no icon " + picture.string() + ": " + IMG_GetError());
        return false;
    }
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon, so the surface is freed here.
    SDL_FreeSurface(icon);
    return true;
}

void rememberOnQuit(App& app, PreferenceStore& prefs) {
    // The listener holds references, so app and prefs must both live until the App has quit. The
    // window is asked for when the listener runs, not now.
    app.addLifecycleListener([&app, &prefs](App::Lifecycle what) {
        SDL_Window* window = app.renderer().window();
        if (what != App::Lifecycle::Quitting || !window) return;
        // A maximised or full-screen window says nothing about the size wanted next time.
        if (SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) return;
        WindowSize size;
        SDL_GetWindowSize(window, &size.width, &size.height);
        remember(size, prefs);
        prefs.save();
    });
}

bool openingSize(WindowSize design, const PreferenceStore& prefs, WindowSize& size) {
    // Video stays started on success, so the caller can go on to make its window.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    size = opening(usableDisplay(), design, prefs);
    return true;
}

std::string wrapped(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        // Each input character yields one output character, so positions in text and out are the
        // same. The first test keeps a long word at the start of a line from being broken off.
        // With width 10, "the quick brown fox" becomes "the quick" and "brown fox".
        if (at > lineStart && end - lineStart > width) {
            // The last character is the space before this word; the line break takes its place.
            out.back() = '\n';
            lineStart = out.size();
        }
        out.append(text, at, end - at);
        if (end < text.size()) out += ' ';
        at = end + 1;
    }
    return out;
}

void tellCannotStart(const std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // The drivers without a screen are the tests' and the headless runs'.
    if (driver != "offscreen" && driver != "dummy" &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Chess", wrapped(reason, 60).c_str(),
                                 nullptr) != 0)
        Log::warning(std::string("No message box: ") + SDL_GetError());
    // SDL counts the starts of a subsystem, so this undoes only the one above; video already
    // running stays up.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void dress(App& app, PreferenceStore& prefs, const std::filesystem::path& icon, int designHeight) {
    SDL_Window* window = app.renderer().window();
    if (!window) return;
    // A missing icon is only logged; the remaining steps still run.
    setIcon(window, icon);
    app.textures().setPixelsPerUnitLimit(
        finestPixelsPerUnit(window, static_cast<int>(app.renderer().size().y), designHeight));
    rememberOnQuit(app, prefs);
}

}  // namespace platform::desktop_window

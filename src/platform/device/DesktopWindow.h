#pragma once

#include <filesystem>
#include <string>

struct SDL_Window;

namespace platform {

class App;
class PreferenceStore;

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

// A desktop window for a portrait design: the size it opens at, and remembering the size the
// player leaves it at (in the preference store).
namespace desktop_window {

// About 90% of the usable height at the design's ratio, narrower displays permitting.
WindowSize fit(WindowSize usable, WindowSize design);
// The remembered size when one is stored and still fits the display, else fit().
WindowSize opening(WindowSize usable, WindowSize design, const PreferenceStore& prefs);
void remember(WindowSize size, PreferenceStore& prefs);

// SDL: the usable area of the main display (video must be initialised); {0, 0} when unknown.
WindowSize usableDisplay();
// The finest pixels per design unit the window can ever show: the tallest display's height (in
// the renderer's pixels) over the design height. For Textures::setPixelsPerUnitLimit.
float finestPixelsPerUnit(SDL_Window* window, int rendererHeight, int designHeight);
// Sets the window icon from a picture file; false (logged) when it cannot be read.
bool setIcon(SDL_Window* window, const std::filesystem::path& picture);
// Stores the window's size and saves the preferences when the App quits.
void rememberOnQuit(App& app, PreferenceStore& prefs);

// Starts SDL's video and gives opening() for its display; false, and nothing changed, when video
// cannot start.
bool openingSize(WindowSize design, const PreferenceStore& prefs, WindowSize& size);
// A player who starts the game from a desktop icon sees no terminal: a reason the game cannot
// start goes to a message box too, where there is a screen to show one on.
void tellCannotStart(const std::string& reason);
// The text broken at spaces into lines of at most `width` characters (longer words stand alone).
std::string wrapped(const std::string& text, std::size_t width);
// The App's window, when it has one: its icon, the finest pixels per unit for pictures, and its
// size remembered on quit.
void dress(App& app, PreferenceStore& prefs, const std::filesystem::path& icon, int designHeight);

}  // namespace desktop_window
}  // namespace platform

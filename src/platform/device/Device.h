#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "platform/math/Geometry.h"

namespace platform {

enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The device: screen, orientation, clocks, random numbers, quitting.
class Device {
public:
    explicit Device(std::uint32_t seed);

    // Window (or headless surface) size in pixels.
    Vec2 screenSize() const { return screen_; }
    Orientation orientation() const { return orientation_; }
    void setOrientation(Orientation o) { orientation_ = o; }
    // Automatic rotation permission per orientation (all allowed at start).
    bool autoRotationAllowed(Orientation o) const { return allowed_[int(o)]; }
    void setAutoRotation(Orientation o, bool allowed);

    std::chrono::system_clock::time_point now() const { return std::chrono::system_clock::now(); }
    // The player's display wishes: the browser's prefers-reduced-motion and prefers-contrast;
    // on the desktop CHESS_REDUCED_MOTION=1 and CHESS_MORE_CONTRAST=1.
    static bool prefersReducedMotion();
    static bool prefersMoreContrast();
    // Calendar fields of a moment in local time and in universal time.
    static std::tm localTime(std::chrono::system_clock::time_point t);
    static std::tm universalTime(std::chrono::system_clock::time_point t);

    // Uniform integer in [low, high], both included; high < low gives low.
    int randomInt(int low, int high);
    void seed(std::uint32_t seed) { rng_.seed(seed); }

    // Asks the App to quit (quitting handlers run, then the loop ends).
    void quit();

    // The system clipboard where there is one (a window); without it (headless) the text is
    // kept here, so the program reads back what it copied. False when the system refused it.
    bool setClipboardText(const std::string& text);
    std::string clipboardText() const;
    // Copies for a tap the player just made and says whether the clipboard holds the text
    // afterwards: at once on the desktop (SDL's clipboard, read back), later in a web page
    // (the browser's clipboard, which answers asynchronously; the frame that handles the tap
    // still counts as the tap's gesture). `done` runs on the main thread.
    void copyText(const std::string& text, std::function<void(bool copied)> done);
    // The clipboard's text for a tap the player just made: at once on the desktop, later in a
    // web page (the browser's clipboard may ask the player first); nullopt when it gave none.
    // `done` runs on the main thread.
    void pasteText(std::function<void(std::optional<std::string>)> done);
    void pasteAnswered(int token, std::optional<std::string> text);
    // A web page shows the text selected, for copying by hand when copyText failed; the
    // desktop has no such place (false).
    bool offerText(const std::string& text, const std::string& title, const std::string& close);
    // The back key found nothing to close on this screen: a web page lets the browser's
    // history go back (the back gesture leaves the page); the desktop keeps the game open.
    void backUnused();
    // The browser's answer to copyText (web only).
    void copyAnswered(int token, bool copied);
    // The phone's share sheet (the browser's Web Share) where there is one, for a tap the
    // player just made; `done` runs on the main thread.
    enum class Shared { Yes, Cancelled, Failed };
    static bool canShare();
    void shareText(const std::string& title, const std::string& text,
                   std::function<void(Shared)> done);
    void shareAnswered(int token, Shared shared);

    // A text field's look and place (window pixels, y upward) for the real input a web page
    // lays over it: a phone raises its keyboard only for a page input the player touched.
    struct TextBox {
        Rect pixels;
        float fontPixels = 24;
        bool multiLine = false;
        std::string text;
        std::string placeholder;
    };
    enum class TextBoxEvent { Changed, Focused, Blurred, Submitted };
    using TextBoxEvents = std::function<void(TextBoxEvent, const std::string& text)>;
    // False where there is no page (the field then reads the keys itself).
    bool placeTextBox(int id, const TextBox& box, TextBoxEvents events);
    void removeTextBox(int id);
    void textBoxAnswered(int id, TextBoxEvent event, const std::string& text);
    // The keyboard's text goes to a field at `pixels` (where a system's input method shows
    // its candidates; a phone raises its keyboard) until stopTextInput.
    void startTextInput(Rect pixels);
    void stopTextInput();

    // App only: the screen changed size.
    void setScreenSize(Vec2 size);

private:
    Vec2 screen_{720, 1280};
    Orientation orientation_ = Orientation::Portrait;
    bool allowed_[4] = {true, true, true, true};
    std::mt19937 rng_;
    std::string clipboard_;
    int copyToken_ = 0;
    std::map<int, std::function<void(bool)>> copies_;
    std::map<int, std::function<void(Shared)>> shares_;
    std::map<int, std::function<void(std::optional<std::string>)>> pastes_;
    std::map<int, TextBoxEvents> textBoxes_;
};

}  // namespace platform

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Geometry.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class Node;
class Text;
}  // namespace platform

// A box the player types into, one line or several. A tap gives it the keyboard: SDL's text
// input in a window, and in a web page a real input laid over it (a phone raises its on-screen
// keyboard only for one of those). The caret moves with the arrows, Home and End; Backspace and
// Delete take a character, Ctrl+V pastes, the cross at its end clears it. Enter sends a one-line
// field's text (`onSubmit`) and starts a new line in a multi-line one; Escape lets the keyboard go.
class TextField : public platform::Behaviour {
public:
    struct Style {
        float fontSize = 26;
        bool multiLine = false;
        std::string placeholder;
    };
    static TextField& Build(platform::Node& parent, const std::string& name, platform::Vec2 pos,
                            platform::Vec2 size, Style style);
    ~TextField() override;

    const std::string& Value() const { return text_; }
    // The caret goes to the end.
    void SetValue(std::string text);
    // Bytes before the caret.
    std::size_t Caret() const { return caret_; }
    void Focus();
    void Blur();
    bool Focused() const { return focused_; }

    // What the keyboard does at the caret (the frame's keys come here too).
    void Insert(std::string_view typed);
    void Backspace();
    void Delete();
    void MoveCaret(int characters);
    void Paste();
    void Clear();

    // The text as it changes (typed, pasted, cleared; not SetValue).
    std::function<void(const std::string&)> onChange;
    std::function<void()> onSubmit;

    // The part of the text shown in the box, the caret drawn as "|" while focused: a text longer
    // than the box shows the window around the caret, "…" where it is cut.
    std::string Shown() const;

    void onUpdate(float dt) override;
    void onDisable() override;

private:
    void Changed();
    void Show();
    void HandleKeys();
    void PlaceOnPage();
    platform::Rect Pixels() const;
    std::size_t Capacity() const;

    static inline int lastId_ = 0;
    // An answer from the clipboard that comes after the field is gone finds it expired.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int id_ = ++lastId_;
    Style style_;
    platform::Vec2 size_;
    platform::Text* label_ = nullptr;
    std::string text_;
    std::size_t caret_ = 0;
    bool focused_ = false;
    // The page's own input stands over the box (web only): it keeps the text and the caret.
    bool onPage_ = false;
    platform::Rect placed_{};
    std::string placedText_;
};

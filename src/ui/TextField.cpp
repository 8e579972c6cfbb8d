/*
 * Edits a line or block of UTF-8 text, with text_ as the value and caret_ as a byte offset into
 * it. Input comes by one of two ways: an input box the device lays over the field, reporting
 * through a callback, or, where the device places none, the typed text and keys read in
 * HandleKeys. Edits by the user end in Changed, which redraws and then calls onChange. The
 * file-wide holder lets a single field have the keyboard, so Focus blurs the previous one first.
 */
#include "ui/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/app/App.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

using namespace platform;

namespace {

constexpr float ClearWidth = 56;
constexpr Color Ground{0.12f, 0.13f, 0.18f, 1};
constexpr Color GroundFocused{0.18f, 0.2f, 0.27f, 1};
constexpr Color Placeholder{0.55f, 0.58f, 0.66f, 1};

// The one field holding the keyboard.
TextField* holder = nullptr;

// In UTF-8 the bytes after the first of a character have the form 10xxxxxx; the mask keeps those
// top two bits.
bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Steps over a whole character so that the caret never lands inside one: from the start of a
// two-byte "é" it goes from 0 to 2. At the end it stays there.
std::size_t NextChar(const std::string& text, std::size_t at) {
    if (at >= text.size()) return text.size();
    do ++at;
    while (at < text.size() && Continuation(text[at]));
    return at;
}

std::size_t PreviousChar(const std::string& text, std::size_t at) {
    if (at == 0) return 0;
    do --at;
    while (at > 0 && Continuation(text[at]));
    return at;
}

// Counts the first bytes only: "é1" is three bytes and two characters.
std::size_t Characters(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !Continuation(c); }));
}

// What the keyboard typed, without the control characters a terminal or a paste may bring.
std::string Printable(std::string_view typed, bool multiLine) {
    std::string out;
    for (char c : typed) {
        // Dropping the carriage return turns "\r\n" into one line break, or into one space in a
        // single-line field.
        if (c == '\r') continue;
        if (c == '\n' && !multiLine) c = ' ';
        if (c == '\t') c = ' ';
        // The cast matters: where char is signed, the bytes of non-Latin text are negative and
        // would be dropped as control characters.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n') continue;
        out += c;
    }
    return out;
}

}  // namespace

TextField& TextField::Build(Node& parent, const std::string& name, Vec2 pos, Vec2 size,
                            Style style) {
    Node& root = UiKit::Box(parent, name, pos, size);
    auto& ground = root.addComponent<Image>();
    ground.color = Ground;
    ground.raycastTarget = true;
    auto& field = root.addComponent<TextField>();
    field.style_ = std::move(style);
    field.size_ = size;
    root.addComponent<Button>().addListener([&field] { field.Focus(); });

    // The label is 56 narrower for the cross and moved left by half of that, so the space opens on
    // the right side only.
    Node& label =
        UiKit::Box(root, "Value", {-ClearWidth / 2, 0}, {size.x - ClearWidth - 24, size.y - 16});
    field.label_ = &UiKit::Label(label, "", field.style_.fontSize, UiKit::Light);
    field.label_->align = field.style_.multiLine ? Text::Align::TopLeft : Text::Align::Left;
    field.label_->setWrap(field.style_.multiLine);
    field.label_->shrinkToFit = !field.style_.multiLine;

    // Beside the first line: a multi-line field's text starts at its top.
    const float clearHeight = std::min(size.y, 64.0f);
    // A multi-line field 200 high gets a cross 64 high, raised by (200 - 64) / 2 = 68 to touch the
    // top edge.
    Node& clear = UiKit::Box(
        root, "ClearBtn",
        {size.x / 2 - ClearWidth / 2, field.style_.multiLine ? (size.y - clearHeight) / 2 : 0},
        {ClearWidth, clearHeight});
    UiKit::Label(clear, "\u00D7", 40, UiKit::Muted, true);
    UiKit::MakeButton(clear, [&field] { field.Clear(); });
    // Comes after the label and the cross exist, since Show writes to the first and finds the
    // second by its name.
    field.Show();
    return field;
}

TextField::~TextField() {
    if (holder == this) holder = nullptr;
    if (App* app = App::current()) app->device().removeTextBox(id_);
}

// Does not call onChange, so a handler may set the value without being called again.
void TextField::SetValue(std::string text) {
    text_ = Printable(text, style_.multiLine);
    caret_ = text_.size();
    Show();
}

void TextField::Focus() {
    if (focused_) return;
    // The old holder goes first: its Blur switches textEditing and the text input off, which would
    // undo the lines below if it ran after them.
    if (holder && holder != this) holder->Blur();
    holder = this;
    focused_ = true;
    if (App* app = App::current()) {
        app->input().textEditing = true;
        // With a box on the page the typing goes there, and the device's own text input is not
        // started.
        if (!onPage_) app->device().startTextInput(Pixels());
    }
    Show();
}

void TextField::Blur() {
    // The guard keeps a field without focus, for example one being disabled, from stopping the
    // input of the field that has it.
    if (!focused_) return;
    focused_ = false;
    if (holder == this) holder = nullptr;
    if (App* app = App::current()) {
        app->input().textEditing = false;
        app->device().stopTextInput();
    }
    Show();
}

void TextField::Insert(std::string_view typed) {
    const std::string clean = Printable(typed, style_.multiLine);
    if (clean.empty()) return;
    text_.insert(caret_, clean);
    caret_ += clean.size();
    Changed();
}

void TextField::Backspace() {
    if (caret_ == 0) return;
    // Both offsets are character boundaries, so a character of several bytes goes as a whole.
    const std::size_t from = PreviousChar(text_, caret_);
    text_.erase(from, caret_ - from);
    caret_ = from;
    Changed();
}

void TextField::Delete() {
    if (caret_ >= text_.size()) return;
    text_.erase(caret_, NextChar(text_, caret_) - caret_);
    Changed();
}

void TextField::MoveCaret(int characters) {
    for (; characters > 0; --characters) caret_ = NextChar(text_, caret_);
    for (; characters < 0; ++characters) caret_ = PreviousChar(text_, caret_);
    Show();
}

void TextField::Paste() {
    App* app = App::current();
    if (!app) return;
    // The text may arrive after the field is gone; the weak pointer lets the callback notice that
    // before it touches the field. An empty optional inserts nothing.
    app->device().pasteText(
        [this, alive = std::weak_ptr<bool>(alive_)](std::optional<std::string> text) {
            if (text && !alive.expired()) Insert(*text);
        });
}

void TextField::Clear() {
    if (text_.empty()) return;
    text_.clear();
    caret_ = 0;
    Changed();
}

void TextField::Changed() {
    Show();
    if (onChange) onChange(text_);
}

std::size_t TextField::Capacity() const {
    // A character of a FEN or a PGN is about 0.6 of the font size wide.
    const float charWidth = style_.fontSize * 0.6f;
    // For a width of 600 and font size 30: (600 - 56 - 24) / 18 = 28 columns, rounded down. A
    // single line counts at least 8.
    const auto columns = static_cast<std::size_t>((size_.x - ClearWidth - 24) / charWidth);
    if (!style_.multiLine) return std::max<std::size_t>(columns, 8);
    // With height 200 and font size 30: 184 / 37.5 gives 4 rows, and 28 columns then make 28 * 4 *
    // 4 / 5 = 89 characters.
    const auto rows = static_cast<std::size_t>((size_.y - 16) / (style_.fontSize * 1.25f));
    // Wrapping at spaces leaves some of each row empty.
    return std::max<std::size_t>(columns * std::max<std::size_t>(rows, 1) * 4 / 5, 8);
}

std::string TextField::Shown() const {
    const std::string caret = focused_ ? "|" : "";
    const std::size_t capacity = Capacity();
    // Text that fits is shown whole; the caret mark counts as one character.
    if (Characters(text_) + caret.size() <= capacity)
        return text_.substr(0, caret_) + caret + text_.substr(caret_);
    // The window keeps two thirds of itself before the caret where the text allows it.
    std::size_t from = caret_, to = caret_, count = 0;
    // With capacity 30 and the caret in the middle of a long text, this takes 20 characters before
    // it and the next loop 8 after it. With the caret at the end, the third loop spends those 8
    // before it instead. Capacity is at least 8, so capacity - 2 cannot wrap around.
    for (; from > 0 && count < capacity * 2 / 3; ++count) from = PreviousChar(text_, from);
    for (; to < text_.size() && count < capacity - 2; ++count) to = NextChar(text_, to);
    for (; from > 0 && count < capacity - 2; ++count) from = PreviousChar(text_, from);
    return (from > 0 ? "\u2026" : "") + text_.substr(from, caret_ - from) + caret +
           text_.substr(caret_, to - caret_) + (to < text_.size() ? "\u2026" : "");
}

void TextField::Show() {
    if (!label_) return;
    // A focused empty field shows the caret mark, not the placeholder.
    const bool empty = text_.empty() && !focused_;
    label_->setText(empty ? style_.placeholder : Shown());
    label_->color = empty ? Placeholder : UiKit::Light;
    if (Image* ground = node().getComponent<Image>())
        ground->color = focused_ ? GroundFocused : Ground;
    if (Node* clear = node().find("ClearBtn")) clear->setActive(!text_.empty());
}

void TextField::HandleKeys() {
    const Input& input = App::current()->input();
    // Typed text goes in before the frame's key hits are applied, whatever their order within the
    // frame.
    if (!input.typed().empty()) Insert(input.typed());
    for (const Input::KeyHit& key : input.keyHits()) {
        switch (key.code) {
            case KeyCode::Backspace:
                Backspace();
                break;
            case KeyCode::Delete:
                Delete();
                break;
            case KeyCode::Left:
                MoveCaret(-1);
                break;
            case KeyCode::Right:
                MoveCaret(1);
                break;
            case KeyCode::Home:
                caret_ = 0;
                Show();
                break;
            case KeyCode::End:
                caret_ = text_.size();
                Show();
                break;
            case KeyCode::Escape:
                Blur();
                // The field has given up the keyboard, so the remaining hits of this frame are not
                // applied to it.
                return;
            case KeyCode::Return:
            case KeyCode::KeypadEnter:
                if (style_.multiLine) {
                    Insert("\n");
                } else if (onSubmit) {
                    onSubmit();
                    return;
                }
                break;
            default:
                if (key.ctrl && key.code == 'v') Paste();
                break;
        }
    }
}

// Two opposite corners are transformed; the minimum and the absolute difference keep the size
// positive when the transform flips an axis.
Rect TextField::Pixels() const {
    const Rect local = node().localRect();
    const Affine world = node().localToWorld();
    const Vec2 a = world.apply({local.x, local.y});
    const Vec2 b = world.apply({local.x + local.w, local.y + local.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Laid again only when the box moved or the game changed the text: the page's input keeps
// what is typed into it.
void TextField::PlaceOnPage() {
    App* app = App::current();
    Rect pixels = Pixels();
    // Pixels per design unit: a field 64 high drawn 128 pixels high gives 2, so the cross keeps
    // 112 pixels and the font size doubles. The lower bound avoids dividing by zero.
    const float scale = pixels.h / std::max(size_.y, 1.0f);
    // The cross beside the page's input stays the game's.
    pixels.w = std::max(pixels.w - ClearWidth * scale, 1.0f);
    const bool moved = pixels.x != placed_.x || pixels.y != placed_.y || pixels.w != placed_.w ||
                       pixels.h != placed_.h;
    // While no box is placed, the device is asked again at every update.
    if (onPage_ && !moved && placedText_ == text_) return;
    Device::TextBox box{pixels, style_.fontSize * scale, style_.multiLine, text_,
                        style_.placeholder};
    onPage_ = app->device().placeTextBox(
        id_, box, [this](Device::TextBoxEvent event, const std::string& text) {
            switch (event) {
                case Device::TextBoxEvent::Changed:
                    text_ = Printable(text, style_.multiLine);
                    caret_ = text_.size();
                    // Set before Changed, so what was typed on the page does not cause a new
                    // placing, while a different text set by an onChange handler still does.
                    placedText_ = text_;
                    Changed();
                    break;
                case Device::TextBoxEvent::Focused:
                    Focus();
                    break;
                case Device::TextBoxEvent::Blurred:
                    Blur();
                    break;
                case Device::TextBoxEvent::Submitted:
                    if (onSubmit) onSubmit();
                    break;
            }
        });
    placed_ = pixels;
    placedText_ = text_;
}

void TextField::onUpdate(float) {
    // Runs first because it settles onPage_: keys are read here only when no box on the page takes
    // them.
    PlaceOnPage();
    if (focused_ && !onPage_) HandleKeys();
}

void TextField::onDisable() {
    Blur();
    if (App* app = App::current()) app->device().removeTextBox(id_);
    // Forgetting the box makes the first update after the field is enabled again place it anew.
    onPage_ = false;
    placed_ = {};
}

/*
 * Keeps a keyboard focus over the controls and the board that Access describes, and draws it as a
 * ring of four bars. Each frame onUpdate hides an expired announcement, passes the key hits to
 * handle, adds typed text to an open move box and places the ring again after a new description.
 * The focus is held as a name and an ordinal, not as a node, so focused looks it up afresh in the
 * current description. Attach needs a live App, because build hooks into its input as well as into
 * Access.
 */
#include "platform/access/KeyboardFocus.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/access/Access.h"
#include "platform/app/App.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

constexpr const char* kBoard = "board";
constexpr float kRing = 6;      // the ring's thickness, design units
constexpr double kSaidFor = 4;  // seconds an announcement stays on the screen
const Color kRingColour{1.0f, 0.82f, 0.1f, 1};

// The node's rectangle on screen (world pixels): its lowest and highest corners.
std::pair<Vec2, Vec2> worldBox(const Node& node) {
    // Under a rotation any corner can be the extreme one, so all four are mapped before taking the
    // lowest and highest.
    const Rect r = node.localRect();
    const Affine m = node.localToWorld();
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (Vec2 p :
         {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
        const Vec2 w = m.apply(p);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo, hi};
}

Node& bar(Node& ring, const char* name, Vec2 min, Vec2 max, Vec2 size) {
    Node& n = ring.addChild(name);
    n.setAnchors(min, max);
    n.sizeDelta = size;
    auto& image = n.addComponent<Image>();
    image.color = kRingColour;
    image.raycastTarget = false;
    return n;
}

// One value picks the edge: y is anchor and pivot at once and decides the sign of the margin, so 0
// gives an offset of 20 and 1 gives -20. The strip starts hidden, and its text component comes
// back through the reference.
Node& strip(Node& overlay, const char* name, float y, Text*& text) {
    Node& n = overlay.addChild(name);
    n.setAnchors({0, y}, {1, y});
    n.pivot = {0.5f, y};
    n.sizeDelta = {-40, 84};
    n.anchoredPosition = {0, y < 0.5f ? 20.0f : -20.0f};
    auto& shade = n.addComponent<Image>();
    shade.color = Color{0.05f, 0.05f, 0.08f, 0.92f};
    shade.raycastTarget = false;
    Node& label = n.addChild("Text");
    label.setAnchors({0, 0}, {1, 1});
    label.sizeDelta = {-24, 0};
    text = &label.addComponent<Text>("", 30, Color::white());
    text->align = Text::Align::Left;
    text->shrinkToFit = true;
    n.setActive(false);
    return n;
}

}  // namespace

KeyboardFocus& KeyboardFocus::Attach(Node& root) {
    Node& overlay = root.addChild("Keyboard");
    overlay.addComponent<Canvas>().sortOrder = 1000;
    auto& focus = overlay.addComponent<KeyboardFocus>();
    focus.build(overlay);
    return focus;
}

// Both hooks capture this, so they must be emptied before the object goes. The App is asked for
// through current(), which may be null, while instance() would dereference it.
KeyboardFocus::~KeyboardFocus() {
    Access::instance().onSay = {};
    if (App* app = App::current()) app->input().keysTaken = {};
}

void KeyboardFocus::build(Node& overlay) {
    overlay_ = &overlay;
    ring_ = &overlay.addChild("FocusRing");
    bar(*ring_, "Left", {0, 0}, {0, 1}, {kRing, kRing * 2});
    bar(*ring_, "Right", {1, 0}, {1, 1}, {kRing, kRing * 2});
    bar(*ring_, "Top", {0, 1}, {1, 1}, {kRing * 2, kRing});
    bar(*ring_, "Bottom", {0, 0}, {1, 0}, {kRing * 2, kRing});
    ring_->setActive(false);
    box_ = &strip(overlay, "MoveBox", 0, boxText_);
    said_ = &strip(overlay, "Said", 1, saidText_);
    Access::instance().onSay = [this](const std::string& text) { say(text); };
    // App asks this before it turns Escape into Key::Back or the letter o into Key::O. With the
    // box open, Escape only closes the box and the o of a typed move stays text.
    App::instance().input().keysTaken = [this] { return boxOpen_; };
}

// Lets the loop sleep until the announcement has to be hidden; with none showing, this asks for no
// frame.
double KeyboardFocus::nextUpdateIn() const {
    if (!said_ || !said_->activeSelf()) return kIdle;
    return std::max(0.0, saidUntil_ - App::instance().time().realtimeSinceStartup());
}

// A newer announcement replaces the text and starts the four seconds again.
void KeyboardFocus::say(const std::string& text) {
    if (!used_) return;
    saidText_->setText(text);
    said_->setActive(true);
    saidUntil_ = App::instance().time().realtimeSinceStartup() + kSaidFor;
}

void KeyboardFocus::onUpdate(float) {
    App& app = App::instance();
    if (said_->activeSelf() && app.time().realtimeSinceStartup() >= saidUntil_)
        said_->setActive(false);
    const Input& input = app.input();
    if (input.textEditing) return;
    // Keys go before typed text: Shift+N opens an empty box here, and the "N" that arrives as text
    // in the same frame is then added to it. The slash that opens the box also arrives as text, so
    // it is dropped while the box is empty.
    for (const Input::KeyHit& press : input.keyHits()) handle(press);
    if (boxOpen_ && !input.typed().empty()) {
        for (char c : input.typed())
            if (c != '/' || !typed_.empty()) typed_ += c;
        openBox(typed_);
    }
    if (used_ && placedFor_ != Access::instance().descriptions()) place();
}

void KeyboardFocus::handle(const Input::KeyHit& press) {
    if (boxOpen_) return handleBox(press);
    Access& access = Access::instance();
    const bool first = !used_;
    used_ = true;
    // The first key already acts, so the controls must be known before it is handled.
    if (first || access.descriptions() == 0) access.describe(App::instance());
    // Tab is tested before the board takes the remaining keys; otherwise the focus could not leave
    // the board with it.
    if (press.code == SDLK_TAB) {
        step(press.shift ? -1 : 1);
    } else if (focusName_ == kBoard && access.boardShown()) {
        handleBoard(press);
    } else if (press.code == SDLK_DOWN || press.code == SDLK_RIGHT) {
        step(1);
    } else if (press.code == SDLK_UP || press.code == SDLK_LEFT) {
        step(-1);
    } else if (press.code == SDLK_RETURN || press.code == SDLK_KP_ENTER ||
               press.code == SDLK_SPACE) {
        if (!focusName_.empty()) access.activate(App::instance(), focusName_, focusNth_);
    }
    place();
}

void KeyboardFocus::handleBoard(const Input::KeyHit& press) {
    AccessBoard* board = Access::instance().board();
    std::vector<AccessBoard::Square> squares;
    board->squares(squares);
    // square_ runs from 0 to 63 and indexes this list directly. Row and column come from it: 52 is
    // row 6, column 4, and Up gives 5 * 8 + 4 = 44. At an edge the clamps leave the focus where it
    // is.
    if (squares.size() != 64) return;
    const int row = square_ / 8, column = square_ % 8;
    switch (press.code) {
        case SDLK_UP:
            square_ = std::max(row - 1, 0) * 8 + column;
            return;
        case SDLK_DOWN:
            square_ = std::min(row + 1, 7) * 8 + column;
            return;
        case SDLK_LEFT:
            square_ = row * 8 + std::max(column - 1, 0);
            return;
        case SDLK_RIGHT:
            square_ = row * 8 + std::min(column + 1, 7);
            return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            Access::instance().announce(board->activate(squares[square_].code));
            return;
        case SDLK_SLASH:
            openBox("");
            return;
        default:
            break;
    }
    // SDL's letter codes are the lower-case ASCII values whatever Shift does, so Shift is checked
    // apart. The order of the tests matters: plain b jumps to a bishop and plain c reads the
    // clocks, so of the file letters only a, d, e, f, g and h open the box without Shift.
    const bool letter = press.code >= SDLK_a && press.code <= SDLK_z;
    const char key = letter ? static_cast<char>(press.code) : 0;
    if (letter && !press.shift && std::string_view("kqrbnp").find(key) != std::string_view::npos) {
        // The search starts after the current square and wraps: from 60, i = 4 looks at square 0.
        // At i = 64 it is back at the start, so a lone piece keeps the focus. Lowering the FEN
        // letter matches both colours.
        for (int i = 1; i <= 64; ++i) {
            const char piece = squares[(square_ + i) % 64].piece;
            if (piece && std::tolower(static_cast<unsigned char>(piece)) == key) {
                square_ = (square_ + i) % 64;
                break;
            }
        }
    } else if (letter && !press.shift &&
               std::string_view("lcm").find(key) != std::string_view::npos) {
        Access::instance().announce(board->read(key));
    } else if ((letter && press.shift) || (press.code >= SDLK_0 && press.code <= SDLK_9) ||
               (letter && key >= 'a' && key <= 'h')) {
        // The typed character itself arrives as text in this frame.
        openBox("");
    }
}

void KeyboardFocus::handleBox(const Input::KeyHit& press) {
    if (press.code == SDLK_ESCAPE) return closeBox();
    if (press.code == SDLK_BACKSPACE) {
        if (!typed_.empty()) typed_.pop_back();
        return openBox(typed_);
    }
    if (press.code != SDLK_RETURN && press.code != SDLK_KP_ENTER) return;
    // Copied first, because closeBox clears typed_.
    const std::string move = typed_;
    closeBox();
    if (AccessBoard* board = Access::instance().board(); board && !move.empty())
        Access::instance().announce(board->play(move));
}

void KeyboardFocus::openBox(const std::string& start) {
    // Also called to redraw the label after an edit, with typed_ itself as the argument; the
    // assignment then changes nothing.
    typed_ = start;
    boxOpen_ = true;
    const AccessBoard* board = Access::instance().board();
    boxText_->setText((board ? board->moveBoxLabel() : std::string()) + ": " + typed_ + "_");
    box_->setActive(true);
}

void KeyboardFocus::closeBox() {
    boxOpen_ = false;
    typed_.clear();
    box_->setActive(false);
}

// The focus goes round the stops: the board first when it is there, then the controls.
void KeyboardFocus::step(int by) {
    const Access& access = Access::instance();
    std::vector<std::pair<std::string, int>> stops;
    if (access.boardShown()) stops.push_back({kBoard, 0});
    for (const Access::Control& control : access.controls()) {
        // Equal names are told apart by how many came before: two controls named "Close" become
        // ("Close", 0) and ("Close", 1). focused counts the same way.
        int nth = 0;
        for (const auto& [name, n] : stops)
            if (name == control.name) ++nth;
        stops.push_back({control.name, nth});
    }
    if (stops.empty()) return;
    const auto at = std::find(stops.begin(), stops.end(), std::pair{focusName_, focusNth_});
    const int n = static_cast<int>(stops.size());
    // Without a current stop, forward starts at -1 and lands on 0, while backward starts at 0 and
    // lands on the last: with three stops, (-1 % 3 + 3) % 3 = 2. The added n is needed because %
    // keeps the minus sign.
    const int from = at == stops.end() ? (by > 0 ? -1 : 0) : static_cast<int>(at - stops.begin());
    std::tie(focusName_, focusNth_) = stops[((from + by) % n + n) % n];
}

// A window that opens takes the focus to its first control; when it closes, the focus goes
// back to where it was.
void KeyboardFocus::followWindows() {
    const std::string& heading = Access::instance().heading();
    if (heading == heading_) return;
    // opened_ works as a stack keyed by heading. If B opened over A and C over B, returning to A
    // restores A's focus and drops the entries of both A and B. On the first placement heading_ is
    // empty, so a screen with a heading is entered like a window.
    const auto back = std::find_if(opened_.begin(), opened_.end(),
                                   [&](const Held& held) { return held.heading == heading; });
    if (back != opened_.end()) {
        focusName_ = back->name;
        focusNth_ = back->nth;
        opened_.erase(back, opened_.end());
    } else {
        opened_.push_back({heading_, focusName_, focusNth_});
        // With the name cleared, step takes the first stop, which is the board when it is shown.
        focusName_.clear();
        step(1);
    }
    heading_ = heading;
}

void KeyboardFocus::place() {
    Access& access = Access::instance();
    placedFor_ = access.descriptions();
    // Must precede the lookup, since a changed heading changes which name has the focus.
    followWindows();
    const Node* target = focused();
    if (!target) {
        // What had the focus is gone: the first control of the screen takes it.
        focusName_.clear();
        step(1);
        target = focused();
    }
    // With no stops, or a board square without a cell, the ring hides until a later placement
    // finds a target.
    ring_->setActive(target != nullptr);
    if (!target) return;
    const auto [lo, hi] = worldBox(*target);
    const Vec2 a = overlay_->worldToLocal(lo), b = overlay_->worldToLocal(hi);
    // The ring reaches kRing beyond the target on each side: a target of 100 by 40 in overlay
    // units gives 112 by 52.
    ring_->sizeDelta = {std::abs(b.x - a.x) + kRing * 2, std::abs(b.y - a.y) + kRing * 2};
    ring_->setLocalPosition({(a.x + b.x) / 2, (a.y + b.y) / 2});
}

const Node* KeyboardFocus::focused() const {
    const Access& access = Access::instance();
    if (focusName_ == kBoard) {
        if (!access.boardShown()) return nullptr;
        std::vector<AccessBoard::Square> squares;
        access.board()->squares(squares);
        return square_ < static_cast<int>(squares.size()) ? squares[square_].cell : nullptr;
    }
    int nth = focusNth_;
    for (const Access::Control& control : access.controls())
        if (control.name == focusName_ && nth-- == 0) return control.node;
    return nullptr;
}

}  // namespace platform

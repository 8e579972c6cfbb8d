#include "platform/access/Access.h"

#include <algorithm>
#include <cmath>

#include "platform/app/App.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

namespace {

// A change is described once the screen has settled, or this long after it when something
// keeps moving (a spinner).
constexpr double kSettle = 0.25;

Vec2 centreOf(const Node& node) {
    return node.localToWorld().apply(node.localRect().center());
}

bool within(const Node* node, const Node& ancestor) {
    for (; node; node = node->parent())
        if (node == &ancestor) return true;
    return false;
}

// The visible texts of a control, in tree order.
std::string textsOf(const Node& node) {
    std::vector<Text*> texts;
    node.getComponentsInChildren(texts);
    std::string name;
    for (Text* text : texts) {
        if (!text->node().activeInHierarchy() || text->text().empty()) continue;
        if (!name.empty()) name += ' ';
        name += text->text();
    }
    return name;
}

void appendJson(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                    out += ' ';
                else
                    out += c;
        }
    }
    out += '"';
}

// A picture-only button in a row of its own (a switch beside its caption) is named by that
// caption: the one sibling that is a label.
std::string rowCaption(const Node& node) {
    const Node* row = node.parent();
    if (!row) return {};
    std::string caption;
    for (int i = 0; i < row->childCount(); ++i) {
        const Node& sibling = row->child(i);
        const auto* text = sibling.getComponent<Text>();
        if (&sibling == &node || !text || !sibling.activeSelf() || text->text().empty() ||
            sibling.name() == "Title")
            continue;
        if (!caption.empty()) return {};
        caption = text->text();
    }
    return caption;
}

bool marked(const Node& node) {
    const Node* marker = node.find("Marker");
    return marker && marker->activeSelf();
}

// A row of choices (one of them carries a shown marker) under a label of its own just before
// the row: "Time per player", then "Off", "5 min", ...
void choiceOf(const Node& node, Access::Control& control) {
    const Node* row = node.parent();
    if (!row || !row->parent()) return;
    bool anyMarked = false;
    for (int i = 0; i < row->childCount(); ++i) anyMarked = anyMarked || marked(row->child(i));
    if (!anyMarked) return;
    control.chosen = marked(node) ? Access::Control::Chosen::Yes : Access::Control::Chosen::No;
    const int at = row->siblingIndex();
    if (at <= 0) return;
    const Node& before = row->parent()->child(at - 1);
    if (const auto* label = before.getComponent<Text>(); label && before.activeSelf())
        control.group = label->text();
}

}  // namespace

Access& Access::instance() {
    static Access access;
    return access;
}

void Access::announce(std::string text) {
    if (text.empty()) return;
    pending_.push_back(std::move(text));
}

std::vector<std::string> Access::takeAnnouncements() {
    std::vector<std::string> out;
    out.swap(pending_);
    return out;
}

void Access::resend() {
    sent_.clear();
    stale_ = true;
}

void Access::afterFrame(App& app) {
    const double now = app.time().realtimeSinceStartup();
    if (Node::sceneRevision() != revision_) {
        revision_ = Node::sceneRevision();
        changedAt_ = now;
        stale_ = true;
    }
    if (stale_ && (app.tweens().activeCount() == 0 || now - changedAt_ > kSettle)) {
        stale_ = false;
        describe(app);
        std::string described = json();
        if (described != sent_) {
            sent_ = std::move(described);
#ifdef __EMSCRIPTEN__
            EM_ASM(
                {
                    if (Module.chessAccess) Module.chessAccess(UTF8ToString($0));
                },
                sent_.c_str());
#endif
        }
    }
    if (pending_.empty()) return;
    for (const std::string& text : takeAnnouncements()) {
        Log::info("say: " + text);
        if (onSay) onSay(text);
#ifdef __EMSCRIPTEN__
        EM_ASM(
            {
                if (Module.chessSay) Module.chessSay(UTF8ToString($0));
            },
            text.c_str());
#else
        (void)text;
#endif
    }
}

// A tap at the node's centre lands on it: no window over it, not scrolled or faded away. A
// button in a list that has scrolled out of sight counts while its list can be touched.
bool Access::reachable(App& app, Node& node) const {
    if (within(Input::raycast(app.roots(), centreOf(node)), node)) return true;
    for (Node* n = node.parent(); n; n = n->parent())
        if (n->scrollView()) return within(Input::raycast(app.roots(), centreOf(*n)), *n);
    return false;
}

void Access::collect(App& app, Node& node) {
    if (!node.activeSelf()) return;
    if (board_ && &node == board_->node()) {
        // Its empty squares take no touch: no window over its middle is what counts.
        const Node* page = node.parent() ? node.parent() : &node;
        const Node* hit = Input::raycast(app.roots(), centreOf(node));
        boardShown_ = boardShown_ || !hit || within(hit, *page);
        return;
    }
    if (node.name() == "Title")
        if (auto* text = node.getComponent<Text>(); text && !text->text().empty())
            heading_ = text->text();
    if (auto* button = node.getComponent<Button>();
        button && button->isInteractable() && reachable(app, node)) {
        std::string name = textsOf(node);
        if (name.empty() && iconName_) name = iconName_(node.name());
        if (name.empty()) name = rowCaption(node);
        if (!name.empty()) {
            Control control{std::move(name), &node, {}, Control::Chosen::NotAChoice};
            choiceOf(node, control);
            controls_.push_back(std::move(control));
        }
    }
    for (int i = 0; i < node.childCount(); ++i) collect(app, node.child(i));
}

void Access::describe(App& app) {
    ++descriptions_;
    heading_.clear();
    controls_.clear();
    boardShown_ = false;
    for (Node* root : app.roots()) collect(app, *root);
    // A screen without a title of its own is named by its board.
    if (heading_.empty() && boardShown_) heading_ = board_->label();
    // Reading order: rows from the top, each left to right (world y grows upward).
    auto key = [](const Control& c) {
        const Vec2 at = centreOf(*c.node);
        return std::pair{-std::round(at.y / 8), at.x};
    };
    std::stable_sort(controls_.begin(), controls_.end(),
                     [&](const Control& a, const Control& b) { return key(a) < key(b); });
}

std::string Access::json() const {
    std::string out = "{\"h\":";
    appendJson(out, heading_);
    out += ",\"c\":[";
    // [name, group, chosen]: chosen 1 or 0 for a choice, -1 for a plain button.
    for (size_t i = 0; i < controls_.size(); ++i) {
        const Control& control = controls_[i];
        if (i) out += ',';
        out += '[';
        appendJson(out, control.name);
        out += ',';
        appendJson(out, control.group);
        out += control.chosen == Control::Chosen::Yes  ? ",1]"
               : control.chosen == Control::Chosen::No ? ",0]"
                                                       : ",-1]";
    }
    out += "],\"b\":";
    if (!boardShown_ || !board_) {
        out += "null}";
        return out;
    }
    std::vector<AccessBoard::Square> squares;
    board_->squares(squares);
    out += "{\"l\":";
    appendJson(out, board_->label());
    out += ",\"m\":";
    appendJson(out, board_->moveBoxLabel());
    out += ",\"k\":";
    appendJson(out, board_->keysHelp());
    out += ",\"s\":[";
    for (size_t i = 0; i < squares.size(); ++i) {
        if (i) out += ',';
        out += '[';
        appendJson(out, squares[i].code);
        out += ',';
        appendJson(out, squares[i].name);
        out += ',';
        appendJson(out, squares[i].piece ? std::string(1, squares[i].piece) : std::string());
        out += ']';
    }
    out += "]}}";
    return out;
}

bool Access::activate(App& app, std::string_view name, int nth) {
    // Described afresh: the nodes of the last description may be gone.
    describe(app);
    for (const Control& control : controls_) {
        if (control.name != name || nth-- > 0) continue;
        control.node->getComponent<Button>()->click();
        return true;
    }
    Log::warning("access: no control \"" + std::string(name) + "\" on the screen");
    return false;
}

}  // namespace platform

#ifdef __EMSCRIPTEN__

// The page's accessible layer (web/access.js) acts through these; each runs at the start of the
// next frame, as a tap would.
namespace {
void onNextFrame(std::function<void(platform::App&, platform::Access&)> work) {
    platform::App& app = platform::App::instance();
    app.post([&app, work = std::move(work)] { work(app, platform::Access::instance()); });
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void chess_access_click(const char* name, int nth) {
    onNextFrame([name = std::string(name), nth](platform::App& app, platform::Access& access) {
        access.activate(app, name, nth);
    });
}

extern "C" EMSCRIPTEN_KEEPALIVE void chess_access_square(const char* square) {
    onNextFrame([square = std::string(square)](platform::App&, platform::Access& access) {
        if (access.board()) access.announce(access.board()->activate(square));
    });
}

extern "C" EMSCRIPTEN_KEEPALIVE void chess_access_move(const char* move) {
    onNextFrame([move = std::string(move)](platform::App&, platform::Access& access) {
        if (access.board()) access.announce(access.board()->play(move));
    });
}

extern "C" EMSCRIPTEN_KEEPALIVE void chess_access_read(int what) {
    onNextFrame([what](platform::App&, platform::Access& access) {
        if (access.board()) access.announce(access.board()->read(static_cast<char>(what)));
    });
}

// The page's layer was (re)made: the next frame sends the whole description.
extern "C" EMSCRIPTEN_KEEPALIVE void chess_access_resend() {
    onNextFrame([](platform::App&, platform::Access& access) { access.resend(); });
}

#endif

/*
 * Runs a text script against the App, one command per line: commands feed pointer and key input,
 * step frames, or print and check nodes. A failing command goes through fail(), which ends the
 * script. Headless, runText loops over the lines and commands step the frames themselves, mostly
 * in virtual time. In a web page, waits and drags are only recorded, and advanceLive works them
 * off before each animation frame. Script coordinates are design units from the top left; toWorld
 * and toScript convert them.
 */
#include "platform/automation/ScriptRunner.h"

#include <SDL.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <ostream>
#include <sstream>
#include <thread>

#include "platform/app/App.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/app/Wake.h"
#endif

namespace platform {

namespace {
constexpr float kFrame = 1.0f / 60;
// Longer than any gesture: a longer drag is a mistake (or a link meant to freeze the page).
constexpr float kMaxDragSeconds = 60;

// Strips "\r" as well, so a script with CRLF line ends parses the same. A blank line gives an
// empty string, which command() skips.
std::string trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return std::string(s.substr(a, b - a + 1));
}

// Removes one pair of quotes, and only when both ends have one; a lone quote character stays as it
// is.
std::string unquote(std::string s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// Rounds to one decimal, halves away from zero: 12.34 becomes 123.9, cut to 123, printed 12.3. The
// trip through long also turns -0.04 into plain 0, not -0.
std::string fmt(float v) {
    std::ostringstream o;
    o << static_cast<float>(static_cast<long>(v * 10 + (v < 0 ? -0.5f : 0.5f))) / 10;
    return o.str();
}
// The last active node in draw order (the topmost) whose name, or path ending, is `name`.
void findTopmost(const Node& node, std::string_view name, const Node*& found) {
    // An inactive node hides its whole subtree from the search.
    if (!node.activeSelf()) return;
    const std::string path = node.path();
    // A path ending must start at a slash: "Board/e4" matches "Canvas/Board/e4" but not
    // "Canvas/MyBoard/e4". The size test keeps the index from running below zero.
    if (node.name() == name || (path.size() > name.size() && path.ends_with(name) &&
                                path[path.size() - name.size() - 1] == '/'))
        found = &node;
    // Children are visited after their parent and overwrite `found`, so the last match wins.
    for (int i = 0; i < node.childCount(); ++i) findTopmost(node.child(i), name, found);
}

}  // namespace

// The App and both streams are held by reference and must outlive the runner.
ScriptRunner::ScriptRunner(App& app, std::filesystem::path outDir, std::ostream& out,
                           std::ostream& err)
    : app_(app), outDir_(std::move(outDir)), out_(out), err_(err) {}

int ScriptRunner::runFile(const std::filesystem::path& script) {
    std::ifstream in(script);
    if (!in) {
        err_ << "cannot read script " << script.string() << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    return runText(text.str());
}

#ifdef __EMSCRIPTEN__

namespace {
// Set by runText and read by chess_command, which answers 0 while it is null.
ScriptRunner* g_live = nullptr;
}  // namespace

// The page's tests run a command at any moment, between the script's own (a dump, the
// position); the frame loop then wakes, should the command have started anything.
extern "C" EMSCRIPTEN_KEEPALIVE int chess_command(const char* line) {
    if (!g_live) return 0;
    const bool ok = g_live->command(line);
    App::instance().post([] {});
    return ok ? 1 : 0;
}

// A page cannot block, so the script advances in the browser's frames, in real time: one command
// per frame, and waits measured on the wall clock. Does not return (App::run).
int ScriptRunner::runText(std::string_view script) {
    g_live = this;
    line_ = 0;
    // Copied because later frames go on reading it, while the caller's text may be a temporary, as
    // in runFile.
    live_ = std::string(script);
    liveAt_ = 0;
    app_.setFrameDriver([this] { return advanceLive(); });
    return app_.run();
}

// Returns the seconds until it must run again: 0 for the next frame, the rest of a wait, or kIdle.
// The order matters: a drag is finished first, then the wait, then counted frames, and only then
// is the next line taken.
double ScriptRunner::advanceLive() {
    if (app_.quitting()) return kIdle;
    // A drag's steps come first, also for one the page ran after the script ended.
    if (advanceDrag()) return 0;
    // npos marks a script that has ended or failed.
    if (liveAt_ == std::string::npos) return kIdle;
    const double waited = liveWaitUntil_ - emscripten_get_now() / 1000;
    if (waited > 0) return waited;
    // After "frames 3" the next three calls each use up one frame and the fourth takes the next
    // line.
    if (liveFrames_ > 0) {
        --liveFrames_;
        return 0;
    }
    const size_t end = live_.find('\n', liveAt_);
    // Without a newline `end` is npos, which substr takes as "up to the end of the text".
    const std::string line = live_.substr(liveAt_, end == std::string::npos ? end : end - liveAt_);
    liveAt_ = end == std::string::npos ? end : end + 1;
    ++line_;
    const bool ok = command(line);
    if (!ok || liveAt_ == std::string::npos) {
        liveAt_ = std::string::npos;
        out_ << "script: " << (ok ? "done" : "failed") << std::endl;
    }
    if (quit_) app_.quit();
    // A drag started by the last line still needs frames for its moves and its release.
    return liveAt_ == std::string::npos && liveDrag_.steps == 0 ? kIdle : 0;
}

#else

// Returns 1 at the first failing command, otherwise 0, also when the script or the App quits
// early.
int ScriptRunner::runText(std::string_view script) {
    line_ = 0;
    size_t at = 0;
    // A program told to quit (SIGTERM, the window closed) runs no more frames: the rest of the
    // script has nothing to act on.
    while (at <= script.size() && !quit_ && !app_.quitting()) {
        // After a final newline `at` equals the size; find and substr both accept that, giving one
        // last empty line that does nothing.
        size_t end = script.find('\n', at);
        std::string_view line = script.substr(at, end == std::string_view::npos ? end : end - at);
        ++line_;
        if (!command(line)) return 1;
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return 0;
}

#endif

// Always returns false, so a command can end with `return fail(...)`. Lines count from 1, as line_
// is raised before the command runs.
bool ScriptRunner::fail(std::string_view message) {
    err_ << "script line " << line_ << ": " << message << "\n";
    return false;
}

// Pixels per design unit, taken from the first canvas collected; without a canvas, script units
// are pixels.
float ScriptRunner::designScale() const {
    static std::vector<Node*> canvases;
    Canvas::collect(app_.roots(), canvases);
    Vec2 win = app_.renderer().size();
    return canvases.empty() ? 1 : canvases.front()->canvas()->scaleFactor(win);
}

// World y grows upwards from the bottom. At scale 2 on a surface 1280 high, script (100, 50)
// becomes (200, 1180).
Vec2 ScriptRunner::toWorld(Vec2 p) const {
    float s = designScale();
    return {p.x * s, app_.renderer().size().y - p.y * s};
}

// The inverse of toWorld for a node's box. All four corners are transformed, so a rotated node
// gets its upright bounding box.
Rect ScriptRunner::toScript(const Node& node) const {
    float s = designScale();
    float h = app_.renderer().size().y;
    Rect r = node.localRect();
    Affine m = node.localToWorld();
    Vec2 pts[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                   m.apply({r.x + r.w, r.y + r.h})};
    float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (auto& p : pts)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
        y1 = std::max(y1, p.y);
    // The highest world y becomes the top edge: with height 1280 and scale 2, world y 1180 to 1240
    // gives y 20 and height 30.
    return {x0 / s, (h - y1) / s, (x1 - x0) / s, (y1 - y0) / s};
}

// Prints the parent before its children. Inactive nodes are listed too, with active=0.
void ScriptRunner::dumpNode(const Node& node) {
    Rect r = toScript(node);
    out_ << node.path() << " active=" << (node.activeInHierarchy() ? 1 : 0) << " rect=" << fmt(r.x)
         << "," << fmt(r.y) << "," << fmt(r.w) << "," << fmt(r.h);
    if (const Text* t = node.getComponent<Text>()) out_ << " text=\"" << t->text() << "\"";
    out_ << "\n";
    for (int i = 0; i < node.childCount(); ++i) dumpNode(node.child(i));
}

#ifdef __EMSCRIPTEN__
// The page's frames must go on: the drag's steps are handed out one per frame by advanceLive.
void ScriptRunner::drag(Vec2 a, Vec2 b, int steps) {
    app_.input().pushPointer(Input::PointerPhase::Down, toWorld(a));
    // steps must be at least 1, since 0 means that no drag is running; command() sees to that.
    liveDrag_ = {a, b, 0, steps};
}

// Pushes one event per call and returns whether it did. With 18 steps, calls 1 to 18 push moves,
// the last one exactly at the target, and call 19 releases and clears the drag.
bool ScriptRunner::advanceDrag() {
    if (liveDrag_.steps == 0) return false;
    LiveDrag& d = liveDrag_;
    if (++d.step <= d.steps) {
        app_.input().pushPointer(Input::PointerPhase::Move,
                                 toWorld(lerp(d.from, d.to, float(d.step) / d.steps)));
    } else {
        app_.input().pushPointer(Input::PointerPhase::Up, toWorld(d.to));
        d.steps = 0;
    }
    return true;
}
#else
// Each event gets a frame of its own, so a drag takes steps + 2 frames.
void ScriptRunner::drag(Vec2 a, Vec2 b, int steps) {
    app_.input().pushPointer(Input::PointerPhase::Down, toWorld(a));
    app_.step(kFrame);
    for (int i = 1; i <= steps && !app_.quitting(); ++i) {
        app_.input().pushPointer(Input::PointerPhase::Move, toWorld(lerp(a, b, float(i) / steps)));
        app_.step(kFrame);
    }
    app_.input().pushPointer(Input::PointerPhase::Up, toWorld(b));
    app_.step(kFrame);
}
#endif

bool ScriptRunner::command(std::string_view raw) {
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#') return true;
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    // Steps frames at once, in a web page too, where tap and key use it.
    auto frames = [&](int n) {
        for (int i = 0; i < n && !app_.quitting(); ++i) app_.step(kFrame);
    };
    if (cmd == "wait") {
        float s = -1;
        if (!(in >> s) || s < 0) return fail("wait needs SECONDS");
#ifdef __EMSCRIPTEN__
        // Only sets the deadline; advanceLive holds back the next line until it has passed.
        liveWaitUntil_ = emscripten_get_now() / 1000 + s;
#else
        app_.runFor(s, kFrame);
#endif
    } else if (cmd == "frames") {
        int n = -1;
        if (!(in >> n) || n < 0) return fail("frames needs N");
#ifdef __EMSCRIPTEN__
        liveFrames_ = n;
#else
        frames(n);
#endif
    } else if (cmd == "tap") {
        Vec2 p;
        std::string first;
        in >> first;
        // The first character decides: a digit, '-' or '.' starts a coordinate, anything else is a
        // node name or path ending.
        if (!first.empty() && !std::isdigit(static_cast<unsigned char>(first[0])) &&
            first[0] != '-' && first[0] != '.') {
            const Node* target = nullptr;
            // The target is carried from root to root, so a match under a later root replaces an
            // earlier one.
            for (const Node* root : app_.roots()) findTopmost(*root, first, target);
            if (!target) return fail("no active node " + first);
            const Rect r = toScript(*target);
            p = {r.x + r.w / 2, r.y + r.h / 2};
        } else if (!(std::istringstream(first) >> p.x) || !(in >> p.y)) {
            return fail("tap needs X Y");
        }
        app_.input().pushPointer(Input::PointerPhase::Down, toWorld(p));
        frames(1);
        app_.input().pushPointer(Input::PointerPhase::Up, toWorld(p));
        frames(1);
    } else if (cmd == "drag") {
        Vec2 a, b;
        float seconds = 0.3f;
        if (!(in >> a.x >> a.y >> b.x >> b.y)) return fail("drag needs X1 Y1 X2 Y2 [SECONDS]");
        if (!(in >> seconds)) seconds = in.eof() ? 0.3f : -1;  // none given, or not a number
        // Written as a negated range so that NaN is refused as well.
        if (!(seconds >= 0 && seconds <= kMaxDragSeconds))
            return fail("drag lasts 0 to " + std::to_string(int(kMaxDragSeconds)) + " seconds");
        // Rounds to whole frames: 0.3 s gives 18 steps. At least one step is kept, as drag()
        // divides by the count.
        drag(a, b, std::max(1, static_cast<int>(seconds / kFrame + 0.5f)));
    } else if (cmd == "key") {
        std::string k;
        in >> k;
        // Keyboard play's keys, by name or as the single character they type.
        static const std::pair<const char*, int> named[] = {
            {"tab", SDLK_TAB},     {"enter", SDLK_RETURN},  {"space", SDLK_SPACE},
            {"up", SDLK_UP},       {"down", SDLK_DOWN},     {"left", SDLK_LEFT},
            {"right", SDLK_RIGHT}, {"escape", SDLK_ESCAPE}, {"backspace", SDLK_BACKSPACE}};
        const bool shift = k.rfind("shift+", 0) == 0;
        if (shift) k = k.substr(6);
        int code = 0;
        for (const auto& [name, sym] : named)
            if (k == name) code = sym;
        if (k == "back") {
            app_.input().pushKey(Key::Back);
        } else if (k == "o") {
            // This key goes out as Key::O alone, with no key hit and no typed text.
            app_.input().pushKey(Key::O);
        } else if (code) {
            app_.input().pushKeyHit({code, shift});
            // Escape is sent twice, as a key hit and as Key::Back.
            if (code == SDLK_ESCAPE) app_.input().pushKey(Key::Back);
        } else if (k.size() == 1) {
            // "A" gives the code of 'a' with shift, and types "A". The casts matter because
            // tolower and isupper are undefined for negative char values.
            const char c = k[0];
            app_.input().pushKeyHit({std::tolower(static_cast<unsigned char>(c)),
                                     shift || std::isupper(static_cast<unsigned char>(c))});
            app_.input().pushTyped(k);
        } else {
            return fail(
                "key needs back, o, tab, enter, space, up, down, left, right, escape, "
                "backspace or one character (shift+ before any)");
        }
        frames(1);
    } else if (cmd == "wait-for" || cmd == "sleep") {
        // Work of a worker thread (a review, a search) takes real time, which `wait` does not.
        std::string name;
        // sleep shares the loop below with an empty name: no target is ever looked for, so it runs
        // to its deadline.
        float seconds = -1;
        if (cmd == "wait-for") in >> name;
        if (!(in >> seconds) || seconds < 0)
            return fail(cmd + " needs " +
                        (name.empty() && cmd == "sleep" ? "SECONDS" : "NAME SECONDS"));
#ifdef __EMSCRIPTEN__
        return fail(cmd + " runs headless only");
#else
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        // The check comes before the pause, so a node that is already active costs no frame. Each
        // further turn is 50 ms of real time but only one virtual frame.
        for (;;) {
            const Node* target = nullptr;
            if (!name.empty())
                for (const Node* root : app_.roots()) findTopmost(*root, name, target);
            if (target) break;
            if (std::chrono::steady_clock::now() >= end || app_.quitting()) {
                // Running out of time is the normal end of sleep but a failure for wait-for.
                if (name.empty()) break;
                return fail("wait-for: no active node " + name + " after " +
                            std::to_string(seconds) + " s");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            frames(1);
        }
#endif
    } else if (cmd == "type") {
        // The rest of the line as the keyboard's text, for the field that has the focus.
        std::string text;
        std::getline(in >> std::ws, text);
        if (text.empty()) return fail("type needs TEXT");
        app_.input().pushTyped(text);
        frames(1);
    } else if (cmd == "pause") {
        app_.pause();
    } else if (cmd == "resume") {
        app_.resume();
    } else if (cmd == "screenshot") {
        std::string name;
        if (!(in >> name)) return fail("screenshot needs NAME");
        // Any other extension is kept and extended: "board.jpg" becomes "board.jpg.png".
        if (std::filesystem::path(name).extension() != ".png") name += ".png";
        if (!app_.captureScreen(outDir_ / name)) return fail("screenshot " + name + " failed");
        out_ << "screenshot " << (outDir_ / name).string() << "\n";
    } else if (cmd == "dump") {
        std::string path;
        in >> path;
        if (path.empty()) {
            for (Node* root : app_.roots())
                for (int i = 0; i < root->childCount(); ++i) dumpNode(root->child(i));
        } else if (Node* n = app_.find(path)) {
            dumpNode(*n);
        } else {
            return fail("dump: no node " + path);
        }
    } else if (cmd == "expect-text") {
        std::string path, rest;
        in >> path;
        std::getline(in, rest);
        // Trimmed before unquoting, so quotes protect outer spaces in the expected text. With
        // nothing after the path, the label must be empty.
        std::string want = unquote(trim(rest));
        Node* n = app_.find(path);
        const Text* t = n ? n->getComponent<Text>() : nullptr;
        if (!t) return fail("expect-text: no label at " + path);
        if (t->text() != want)
            return fail("expect-text " + path + ": expected \"" + want + "\", found \"" +
                        t->text() + "\"");
    } else if (cmd == "expect-active") {
        std::string path, value;
        in >> path >> value;
        if (value != "true" && value != "false") return fail("expect-active needs PATH true|false");
        Node* n = app_.find(path);
        bool active = n && n->activeInHierarchy();
        // A missing node counts as inactive: it satisfies "false" and fails only "true".
        if (!n && value == "true") return fail("expect-active: no node " + path);
        if (n && active != (value == "true"))
            return fail("expect-active " + path + ": expected " + value + ", found " +
                        (active ? "true" : "false"));
    } else if (cmd == "quit") {
        quit_ = true;
        app_.quit();
    } else if (auto extra = commands_.find(cmd); extra != commands_.end()) {
        std::string args, error;
        std::getline(in >> std::ws, args);
        // Added commands are looked up last, so they cannot replace a built-in one. They get the
        // rest of the line and fill `error` for the message.
        if (!extra->second(args, error)) return fail(cmd + ": " + error);
    } else {
        return fail("unknown command \"" + cmd + "\"");
    }
    return true;
}

void ScriptRunner::addCommand(std::string name, Command command) {
    // Adding a name again replaces the earlier command.
    commands_[std::move(name)] = std::move(command);
}

}  // namespace platform

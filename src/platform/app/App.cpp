#include "platform/app/App.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/access/Access.h"
#include "platform/base/Log.h"
#include "platform/render/Fonts.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/TweenManager.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/threading.h>
#endif

namespace platform {

namespace {
App* g_app = nullptr;
std::atomic<bool> g_terminate{false};
using SignalHandler = void (*)(int);
SignalHandler g_previousTerm = SIG_DFL;

void onTerminate(int) {
    g_terminate.store(true);
}

// Largest frame the clocks accept beyond a planned sleep: a stall (debugger, slow disk) must not
// fast-forward the game.
constexpr double kMaxFrame = 0.1;
#ifdef __EMSCRIPTEN__
// Longest sleep of a shown page: a screen that forgot to say when it next changes is late by a
// second at most, never frozen until the next touch.
constexpr double kLongestSleep = 1.0;
#else
// Longest sleep of the loop: SIGTERM only sets a flag, which the next frame reads.
constexpr double kLongestSleep = 0.25;
#endif
}  // namespace

bool PaintsByDefault() {
    const char* value = std::getenv("CHESS_NO_PAINT");
    return value == nullptr || std::string(value) != "1";
}

App* App::current() {
    return g_app;
}

App& App::instance() {
    return *g_app;
}

App::App(AppConfig config)
    : config_(std::move(config)),
      device_(config_.randomSeed),
      tweens_(std::make_unique<TweenManager>()),
      persistent_(std::make_unique<Node>("Persistent")),
      scene_(std::make_unique<Node>("Scene")) {
    g_app = this;
    startCounter_ = SDL_GetPerformanceCounter();
    targetFrameRate_ = config_.targetFrameRate > 0 ? config_.targetFrameRate : 60;
    // Our own SIGTERM handling lets the quitting handlers run before the process ends.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#ifdef __EMSCRIPTEN__
    // Keys for the game only while its canvas has the focus: on the whole window SDL would take
    // them from the page's accessible layer (a button's Enter, the move box's letters).
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
#endif
    if (Device::prefersReducedMotion()) {
        // A quarter of every animation's time: pieces and windows arrive almost at once.
        tweens_->setDurationScale(0.25f);
        Log::info("App: reduced motion");
    }
    g_previousTerm = std::signal(SIGTERM, onTerminate);
    Uint32 systems = SDL_INIT_EVENTS | SDL_INIT_TIMER | (config_.headless ? 0 : SDL_INIT_VIDEO);
    if (SDL_Init(systems) != 0) Log::error(std::string("App: SDL_Init failed: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG);
    renderer_ = config_.headless ? Renderer::headless(config_.width, config_.height)
                                 : Renderer::windowed(config_.title, config_.width, config_.height,
                                                      config_.backend);
    if (renderer_) renderer_->setPainting(config_.paint);
    if (!config_.headless) {
        // Work posted from another thread wakes a sleeping loop (SDL_PushEvent is thread-safe).
        wakeEvent_ = SDL_RegisterEvents(1);
        if (wakeEvent_ != static_cast<Uint32>(-1))
            mainQueue_->setWake([type = wakeEvent_] {
                SDL_Event ev{};
                ev.type = type;
                SDL_PushEvent(&ev);
            });
    }
    fonts_ = std::make_unique<Fonts>();
    sound_ = std::make_unique<Sound>();
    if (renderer_) {
        renderer_->attachFonts(*fonts_);
        textures_ = std::make_unique<Textures>(renderer_->sdl());
        device_.setScreenSize(renderer_->size());
    }
    refreshRoots();
}

App::~App() {
    mainQueue_->setWake(nullptr);
    // Scene objects first, while the services they call on destruction still exist.
    scene_.reset();
    persistent_.reset();
    roots_.clear();
    sequencer_.stopAll();
    textures_.reset();
    sound_.reset();
    fonts_.reset();
    renderer_.reset();
    tweens_.reset();
    if (g_app == this) {
        g_app = nullptr;
        std::signal(SIGTERM, g_previousTerm == SIG_ERR ? SIG_DFL : g_previousTerm);
    }
}

void App::refreshRoots() {
    roots_ = {persistent_.get(), scene_.get()};
}

// --- scenes ---

void App::registerScene(std::string name, std::function<void(Node&)> build) {
    scenes_.emplace_back(std::move(name), std::move(build));
}

void App::loadScene(std::string_view name) {
    pendingScene_ = std::string(name);
}

void App::switchScene() {
    if (pendingScene_.empty()) return;
    std::string name = std::exchange(pendingScene_, {});
    auto it =
        std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.first == name; });
    if (it == scenes_.end()) {
        Log::error("App: no scene \"" + name + "\"");
        return;
    }
    scene_.reset();
    scene_ = std::make_unique<Node>("Scene");
    refreshRoots();
    sceneName_ = name;
    Log::info("App: scene \"" + name + "\" loaded");
    it->second(*scene_);
}

void App::keepAcrossScenes(Node& node) {
    node.setParent(*persistent_, true);
}

Node* App::find(std::string_view path) const {
    for (Node* root : roots_)
        if (Node* n = root->find(path); n && n != root) return n;
    return nullptr;
}

// --- loop ---

void App::step(float dt) {
    if (quit_ || !ok()) return;
    if (g_terminate.exchange(false)) {
        Log::info("App: SIGTERM, quitting");
        quit();
        return;
    }
    pumpEvents();
    if (quit_ || paused_) return;  // a paused application runs no frames
    time_.advance(dt);
    mainQueue_->run();
    sequencer_.beginFrame(time_.time(), time_.realtimeSinceStartup());
    tweens_->beginFrame(time_.frameCount());
    input_.dispatch(roots_);
    runBehaviours();
    sequencer_.step();
    tweens_->step(time_.deltaTime(), time_.unscaledDeltaTime());
    removeDestroyed();
    switchScene();
    renderer_->drawFrame(roots_);
    Access::instance().afterFrame(*this);
    if (time_.frameCount() == 1)
        Log::info(
            "App: first frame after " +
            std::to_string(static_cast<long>(double(SDL_GetPerformanceCounter() - startCounter_) *
                                             1000 / SDL_GetPerformanceFrequency())) +
            " ms");
}

void App::runFor(float seconds, float dt) {
    double left = seconds;
    while (left > 1e-7 && !quit_) {
        float d = static_cast<float>(std::min<double>(dt, left));
        step(d);
        left -= d;
    }
}

#ifdef __EMSCRIPTEN__

namespace {

// The page is closed or hidden now, not at the next frame (which a hidden page never gets): the
// game's pause, and with it its saving, runs inside the browser's event.
int pauseAtOnce(void* app, SDL_Event* ev) {
    if ((ev->type == SDL_WINDOWEVENT && ev->window.event == SDL_WINDOWEVENT_HIDDEN) ||
        ev->type == SDL_APP_TERMINATING)
        static_cast<App*>(app)->pause();
    return 0;
}

}  // namespace

// The page's back gesture (web/index.html) arrives as the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void chess_back() {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&ev);
}

void App::setFrameDriver(std::function<double()> driver) {
    frameDriver_ = std::move(driver);
}

// One animation frame of the browser. A frame that nothing needs is skipped: no event, no
// posted work and the next deadline still ahead. When nothing is due within a frame, the
// animation frames stop until an event, posted work or a timer at the deadline wakes them.
void App::browserFrame() {
    if (quit_) {
        emscripten_cancel_main_loop();
        return;
    }
    const double driverIn = frameDriver_ ? frameDriver_() : kIdle;
    double now = emscripten_get_now() / 1000;
    if (now >= dueAt_ || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || !mainQueue_->empty()) {
        const double planned = std::max(0.0, dueAt_ - lastFrame_);
        step(static_cast<float>(std::clamp(now - lastFrame_, 0.0, kMaxFrame + planned)));
        lastFrame_ = now;
        dueAt_ = paused_ ? kIdle : now + std::min(nextFrameIn(), kLongestSleep);
        // The page's cue, and the tests': the first frame is on the screen. The tab keeps the
        // game's name.
        if (!announced_)
            EM_ASM({
                performance.mark('chess:shown');
                dispatchEvent(new Event('chess:shown'));
                if (Module.chessShown) Module.chessShown();
            });
        announced_ = true;
        now = emscripten_get_now() / 1000;
    }
    const double sleep = std::min(dueAt_ - now, driverIn);
    if (sleep > 1.0 / targetFrameRate_ && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) &&
        mainQueue_->empty())
        sleepInBrowser(sleep);
}

void App::sleepInBrowser(double seconds) {
    asleep_ = true;
    emscripten_pause_main_loop();
    if (seconds < kIdle) wakeTimer_ = emscripten_set_timeout(wakeInBrowser, seconds * 1000, this);
}

void App::wakeInBrowser(void* app) {
    App& self = *static_cast<App*>(app);
    if (!self.asleep_) return;
    self.asleep_ = false;
    emscripten_clear_timeout(self.wakeTimer_);
    emscripten_resume_main_loop();
}

// Every event wakes the frames: the page's input on the browser's thread, work posted from a
// worker (its wake event) through the browser's thread.
int App::wakeOnEvent(void* app, SDL_Event*) {
    if (emscripten_is_main_runtime_thread())
        wakeInBrowser(app);
    else
        emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, wakeInBrowser, app);
    return 0;
}

int App::run() {
    if (!ok()) return 1;
    SDL_AddEventWatch(pauseAtOnce, this);
    SDL_AddEventWatch(wakeOnEvent, this);
    lastFrame_ = emscripten_get_now() / 1000;
    // Never returns: the browser calls the frame function once per animation frame.
    emscripten_set_main_loop_arg([](void* app) { static_cast<App*>(app)->browserFrame(); }, this, 0,
                                 true);
    return 0;
}

#else

int App::run() {
    if (!ok()) return 1;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double slept = 0;  // planned sleep before this frame, beyond the frame pacing
    while (!quit_) {
        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = double(now - last) / freq;
        last = now;
        step(static_cast<float>(std::min(elapsed, kMaxFrame + slept)));
        slept = 0;
        if (quit_) break;
        if (paused_) {
            sleepUntilDue(kLongestSleep);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        double frame = 1.0 / targetFrameRate_;
        double spent = double(SDL_GetPerformanceCounter() - now) / freq;
        if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000));
        double due = nextFrameIn() - std::max(spent, frame);
        if (due > 0) {
            slept = std::min(due, kLongestSleep);
            sleepUntilDue(slept);
        }
    }
    return 0;
}

#endif

void App::sleepUntilDue(double seconds) {
    // Rounded up: waking a little after a deadline finds it due.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000)));
}

double App::nextFrameIn() const {
    if (quit_ || !ok()) return kIdle;
    if (sawEvents_ || time_.frameCount() < 2 || !pendingScene_.empty() || destroyPending_ ||
        !mainQueue_->empty() || tweens_->activeCount() > 0)
        return 0;
    const float scale = time_.timeScale();
    double soonest = sequencer_.nextDueIn(scale);
    for (const Behaviour* b : behaviours_) {
        if (!b || !b->isActiveAndEnabled() || b->node().destroyed()) continue;
        if (!b->started()) return 0;
        double in = b->nextUpdateIn();
        if (in < kIdle && scale > 0) soonest = std::min(soonest, std::max(in, 0.0) / scale);
    }
    return soonest;
}

void App::runBehaviours() {
    float dt = time_.deltaTime();
    // By index: behaviours made during the loop join it (and start) in this same frame.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->isActiveAndEnabled() || b->node().destroyed()) continue;
        if (!b->started_) {
            b->started_ = true;
            b->onStart();
            if (behaviours_[i] != b || !b->isActiveAndEnabled()) continue;
        }
        b->onUpdate(dt);
    }
    if (behavioursDirty_) {
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr),
                          behaviours_.end());
        behavioursDirty_ = false;
    }
}

void App::removeDestroyed() {
    if (!destroyPending_) return;
    destroyPending_ = false;
    persistent_->removeDestroyedChildren();
    scene_->removeDestroyedChildren();
}

// --- events ---

void App::pumpEvents() {
    Vec2 out = renderer_->size();
    device_.setScreenSize(out);
    if (renderer_->headlessMode()) return;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(renderer_->window(), &ww, &wh);
    float sx = out.x / std::max(ww, 1), sy = out.y / std::max(wh, 1);
    // World space has y upward from the bottom of the output.
    auto world = [&](float x, float y) { return Vec2{x * sx, out.y - y * sy}; };
    bool fingers = SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_FALSE);
    sawEvents_ = false;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        sawEvents_ = true;
        switch (ev.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                pause();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                resume();
                break;
            case SDL_WINDOWEVENT:
                handleWindowEvent(ev.window);
                break;
            case SDL_RENDER_TARGETS_RESET:  // the kept frame is gone (some drivers)
                renderer_->invalidate();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (fingers || ev.button.which == SDL_TOUCH_MOUSEID ||
                    ev.button.button != SDL_BUTTON_LEFT)
                    break;
                input_.pushPointer(ev.type == SDL_MOUSEBUTTONDOWN ? Input::PointerPhase::Down
                                                                  : Input::PointerPhase::Up,
                                   world(ev.button.x, ev.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (fingers || ev.motion.which == SDL_TOUCH_MOUSEID) break;
                input_.pushPointer(Input::PointerPhase::Move, world(ev.motion.x, ev.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID && !fingers) break;
                // One pointer: the first finger down owns it until it lifts.
                if (ev.type == SDL_FINGERDOWN && activeFinger_ == kNoFinger)
                    activeFinger_ = ev.tfinger.fingerId;
                if (ev.tfinger.fingerId != activeFinger_) break;
                if (ev.type == SDL_FINGERUP) activeFinger_ = kNoFinger;
                auto phase = ev.type == SDL_FINGERDOWN ? Input::PointerPhase::Down
                             : ev.type == SDL_FINGERUP ? Input::PointerPhase::Up
                                                       : Input::PointerPhase::Move;
                input_.pushPointer(phase, world(ev.tfinger.x * ww, ev.tfinger.y * wh));
                break;
            }
            case SDL_TEXTINPUT:
                input_.pushTyped(ev.text.text);
                break;
            case SDL_KEYDOWN:
                input_.pushKeyHit({ev.key.keysym.sym, (ev.key.keysym.mod & KMOD_SHIFT) != 0,
                                   (ev.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0});
                if (ev.key.repeat || input_.textEditing || (input_.keysTaken && input_.keysTaken()))
                    break;
                if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK)
                    input_.pushKey(Key::Back);
                if (ev.key.keysym.sym == SDLK_o) input_.pushKey(Key::O);
                break;
            default:
                break;
        }
    }
}

void App::handleWindowEvent(const SDL_WindowEvent& ev) {
    switch (ev.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            pause();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            resume();
            renderer_->invalidate();
            break;
#ifdef __EMSCRIPTEN__
        case SDL_WINDOWEVENT_SHOWN:  // the page is visible again
            resume();
            renderer_->invalidate();
            break;
#else
        case SDL_WINDOWEVENT_SHOWN:
#endif
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            renderer_->invalidate();
            break;
        default:
            break;
    }
}

// --- lifecycle ---

void App::pause() {
    if (paused_ || quit_) return;
    paused_ = true;
    notify(Lifecycle::Paused);
}

void App::resume() {
    if (!paused_ || quit_) return;
    paused_ = false;
    notify(Lifecycle::Resumed);
}

void App::quit() {
    if (quit_) return;
    notify(Lifecycle::Quitting);
    quit_ = true;
}

int App::addLifecycleListener(std::function<void(Lifecycle)> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void App::removeLifecycleListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](auto& l) { return l.first == id; }),
                     listeners_.end());
}

void App::notify(Lifecycle what) {
    static const char* names[] = {"paused", "resumed", "quitting"};
    Log::info(std::string("App: ") + names[static_cast<int>(what)]);
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b) continue;
        if (what == Lifecycle::Paused) b->onAppPaused();
        if (what == Lifecycle::Resumed) b->onAppResumed();
        if (what == Lifecycle::Quitting) b->onAppQuitting();
    }
    auto listeners = listeners_;
    for (auto& [id, l] : listeners) l(what);
}

bool App::captureScreen(const std::filesystem::path& file) {
    return renderer_ && renderer_->capture(file);
}

// --- bookkeeping ---

void App::registerBehaviour(Behaviour* b) {
    behaviours_.push_back(b);
}

void App::unregisterBehaviour(Behaviour* b) {
    for (auto& slot : behaviours_)
        if (slot == b) {
            slot = nullptr;
            behavioursDirty_ = true;
        }
}

void App::scheduleDestroy() {
    destroyPending_ = true;
}

void App::nodeDestroying(Node& node) {
    if (tweens_) tweens_->kill(&node, false);
    sequencer_.stopOwnedBy(&node);
    input_.forget(&node);
}

}  // namespace platform

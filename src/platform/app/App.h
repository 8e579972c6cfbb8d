#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/MainThreadQueue.h"
#include "platform/app/Time.h"
#include "platform/audio/Sound.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Textures.h"
#include "platform/scene/Node.h"
#include "platform/sequence/Sequencer.h"

struct SDL_WindowEvent;
union SDL_Event;

namespace platform {

class Behaviour;
class TweenManager;
class Fonts;

// Whether the environment leaves painting on (CHESS_NO_PAINT unset or not "1").
bool PaintsByDefault();

struct AppConfig {
    std::string title = "Chess";
    int width = 720;  // window or surface pixels
    int height = 1280;
    // No window: software renderer on a surface, virtual time driven by step()/runFor().
    bool headless = true;
    Renderer::Backend backend = Renderer::Backend::Software;
    // Headless only: false lays frames out without drawing their pixels (Renderer::setPainting).
    // Off by default where CHESS_NO_PAINT=1, as the tests run; a test that reads pixels or saves
    // a picture sets it.
    bool paint = PaintsByDefault();
    int targetFrameRate = 60;
    std::uint32_t randomSeed = 12345;
};

// The engine: owns the scene, the frame loop and the services. One App exists at a time and is
// reachable as App::current() (components, tweens and sequences use it).
//
// Frame order (step): SDL events (windowed) -> input dispatch -> behaviours' onStart/onUpdate
// -> sequences -> tweens -> destroyed nodes removed -> scene switch -> draw (and present).
//
// Scenes: registerScene(name, build) then loadScene(name); the switch happens at the end of the
// frame: the old scene's nodes are destroyed, then build(sceneRoot()) runs. Nodes moved under
// persistentRoot() (keepAcrossScenes) survive switches. A scene's screens go under nodes that
// carry a Canvas.
class App {
public:
    explicit App(AppConfig config = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* current();
    static App& instance();  // current(), which must exist
    // false when the renderer could not be made (logged); the App is then unusable.
    bool ok() const { return renderer_ != nullptr; }
    const AppConfig& config() const { return config_; }

    // --- scenes ---
    void registerScene(std::string name, std::function<void(Node& root)> build);
    void loadScene(std::string_view name);
    const std::string& sceneName() const { return sceneName_; }
    Node& sceneRoot() { return *scene_; }
    Node& persistentRoot() { return *persistent_; }
    void keepAcrossScenes(Node& node);
    // Node by path from the roots' children, e.g. "Canvas/Board/e4" (persistent nodes too).
    Node* find(std::string_view path) const;
    // The roots drawn and touched: persistent, then scene.
    const std::vector<Node*>& roots() const { return roots_; }

    // --- loop ---
    // One frame lasting dt seconds (virtual time).
    void step(float dt = 1.0f / 60);
    // Frames of dt until `seconds` have passed (the last frame may be shorter).
    void runFor(float seconds, float dt = 1.0f / 60);
    // Real-time loop paced to the target frame rate until quit(); returns the exit code. When
    // nothing moves it sleeps until an event, posted work or nextFrameIn() wakes it. In a web
    // page it hands the loop to the browser's animation frames and does not return.
    int run();
#ifdef __EMSCRIPTEN__
    // Runs before each animation frame (the page's script runner); answers, as nextFrameIn()
    // does, how soon it needs the next one.
    void setFrameDriver(std::function<double()> driver);
#endif
    // Real seconds from this frame until the next one is needed though no event comes: 0 while
    // anything moves (tweens, sequences on frames or conditions, the frame after input, posted
    // work, a scene switch), the soonest timed wait or behaviour deadline, else kIdle.
    double nextFrameIn() const;
    int targetFrameRate() const {
        return targetFrameRate_;
    }
    void setTargetFrameRate(int fps) {
        targetFrameRate_ = fps > 0 ? fps : 60;
    }

    // --- lifecycle ---
    // Notifications to every behaviour (and listeners); pause/resume are idempotent.
    void pause();
    void resume();
    bool paused() const {
        return paused_;
    }
    // Runs the quitting handlers (once) and ends run(); step() does nothing afterwards.
    void quit();
    bool quitting() const {
        return quit_;
    }
    enum class Lifecycle { Paused, Resumed, Quitting };
    int addLifecycleListener(std::function<void(Lifecycle)> listener);
    void removeLifecycleListener(int id);

    // --- services ---
    Time& time() {
        return time_;
    }
    Input& input() {
        return input_;
    }
    Sequencer& sequences() {
        return sequencer_;
    }
    TweenManager& tweens() {
        return *tweens_;
    }
    Renderer& renderer() {
        return *renderer_;
    }
    Textures& textures() {
        return *textures_;
    }
    Fonts& fonts() {
        return *fonts_;
    }
    Sound& sound() {
        return *sound_;
    }
    Device& device() {
        return device_;
    }
    // Work other threads hand to the frame loop (run at the start of the next frame). Threads
    // keep a weak_ptr so that work posted after the App is gone is dropped.
    std::shared_ptr<MainThreadQueue> mainThreadQueue() {
        return mainQueue_;
    }
    void post(std::function<void()> work) {
        mainQueue_->post(std::move(work));
    }
    // Captures the last drawn frame to a PNG file.
    bool captureScreen(const std::filesystem::path& file);

    // Node / Behaviour bookkeeping (not for game code).
    void registerBehaviour(Behaviour* b);
    void unregisterBehaviour(Behaviour* b);
    void scheduleDestroy();
    void nodeDestroying(Node& node);

private:
    void pumpEvents();
    void handleWindowEvent(const SDL_WindowEvent& ev);
    void sleepUntilDue(double seconds);
#ifdef __EMSCRIPTEN__
    void browserFrame();
    void sleepInBrowser(double seconds);
    static int wakeOnEvent(void* app, SDL_Event* ev);
    static void wakeInBrowser(void* app);
    std::function<double()> frameDriver_;
    double lastFrame_ = 0;  // seconds of emscripten_get_now
    double dueAt_ = 0;
    long wakeTimer_ = 0;
    bool asleep_ = false;
    bool announced_ = false;
#endif
    void runBehaviours();
    void removeDestroyed();
    void switchScene();
    void notify(Lifecycle what);
    void refreshRoots();

    AppConfig config_;
    Time time_;
    Device device_;
    std::shared_ptr<MainThreadQueue> mainQueue_ = std::make_shared<MainThreadQueue>();
    Input input_;
    Sequencer sequencer_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Textures> textures_;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<Sound> sound_;
    std::unique_ptr<Node> persistent_;
    std::unique_ptr<Node> scene_;
    std::vector<Node*> roots_;
    std::vector<Behaviour*> behaviours_;
    std::vector<std::pair<int, std::function<void(Lifecycle)>>> listeners_;
    std::vector<std::pair<std::string, std::function<void(Node&)>>> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    static constexpr std::int64_t kNoFinger = -1;
    std::int64_t activeFinger_ = kNoFinger;
    std::uint64_t startCounter_ = 0;
    int nextListener_ = 1;
    int targetFrameRate_ = 60;
    bool paused_ = false;
    bool quit_ = false;
    bool destroyPending_ = false;
    bool behavioursDirty_ = false;
    bool sawEvents_ = false;
    std::uint32_t wakeEvent_ = 0;
};

}  // namespace platform

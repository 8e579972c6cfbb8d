#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

#include "platform/math/Geometry.h"

namespace platform {

class App;
class Node;

// The headless automation driver: runs a script of one command per line against an App. In a
// web page the script runs in real time in the page's frames (wait and frames count real frames).
//
//   wait SECONDS                 frames of 1/60 s for that long
//   frames N                     N frames
//   tap X Y                      press and release (one frame each)
//   tap NAME                     the same at the centre of the topmost active node of that
//                                name (or path ending, e.g. VsAiWindow/Obj/PlayBtn)
//   drag X1 Y1 X2 Y2 [SECONDS]   press, move over SECONDS (default 0.3, at most 60) one step
//                                per frame, release
//   key back|o                   the key goes down for one frame
//   key [shift+]NAME|CHAR        keyboard play: tab, enter, space, up, down, left, right,
//                                escape, backspace, or a character typed (e.g. key N)
//   type TEXT                    the rest of the line typed, for the text field with the focus
//   wait-for NAME SECONDS        frames until an active node NAME shows, in real time (a
//                                worker's result), failing after SECONDS (headless only)
//   sleep SECONDS                frames for SECONDS of real time (headless only)
//   pause | resume               application lifecycle
//   screenshot NAME              PNG NAME(.png) into the output folder
//   dump [PATH]                  one line per node (of the subtree at PATH):
//                                PATH active=0|1 rect=X,Y,W,H [text="..."]
//   expect-text PATH TEXT        the label at PATH shows TEXT (rest of the line; quotes optional)
//   expect-active PATH true|false
//   quit
// and the commands the program adds with addCommand.
// Blank lines and lines starting with '#' are skipped. Coordinates are design units with the
// origin at the top left and y downward, as a finger sees the screen (pixels divided by the
// first canvas' scale factor). A failing expectation, an unknown command or a malformed line
// stops the run with a message naming the line; run() then returns 1.
class ScriptRunner {
public:
    ScriptRunner(App& app, std::filesystem::path outDir, std::ostream& out, std::ostream& err);

    // A command of the program's own: gets the rest of the line; false, with the reason in
    // `error`, stops the script.
    using Command = std::function<bool(const std::string& args, std::string& error)>;
    void addCommand(std::string name, Command command);

    int runFile(const std::filesystem::path& script);
    int runText(std::string_view script);
    // One command; false stops the script.
    bool command(std::string_view line);
    bool quitRequested() const { return quit_; }

    // Script coordinates <-> world pixels.
    Vec2 toWorld(Vec2 script) const;
    Rect toScript(const Node& node) const;

private:
    bool fail(std::string_view message);
    void dumpNode(const Node& node);
    // Press at a, `steps` moves to b, release: a frame each.
    void drag(Vec2 a, Vec2 b, int steps);
    float designScale() const;

#ifdef __EMSCRIPTEN__
    // The next command when its time has come; seconds until the next is due.
    double advanceLive();
    std::string live_;
    size_t liveAt_ = 0;
    double liveWaitUntil_ = 0;
    int liveFrames_ = 0;
    // The next step of a drag under way, if one is; true when it took this frame.
    bool advanceDrag();
    struct LiveDrag {
        Vec2 from, to;
        int step = 0, steps = 0;
    } liveDrag_;
#endif
    App& app_;
    std::filesystem::path outDir_;
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Command> commands_;
    int line_ = 0;
    bool quit_ = false;
};

}  // namespace platform

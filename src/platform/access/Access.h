#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/access/AccessBoard.h"

namespace platform {

class App;
class Node;

// The screen described for assistive technology and for keyboard focus: the window's title,
// the buttons a tap can reach now (named by their texts, in reading order), the board when it
// is on screen, and the sentences to announce. A page's accessible layer and the desktop's
// focus ring read the same description.
//
// It is built again only after the scene changed (Node::sceneRevision) and settled (no tween
// left, or a while after the change), so an idle screen costs nothing.
class Access {
public:
    struct Control {
        std::string name;
        Node* node = nullptr;
        // One of a row of choices: the row's label ("Time per player") and whether it is the
        // chosen one (its marker shows).
        std::string group;
        enum class Chosen { NotAChoice, No, Yes } chosen = Chosen::NotAChoice;
    };

    static Access& instance();

    void setBoard(AccessBoard* board) {
        board_ = board;
        stale_ = true;
    }
    AccessBoard* board() const { return board_; }
    // Said once through the page's live region (and the desktop's log).
    void announce(std::string text);

    // Called by the frame loop after each frame.
    void afterFrame(App& app);
    // The next frame hands the whole description out again.
    void resend();
    // Builds the description now, whatever changed.
    void describe(App& app);

    // Bumped by each description: what follows the controls (the focus ring) moves with it.
    std::uint64_t descriptions() const { return descriptions_; }
    const std::string& heading() const { return heading_; }
    const std::vector<Control>& controls() const { return controls_; }
    bool boardShown() const { return boardShown_; }
    // The description as the page's script reads it (JSON), without the announcements.
    std::string json() const;
    // Announcements not yet handed out, oldest first; taking them empties the list.
    std::vector<std::string> takeAnnouncements();

    // Clicks the nth control of that name on the screen as it is now, as a tap would; false
    // when there is none.
    bool activate(App& app, std::string_view name, int nth = 0);
    // Names a control that shows no text (a close cross) by its node's name, in the player's
    // language; the game sets it.
    using IconNames = std::function<std::string(std::string_view nodeName)>;
    void setIconNames(IconNames names) { iconName_ = std::move(names); }
    // Each announcement as the frame hands it out (the desktop's keyboard shows it).
    std::function<void(const std::string& text)> onSay;

private:
    bool reachable(App& app, Node& node) const;
    void collect(App& app, Node& node);

    AccessBoard* board_ = nullptr;
    IconNames iconName_;
    std::string heading_;
    std::vector<Control> controls_;
    bool boardShown_ = false;
    std::string sent_;
    std::vector<std::string> pending_;
    std::uint64_t revision_ = ~std::uint64_t{0};
    double changedAt_ = 0;
    bool stale_ = true;
    std::uint64_t descriptions_ = 0;
};

}  // namespace platform

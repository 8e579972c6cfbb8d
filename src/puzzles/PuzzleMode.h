#pragma once

#include <vector>

#include "platform/render/Sprite.h"
#include "platform/sequence/Sequence.h"
#include "ui/Page.h"

namespace platform {
class Node;
class Image;
class Text;
class Button;
class ScrollView;
}  // namespace platform

class Flag;
class PlayWindow;

// The puzzle map: numbered level entries along a winding path in a vertical scroll view, the
// first "ReachedLevel" of them open, the highest open one marked by the flag. `btn` holds the
// level pictures.
class PuzzleMode : public Page {
public:
    struct Level {
        platform::Node* entry = nullptr;  // "MapLevel<L>"
        platform::Text* lvlTxt = nullptr;
        platform::Image* lvlImg = nullptr;
        platform::Button* lvlButton = nullptr;
        platform::Node* starContainer = nullptr;
        std::vector<platform::Image*> Star;
    };

    static PuzzleMode* Instance() { return instance; }

    std::vector<Level> level;
    platform::Sprite opnedLevel;
    platform::Sprite lockedLevel;  // the designed look of a closed level
    platform::Sprite starFilled;
    platform::Sprite starEmpty;
    int reachedLevel = 1;
    PlayWindow* playWindow = nullptr;
    platform::ScrollView* Mp = nullptr;
    Flag* flag = nullptr;

    PuzzleMode();
    ~PuzzleMode() override;

    void onEnable() override;
    void setMap();
    platform::Sequence setMapPos(platform::Node& Rt);
    void Btn(int numb);

private:
    void OpenEntry(int index);
    void LockEntry(int index);

    static inline PuzzleMode* instance = nullptr;
    platform::SequenceHandle mapPos_;
};

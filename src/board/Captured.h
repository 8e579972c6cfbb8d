#pragma once

namespace platform {
class CanvasGroup;
class Text;
class Image;
class Node;
}  // namespace platform

// One counter of the captured-piece bars.
struct Captured {
    platform::CanvasGroup* Obj = nullptr;
    platform::Text* numbTxt = nullptr;
    platform::Image* Img = nullptr;
    platform::Node* rect = nullptr;
};

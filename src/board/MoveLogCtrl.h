#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

namespace platform {
class Text;
class Image;
class Node;
}  // namespace platform

// One entry of the move log: number, moving piece, captured piece, move text.
class MoveLogCtrl : public platform::Behaviour {
public:
    platform::Text* index = nullptr;
    platform::Image* Piece1 = nullptr;
    platform::Image* Piece2 = nullptr;
    platform::Text* Log = nullptr;
    platform::Node* mTransform = nullptr;

    void ShowLog(const std::string& moveIndex, bool isWhite, char piece1, const std::string& log);
    void ShowLog(const std::string& moveIndex, bool color, char piece1, char piece2,
                 const std::string& log);
    // Redraws an icon for the current theme; used by the log's refresh after a theme change.
    static void SetIcon(platform::Image& icon, char piece, bool white);

    // Builds an entry (number, two icons, text) under the parent.
    static MoveLogCtrl& Create(platform::Node& parent);
};

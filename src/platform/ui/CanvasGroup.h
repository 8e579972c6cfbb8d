#pragma once

#include "platform/scene/Component.h"

namespace platform {

// A fadeable group: `alpha` multiplies the alpha of everything drawn in the subtree;
// `interactable` false makes the buttons in it ignore clicks; `blocksRaycasts` false makes the
// whole subtree invisible to the pointer (touches go through to what lies below).
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace platform

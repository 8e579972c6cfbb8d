#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/sequence/Sequence.h"

namespace platform {
class Node;
class Image;
class Text;
class CanvasGroup;
}  // namespace platform

// The splash scene: a spinner turns twice, the loading caption pulses and its dots run, then
// the screen fades to black and the main scene loads.
class SplashManager : public platform::Behaviour {
public:
    static constexpr const char* SceneName = "Splash";
    // The scene the splash hands over to.
    static constexpr const char* NextScene = "GameScene";
    static constexpr float FadeIn = 0.3f;
    static constexpr float SpinTime = 0.8f;
    static constexpr int SpinLoops = 2;
    static constexpr float DotTime = 0.15f;
    static constexpr float FadeOut = 0.5f;

    platform::Image* Fade = nullptr;
    platform::Node* loadingImg = nullptr;
    platform::CanvasGroup* loadingTxtErea = nullptr;
    platform::Text* loadingTxtPoints = nullptr;
    bool isComplete = false;

    // The splash scene's nodes.
    static void Build(platform::Node& root);

    void onStart() override;
    platform::Sequence setLoadingPoints();
};

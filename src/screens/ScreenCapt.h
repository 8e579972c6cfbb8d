#pragma once

#include <filesystem>

#include "platform/scene/Behaviour.h"

// Writes a screenshot into the user data folder when the key O goes down.
class ScreenCapt : public platform::Behaviour {
public:
    // The file written last (empty before the first).
    std::filesystem::path LastFile;

    void onUpdate(float dt) override;
    void Capture();
};

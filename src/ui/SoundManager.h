#pragma once

#include <array>
#include <functional>
#include <string>

// Plays the game's sound effects by number:
//   0 button, 1 draw, 2 defeat, 3 victory, 4 move, 5 capture, 6 refused move, 7 promotion,
//   8 undo, 9 unused, 10 game-page button.
class SoundManager {
public:
    static constexpr int SfxCount = 11;
    static constexpr float Volume = 0.4f;

    static SoundManager& Instance();

    // Clip names by sound number.
    std::array<std::string, SfxCount> Sfx;
    // How often each number was asked for while sound was on (for tests and diagnostics).
    std::array<int, SfxCount> PlayCount{};

    // Nothing with sound off or for a number outside 0..10 (logged).
    void playSfx(int numb);
    // Where the sound switch is read at each sound; without one, sound is on.
    void SetSoundSwitch(std::function<bool()> soundOn) { soundOn_ = std::move(soundOn); }
    int TotalPlays() const;

private:
    SoundManager();

    std::function<bool()> soundOn_;
};

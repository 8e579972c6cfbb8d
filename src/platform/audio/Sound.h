#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

// Sound effects through SDL2_mixer. Each play() takes a free channel of its own, so effects
// overlap. Without an audio device the first failure is logged once and every call is silent.
class Sound {
public:
    Sound();
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    bool available() const { return open_; }
    // Loads every .wav/.ogg under the folder (relative folders are under the resources root)
    // by file name without extension; returns how many loaded.
    int loadFolder(const std::filesystem::path& folder);
    bool load(const std::string& name, const std::filesystem::path& file);
    bool has(std::string_view name) const;
    // Plays the clip at a volume 0..1; unknown names log a warning.
    void play(std::string_view name, float volume = 1);
    int playCount() const { return plays_; }

private:
    struct Clip;
    bool open_ = false;
    int plays_ = 0;
    std::unordered_map<std::string, std::unique_ptr<Clip>> clips_;
};

}  // namespace platform

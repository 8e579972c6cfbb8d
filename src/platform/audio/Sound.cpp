/*
 * Loads short sound effects and plays them over each other through SDL_mixer. The constructor sets
 * open_ only when both the audio subsystem and the mixer start, and loading and playing return
 * early without it. Loaded chunks are kept by name in clips_, where play() looks them up.
 */
#include "platform/audio/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/ResourceCheck.h"
#include "platform/base/ResourceRoot.h"

namespace platform {

namespace {
constexpr int kChannels = 16;
}

struct Sound::Clip {
    Mix_Chunk* chunk = nullptr;
    ~Clip() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

Sound::Sound() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warning(std::string("Sound: no audio device, playing silently (") + SDL_GetError() +
                     ")");
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

Sound::~Sound() {
    // Frees the chunks while the mixer is still open, as Mix_FreeChunk must come before
    // Mix_CloseAudio.
    clips_.clear();
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Sound::load(const std::string& name, const std::filesystem::path& file) {
    if (!open_) return false;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        Log::warning("Sound: cannot read " + file.string() + ": " + Mix_GetError());
        return false;
    }
    auto clip = std::make_unique<Clip>();
    clip->chunk = chunk;
    // Loading a name again replaces its clip and frees the old chunk.
    clips_[name] = std::move(clip);
    return true;
}

int Sound::loadFolder(const std::filesystem::path& folder) {
    if (!open_) return 0;
    std::filesystem::path dir = folder.is_absolute() ? folder : resourceRoot() / folder;
    std::error_code ec;
    int loaded = 0;
    for (auto it = std::filesystem::directory_iterator(dir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        auto ext = it->path().extension();
        // The extension match is case-sensitive. With a.wav and a.ogg both present, the one listed
        // later keeps the name "a", though both are counted.
        if (it->is_regular_file() && (ext == ".wav" || ext == ".ogg"))
            loaded += load(it->path().stem().string(), it->path()) ? 1 : 0;
    }
    if (ec && checkResourceRoot()) Log::warning("Sound: cannot list " + dir.string());
    return loaded;
}

bool Sound::has(std::string_view name) const {
    return clips_.count(std::string(name)) > 0;
}

void Sound::play(std::string_view name, float volume) {
    // Counts requests, so silent runs and unknown names count too.
    ++plays_;
    if (!open_) return;
    auto it = clips_.find(std::string(name));
    if (it == clips_.end()) {
        Log::warning("Sound: no clip \"" + std::string(name) + "\"");
        return;
    }
    int channel = Mix_PlayChannel(-1, it->second->chunk, 0);
    // Mix_AllocateChannels(-1) only reports the present number, so 16 busy channels grow to 32.
    if (channel < 0) {
        // Every channel busy: make room rather than drop the newest effect.
        Mix_AllocateChannels(Mix_AllocateChannels(-1) + kChannels);
        channel = Mix_PlayChannel(-1, it->second->chunk, 0);
    }
    // Set on every play, since a channel keeps the volume of its last effect; 0.5 gives 64 of 128.
    if (channel >= 0)
        Mix_Volume(channel,
                   static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace platform

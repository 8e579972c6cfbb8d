/*
 * Maps a sound number to a clip name and plays that clip through the current app, counting the
 * requests on the way.
 */
#include "ui/SoundManager.h"

#include <numeric>

#include "Util/UtilTool.h"
#include "platform/app/App.h"
#include "platform/base/Log.h"

SoundManager& SoundManager::Instance() {
    static SoundManager instance;
    return instance;
}

SoundManager::SoundManager()
    : Sfx{"ButtonClick", "Draw",      "Defeat", "Victory", "Move",      "Capture",
          "MoveRefused", "Promotion", "Undo",   "Chime",   "PageButton"} {}

void SoundManager::playSfx(int numb) {
    if (soundOn_ && !soundOn_()) return;
    if (numb < 0 || numb >= SfxCount) {
        platform::Log::warning("playSfx: no sound number " + std::to_string(numb));
        return;
    }
    // Counted before the app and the clip are checked, so the count also grows when nothing can be
    // heard.
    ++PlayCount[numb];
    platform::App* app = platform::App::current();
    const std::string clip = UtilTool::GetAudioClip(Sfx[numb]);
    if (!app || clip.empty()) return;
    // The folder is loaded on demand, when the wanted clip is not there yet.
    if (!app->sound().has(clip)) app->sound().loadFolder("Sounds");
    app->sound().play(clip, Volume);
}

int SoundManager::TotalPlays() const {
    return std::accumulate(PlayCount.begin(), PlayCount.end(), 0);
}

// The launch steps: stored settings and the review prompt.
#include "platform/base/PreferenceStore.h"
#include "platform/base/SavePackage.h"
#include "screens/OnlineCheck.h"
#include "screens/UIManager.h"
#include "services/RatingWindow.h"
#include "state/Config.h"
#include "state/GameData.h"
#include "state/Settings.h"
#include "ui/PanelUIMng.h"

using platform::PreferenceStore;
using platform::SavePackage;

void UIManager::loadgameSettings() {
    PreferenceStore& prefs = PreferenceStore::instance();
    SavePackage& save = SavePackage::instance();
    if (prefs.getInt("FirstTime", 0) == 0) {
        Settings::StoreFirstLaunch();
        prefs.setInt("FirstTime", 1);
        prefs.save();
        save.save("GameType", GameType::SimpleMode);
        save.save("GameIsRated", false);
        return;
    }
    // The first launch wrote them all; a lost one falls back to its first-launch value.
    Settings::Load();
    gameType = save.load("GameType", GameType::SimpleMode);
    if (!save.exists("GameIsRated")) save.save("GameIsRated", false);
    GameIsRated = save.load("GameIsRated", false);
}

void UIManager::checkForRating() {
    PreferenceStore& prefs = PreferenceStore::instance();
    gameLaunchCount = prefs.getInt("gameLaunchCount", 0) + 1;
    prefs.setInt("gameLaunchCount", gameLaunchCount);
    prefs.save();
    if (GameIsRated || gameLaunchCount < RatingLaunches) return;
    OnlineCheck::Query(OnlineCheckTimeout, [](bool online) {
        // The scene may have gone while the check ran.
        UIManager* ui = Instance();
        if (online && ui && !ui->GameIsRated) {
            if (PanelUIMng* panels = PanelUIMng::Instance()) panels->Open<RatingWindow>();
        }
    });
}

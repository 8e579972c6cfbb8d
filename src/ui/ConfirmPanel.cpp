#include "ui/ConfirmPanel.h"

#include "platform/base/PreferenceStore.h"
#include "state/PlayerData.h"
#include "ui/SoundManager.h"

void ConfirmPanel::ClickReset() {
    SoundManager::Instance().playSfx(0);
    PlayerData& record = PlayerData::Instance();
    record.ResetData();
    // Written at once: a reset must not come back after a crash.
    record.Save();
    platform::PreferenceStore::instance().save();
    Hide();
}

void ConfirmPanel::ClickCancel() {
    SoundManager::Instance().playSfx(0);
    Hide();
}

/*
 * Answers the reset question: confirming resets the player data, then hides; cancelling just
 * hides.
 */
#include "screens/ConfirmPanel.h"

#include "screens/SoundManager.h"
#include "state/PlayerData.h"

void ConfirmPanel::ClickReset() {
    SoundManager::Instance().playSfx(0);
    PlayerData::Instance().ResetData();
    Hide();
}

void ConfirmPanel::ClickCancel() {
    SoundManager::Instance().playSfx(0);
    Hide();
}

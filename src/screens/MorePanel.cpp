#include "screens/MorePanel.h"

#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "state/GameData.h"

void MorePanel::Show() {
    BasePanel::Show();
    const GameState state = GameData::Instance().GameState;
    if (resignBtn) resignBtn->setActive(state == GameState::Playing);
    if (resultBtn) resultBtn->setActive(state == GameState::GameEnd);
    if (!rectTransform) return;
    platform::tween::kill(*rectTransform);
    rectTransform->anchoredPosition = {0, HiddenY};
    platform::tween::anchorPosY(*rectTransform, ShownY, 0.5f);
}

void MorePanel::Hide() {
    if (!rectTransform) {
        BasePanel::Hide();
        return;
    }
    platform::tween::kill(*rectTransform);
    platform::tween::anchorPosY(*rectTransform, HiddenY, 0.5f).onComplete([this] {
        BasePanel::Hide();
    });
}

void MorePanel::ClickClose() {
    Hide();
}

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "board/GameResult.h"
#include "ui/BasePanel.h"

namespace platform {
class Image;
class Text;
class Button;
class Node;
}  // namespace platform

class GameOverWindow;

// The game-end panel: the result's title, line, icon and sound, and the next step.
class WinPanel : public BasePanel {
public:
    std::array<platform::Image*, 4> WinIcon{};  // victory, draw, defeat, time out
    platform::Text* Title = nullptr;
    platform::Text* Info = nullptr;
    GameOverWindow* gameOverWindow = nullptr;
    platform::Button* footerBtn = nullptr;
    platform::Text* footerBtnTxt = nullptr;
    platform::Node* retryBtn = nullptr;    // offered in puzzles only
    platform::Node* rematchBtn = nullptr;  // offered in games only
    // On the board once the panel is closed, until the next game: the result and the score.
    platform::Text* resultRibbon = nullptr;

    // Builds the (inactive) panel and its window under the overlay.
    static WinPanel& Build(platform::Node& overlay);

    void Show(const GameResult& result);
    // Out of the way of the final position, which stays on the board; no new game is offered.
    void Dismiss();
    void Init(GameEndInfo info);
    void Init(Resignation resignation);
    void InitWinIcon(int index);
    void PlayGameEndSound(int index);
    std::string GetText(std::string_view file, std::string_view key, std::string_view fallback);
    void ClickOK();
    void ClickRetry();
    void ReloadGame();
    void ClickMainMenu();
    void ClickNewGame();
    // The same mode, level and clock; against the computer the colours change sides.
    void ClickRematch();
    void HideRibbon();
    static std::string InfoName(GameEndInfo info);

protected:
    void Show() override;
    void Hide() override;

private:
    void SetTexts(int icon, std::string_view titleKey, std::string_view titleFallback,
                  std::string_view infoKey, std::string_view infoFallback);
    void InitChallenge(GameEndInfo info);
    void InitFooter(bool solved);
    void ClickNext();
};

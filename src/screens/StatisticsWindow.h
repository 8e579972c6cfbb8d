#pragma once

#include "ui/Popup.h"

class Setting_StatisticPanel;

// The window around the statistics: the figures (Setting_StatisticPanel), the reset and close
// buttons. Its backdrop stays as it is; only the content fades and moves.
class StatisticsWindow : public Popup {
public:
    static const WindowTiming Timing;
    static StatisticsWindow* Instance() { return instance; }
    static StatisticsWindow& Build(platform::Node& overlay);

    Setting_StatisticPanel* panel = nullptr;

    void Show() override { show(); }
    void Hide() override { hide(); }
    void show();
    void hide();
    // The button sound and the press of button numb, nothing else.
    void BtnCklick(int numb);

    StatisticsWindow();
    ~StatisticsWindow() override;

private:
    static inline StatisticsWindow* instance = nullptr;
};

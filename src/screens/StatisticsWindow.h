#pragma once

#include "ui/Popup.h"

class Setting_StatisticPanel;

// The window around the statistics: the figures (Setting_StatisticPanel), the reset and close
// buttons. Its backdrop stays as it is; only the content fades and moves.
class StatisticsWindow : public Popup {
public:
    static StatisticsWindow& Build(platform::Node& overlay);

    Setting_StatisticPanel* panel = nullptr;

    // The button sound and the press of button numb, nothing else.
    void BtnCklick(int numb);

protected:
    // The figures are read again at every opening.
    void Show() override;
};

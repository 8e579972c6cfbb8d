#pragma once

#include <functional>

// The player's settings behind the screens that change them: each setter keeps the value in the
// game's record, tells the listener and stores the value in the save package, so a change
// survives a restart whichever screen made it.
class Settings {
public:
    // The board's pictures follow the theme; wired by the scene.
    static void SetThemeListener(std::function<void()> changed);

    // 1 to Config::ThemeCount; others are refused with a log line.
    static void SetTheme(int theme);
    static void SetSound(bool on);
    static void SetMoveTips(bool on);
};

#pragma once

#include <functional>

// The player's settings behind the screens that change them: each setter keeps the value in the
// game's record, tells the listener and stores the value in the save package, so a change
// survives a restart whichever screen made it. At start-up the stored values come in through
// here too, without telling anyone: the board they would redraw is not built yet.
class Settings {
public:
    struct Values {
        int theme = 4;
        bool sound = true;
        bool moveTips = true;
    };

    // The first launch's settings into the save package, its theme and move tips into the record.
    static void StoreFirstLaunch();
    // The stored settings into the record; one missing or unreadable takes its fallback.
    static void Load(const Values& fallback);
    static void Load();

    // The board's pictures follow the theme; wired by the scene.
    static void SetThemeListener(std::function<void()> changed);

    // 1 to Config::ThemeCount; others are refused with a log line.
    static void SetTheme(int theme);
    static void SetSound(bool on);
    static void SetMoveTips(bool on);
};

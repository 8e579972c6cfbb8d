/*
 * Finds a theme by its name's position in Names.
 */
#include "training/TrainingTheme.h"

std::optional<TrainingTheme> TrainingThemes::Parse(std::string_view name) {
    for (int i = 0; i < Count; ++i)
        if (Names[i] == name) return static_cast<TrainingTheme>(i);
    return std::nullopt;
}

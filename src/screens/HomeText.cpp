/*
 * Looks up captions in one localization file through the language service, each with a fallback
 * given by the caller, and builds the two lists of clock options from that same lookup.
 */
#include "screens/HomeText.h"

#include "Language/LanguageService.h"

std::string HomeText::Get(std::string_view key, std::string_view fallback,
                          const std::vector<std::string>& args) {
    return LanguageService::Instance().GetFromFile(File, key, fallback, args);
}

std::array<std::string, 5> HomeText::TimerChoices() {
    // The number goes in as text for {0}: 5 gives "5 min" with the fallback pattern.
    auto minutes = [](int n) { return Get("Choice.Minutes", "{0} min", {std::to_string(n)}); };
    return {Get("Choice.Off", "Off"), minutes(5), minutes(15), minutes(30), minutes(60)};
}

std::array<std::string, 5> HomeText::AddTimeChoices() {
    auto seconds = [](int n) { return Get("Choice.Seconds", "+{0}s", {std::to_string(n)}); };
    return {Get("Choice.Off", "Off"), seconds(5), seconds(15), seconds(30), seconds(60)};
}

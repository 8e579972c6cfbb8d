/*
 * Looks captions up through LanguageService with the table fixed, so callers pass only key and
 * fallback.
 */
#include "ui/SettingsText.h"

#include "Language/LanguageService.h"

std::string SettingsText::Get(std::string_view key, std::string_view fallback,
                              const std::vector<std::string>& args) {
    return LanguageService::Instance().GetFromFile(File, key, fallback, args);
}

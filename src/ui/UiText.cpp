#include "ui/UiText.h"

#include "Language/LanguageService.h"

std::string UiText::Get(std::string_view key, std::string_view fallback,
                        const std::vector<std::string>& args) {
    return LanguageService::Instance().GetFromFile(File, key, fallback, args);
}

std::string UiText::Caption(std::string_view key, std::string_view fallback) {
    return LanguageService::Instance().GetFromFile(CaptionFile, key, fallback);
}

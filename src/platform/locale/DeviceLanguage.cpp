#include "platform/locale/DeviceLanguage.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/locale/LanguageNames.h"

namespace platform {

namespace {

// What the system locale is read from, for a log line that says what was found.
std::string localeVariables() {
    std::string seen;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        seen += seen.empty() ? "" : ", ";
        seen += std::string(name) + (value && *value ? "=" + std::string(value) : " unset");
    }
    return seen;
}

std::string unknownLanguage() {
    Log::info("No device language found (" + localeVariables() + "); using the default");
    return "Unknown";
}

}  // namespace

std::string deviceLanguageName() {
    if (const char* chosen = std::getenv("CHESS_LANGUAGE"); chosen && *chosen) {
        if (isLanguageName(chosen)) return chosen;
        return languageNameForLocale(chosen);
    }
    // An error SDL kept from an earlier call would be reported as this one's.
    SDL_ClearError();
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return unknownLanguage();
    const bool found = locales[0].language != nullptr;
    std::string name = found ? languageNameForLocale(locales[0].language,
                                                     locales[0].country ? locales[0].country : "")
                             : std::string();
    SDL_free(locales);
    return found ? name : unknownLanguage();
}

std::string deviceLanguageCode() {
    std::string code = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
    }
    return code;
}

}  // namespace platform

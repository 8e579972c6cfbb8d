#include "platform/locale/DeviceLanguage.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/locale/LanguageNames.h"

namespace platform {

std::string deviceLanguageName() {
    if (const char* chosen = std::getenv("CHESS_LANGUAGE"); chosen && *chosen) {
        if (isLanguageName(chosen)) return chosen;
        return languageNameForLocale(chosen);
    }
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) {
        Log::warning(std::string("The device language is unknown: ") + SDL_GetError());
        return "Unknown";
    }
    std::string name = locales[0].language
                           ? languageNameForLocale(locales[0].language,
                                                   locales[0].country ? locales[0].country : "")
                           : "Unknown";
    SDL_free(locales);
    return name;
}

}  // namespace platform

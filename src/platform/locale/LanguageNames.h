#pragma once

#include <string>
#include <string_view>

namespace platform {

// The English one-word name the game uses for a locale: "French" for "fr_CA.UTF-8", "Chinese"
// for Simplified and "Traditional" for Traditional Chinese, "SerboCroatian" for Serbian,
// Croatian and Bosnian, "Unknown" for a language the game has no name for.
std::string languageNameForLocale(std::string_view locale);
// The same from a language code with a separate country code (either may be empty).
std::string languageNameForLocale(std::string_view language, std::string_view country);
// One of the names above, spelt exactly.
bool isLanguageName(std::string_view name);

}  // namespace platform

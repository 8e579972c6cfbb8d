/*
 * Turns a locale string into an English language name in two steps: the text is split into
 * lowercase language, script and country, and these parts are then matched against a fixed table.
 * Chinese takes a path of its own, because there the script or the country decides the name. The
 * functions share no changing state, and a code the table lacks gives "Unknown" rather than an
 * error.
 */
#include "platform/locale/LanguageNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace platform {
namespace {

using Code = std::pair<std::string_view, std::string_view>;

// ISO 639 codes (with the older aliases some systems still report) to names.
constexpr std::array<Code, 47> kLanguages = {{
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
    {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
    {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},
    {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},
    {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},
    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},
    {"no", "Norwegian"},     {"nb", "Norwegian"},     {"nn", "Norwegian"},
    {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
    {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},
    {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},    {"zh", "Chinese"},
}};

// Codes are compared in lowercase, so "FR" and "fr" match. The cast to unsigned char matters
// because std::tolower is undefined for negative char values.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct LocaleParts {
    std::string language, script, country;
};

// "zh-Hant-TW", "pt_BR.UTF-8", "sr@latin", "en": language, then an optional four-letter script
// and an optional region; the encoding and modifier are dropped.
LocaleParts splitLocale(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    LocaleParts parts;
    bool first = true;
    while (!locale.empty() || first) {
        size_t end = locale.find_first_of("-_");
        std::string part = lower(locale.substr(0, end));
        if (first) {
            parts.language = part;
        } else if (part.size() == 4 && parts.script.empty() && parts.country.empty()) {
            // Four letters count as a script only while no country is set. In "de-CH-1996" the
            // last part comes after the country, so neither branch takes it and it is dropped.
            parts.script = part;
        } else if (parts.country.empty()) {
            parts.country = part;
        }
        first = false;
        if (end == std::string_view::npos) break;
        locale.remove_prefix(end + 1);
    }
    return parts;
}

std::string nameFor(const LocaleParts& parts) {
    if (parts.language == "zh") {
        // An explicit script outweighs the country: "zh-Hans-TW" gives "Chinese", while "zh_TW",
        // which has no script, gives "Traditional".
        bool traditional =
            parts.script == "hant" ||
            (parts.script.empty() &&
             (parts.country == "tw" || parts.country == "hk" || parts.country == "mo"));
        return traditional ? "Traditional" : "Chinese";
    }
    auto it = std::find_if(kLanguages.begin(), kLanguages.end(),
                           [&](const Code& code) { return code.first == parts.language; });
    return it == kLanguages.end() ? "Unknown" : std::string(it->second);
}

}  // namespace

std::string languageNameForLocale(std::string_view locale) {
    return nameFor(splitLocale(locale));
}

std::string languageNameForLocale(std::string_view language, std::string_view country) {
    LocaleParts parts = splitLocale(language);
    // A country inside the language text wins over the separate one. The separate one is
    // lowercased to match the codes nameFor compares with, so "zh" and "TW" give "Traditional".
    if (parts.country.empty()) parts.country = lower(country);
    return nameFor(parts);
}

bool isLanguageName(std::string_view name) {
    // nameFor returns these two names without taking them from the table, so the search below
    // would miss them.
    if (name == "Traditional" || name == "Unknown") return true;
    return std::any_of(kLanguages.begin(), kLanguages.end(),
                       [&](const Code& code) { return code.second == name; });
}

}  // namespace platform

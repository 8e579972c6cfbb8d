#pragma once

#include <string>

namespace platform {

// The name (see LanguageNames.h) of the first language the device prefers. $CHESS_LANGUAGE, when
// set, takes its place: either a name ("French") or a locale ("fr_FR", "zh-Hant").
std::string deviceLanguageName();
// The device's first preferred language code as the system gives it ("en", "fr"); "en" when
// there is none.
std::string deviceLanguageCode();

}  // namespace platform

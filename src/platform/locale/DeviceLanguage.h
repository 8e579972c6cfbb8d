#pragma once

#include <string>

namespace platform {

// The name (see LanguageNames.h) of the first language the device prefers. $CHESS_LANGUAGE, when
// set, takes its place: either a name ("French") or a locale ("fr_FR", "zh-Hant").
std::string deviceLanguageName();

}  // namespace platform

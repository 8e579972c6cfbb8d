/*
 * Caches the device's language name; while it is empty, each call asks again.
 */
#include "Language/CurrentLanguage.h"

#include "platform/locale/DeviceLanguage.h"

const std::string& CurrentLanguage::Language() {
    if (language.empty()) language = platform::deviceLanguageName();
    return language;
}

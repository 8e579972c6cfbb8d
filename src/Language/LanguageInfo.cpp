/*
 * Defines the shared English constant, the starting choice when languages are loaded.
 */
#include "Language/LanguageInfo.h"

const LanguageInfo LanguageInfo::English{"English"};

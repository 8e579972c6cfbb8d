#pragma once

#include <string>

// The device's language, read once per run.
class CurrentLanguage {
public:
    // Empty until the first read of Language(); tests clear it to read the device again.
    static inline std::string language;

    static const std::string& Language();
};

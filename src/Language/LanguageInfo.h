#pragma once

#include <string>

// One language by its one-word English name ("English", "French", "Traditional").
class LanguageInfo {
public:
    static const LanguageInfo English;

    std::string Name;

    LanguageInfo() = default;
    explicit LanguageInfo(std::string name) : Name(std::move(name)) {}

    bool operator==(const LanguageInfo& other) const { return Name == other.Name; }
};

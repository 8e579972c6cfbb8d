#pragma once

#include <functional>
#include <string>

// What localization needs of a text label on a screen: read and replace its text. The screens
// bind it to their label component.
struct TextBinding {
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;

    explicit operator bool() const { return get && set; }
};

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Language/TextBinding.h"

// Shows a screen's button captions in capitals; runs when the screen starts, after the captions
// have been translated.
class ChangeUpper {
public:
    std::vector<TextBinding> BtnName;

    void Start();
};

// Capitals of Latin, Greek and Cyrillic letters (the scripts of the packaged languages); other
// characters, and text that is not UTF-8, stay as they are.
std::string ToUpperText(std::string_view text);

#pragma once

#include <string>
#include <vector>

#include "Language/TextBinding.h"

// Fills one label from a key of a translation file each time the label is shown, until a
// caller sets the text itself; from then on the label keeps what the caller set.
class LanguageText {
public:
    std::string File;
    std::string Key;
    bool issetText = false;
    std::vector<std::string> param;  // the arguments of the last SetText

    // Binds the label, unless one is bound already.
    void Init(TextBinding label);
    const TextBinding& Text() const { return lb; }

    // Remembers file, key and arguments, shows the text (the label's current text as fallback)
    // and returns it.
    std::string SetText(std::string file, std::string key, std::vector<std::string> args = {});
    // Called when the label is enabled.
    void OnEnable();

private:
    std::string currentText() const { return lb ? lb.get() : std::string(); }

    TextBinding lb;
};

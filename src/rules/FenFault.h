#pragma once

#include <string>
#include <string_view>
#include <vector>

// What is wrong with a FEN text: a key a screen says in the player's language (its text takes the
// values as {0}, {1}), and the same in English for the log and the UCI engine.
struct FenFault {
    std::string key;
    std::vector<std::string> args;

    std::string Text() const;
    // Every key a fault can have.
    static std::vector<std::string_view> Keys();
};

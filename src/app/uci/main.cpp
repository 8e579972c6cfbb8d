#include <iostream>
#include <string>

#include "app/uci/UciEngine.h"
#include "platform/base/PreferenceStore.h"

int main() {
    // The engine must never read or change the player's stored games and settings.
    platform::PreferenceStore::useMemoryOnly();
    UciEngine engine(std::cout);
    for (std::string line; std::getline(std::cin, line);) {
        if (!engine.HandleLine(line)) break;
    }
    return 0;
}

#include "board/BoardUIMng.h"
#include "platform/base/Log.h"

// Placeholders until saving and resuming land.
void BoardUIMng::StartDataSave() {
    platform::Log::info("BoardUIMng: StartDataSave (saving not built yet)");
}

void BoardUIMng::LoadGame() {
    platform::Log::info("BoardUIMng: LoadGame (resuming not built yet)");
}

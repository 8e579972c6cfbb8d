// A puzzle level file, one FEN each, read as the game reads it: from the resources folder, then
// checked by the rules before a game starts from it.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzInput.h"
#include "platform/base/ResourceLoader.h"
#include "rules/ChessMng.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("fuzz_level_file_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "PuzzleLevels");
    std::ofstream(root / "PuzzleLevels" / "0.txt", std::ios::binary) << fuzz::Text(data, size);
    const std::optional<std::string> fen =
        platform::ResourceLoader(root).loadText("PuzzleLevels/0");
    fuzz::Check(fen.has_value(), "a level file that is there does not load");
    static ChessMng chess;
    std::string fault;
    const bool accepted = chess.Accepts(*fen, fault);
    fuzz::Check(accepted == chess.GameStart(*fen), "Accepts and GameStart disagree", *fen);
    if (accepted) chess.GetMove(true, -1);
    return 0;
}

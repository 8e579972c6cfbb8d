// chess-uci's command handling, one whole session per input. Searches and counts are capped so
// that one input stays fast: depths and perft to 3, clocks to a fraction of a second, and a
// plain "go" searches to depth 2. Infinite searches run until the next command stops them.
#include <charconv>
#include <sstream>
#include <vector>

#include "FuzzInput.h"
#include "ai/ChessAIMng.h"
#include "app/uci/UciEngine.h"
#include "platform/base/PreferenceStore.h"
#include "rules/ChessMng.h"

namespace {

// The number after a key, lowered to the cap; other text is left for the engine to refuse.
void Cap(std::string& value, int64_t cap) {
    int64_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error == std::errc::result_out_of_range || (error == std::errc{} && number > cap))
        value = std::to_string(cap);
}

std::string Capped(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    if (tokens.empty() || tokens[0] != "go") return line;
    bool bounded = false;
    for (size_t i = 1; i + 1 < tokens.size(); ++i) {
        const std::string& key = tokens[i];
        if (key == "depth" || key == "perft") Cap(tokens[i + 1], 3);
        if (key == "wtime" || key == "btime" || key == "winc" || key == "binc")
            Cap(tokens[i + 1], 100);
    }
    for (const std::string& key : tokens)
        bounded =
            bounded || key == "depth" || key == "perft" || key == "infinite" || key == "ponder";
    std::string capped;
    for (const std::string& token : tokens) capped += token + " ";
    return bounded ? capped : capped + "depth 2";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    platform::PreferenceStore::useMemoryOnly();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ostringstream out;
    {
        UciEngine engine(out);
        std::istringstream session(fuzz::Text(data, size));
        for (std::string line; std::getline(session, line);) {
            if (!engine.HandleLine(Capped(line))) break;
        }
    }
    // However the session ended, the engine left a board that is whole.
    ChessMng& chess = ChessMng::Instance();
    fuzz::Check(!ChessAIMng::Instance().thinking.load(), "a search outlived its engine");
    fuzz::Check(chess.CurrentHash == chess.GetHashBoard(), "the board's hash is broken",
                chess.GenerateFEN());
    return 0;
}

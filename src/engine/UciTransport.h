#pragma once

#include <memory>
#include <string>

namespace engine {

// How UciPipe reaches its program: text both ways, and a wait for the program's next output.
class UciTransport {
public:
    enum class Read { Data, Timeout, Closed };

    virtual ~UciTransport() = default;
    // False once the program is gone.
    virtual bool Write(const std::string& text) = 0;
    // Appends what the program wrote; Timeout after `waitMs` (-1: no limit) without any, Closed
    // once it is gone and all it wrote was handed out.
    virtual Read ReadSome(std::string& into, int waitMs) = 0;

    // The program started: a child process on the desktop, a Web Worker in the browser; null
    // when it could not be started.
    static std::unique_ptr<UciTransport> Start(const std::string& program);
    // See UciPipe::FindStockfish.
    static std::string FindStockfish();
    // The browser fetches its engine on the first start: some start is fetching or compiling
    // it now. Never on the desktop.
    static bool Fetching();
    // The browser's engine could not be fetched under a minute ago, or before the browser went
    // offline: the strong levels then play as Expert instead of trying on every move. Never on
    // the desktop, where a missing Stockfish is simply not found.
    static bool FetchFailed();
#ifdef __EMSCRIPTEN__
    static constexpr bool FetchedOnFirstUse = true;
#else
    static constexpr bool FetchedOnFirstUse = false;
#endif
};

}  // namespace engine

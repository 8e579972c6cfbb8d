#pragma once

#include <string>

#include <sys/types.h>

#include "engine/UciTransport.h"

namespace engine {

// A child process spoken to through a pair of pipes (the desktop's Stockfish, chess-uci).
class ProcessTransport : public UciTransport {
public:
    // ok() tells whether the program could be started.
    explicit ProcessTransport(const std::string& program);
    ~ProcessTransport() override;
    ProcessTransport(const ProcessTransport&) = delete;
    ProcessTransport& operator=(const ProcessTransport&) = delete;

    bool ok() const { return pid_ > 0; }
    bool Write(const std::string& text) override;
    Read ReadSome(std::string& into, int waitMs) override;

private:
    pid_t pid_ = -1;
    int toProgram_ = -1;
    int fromProgram_ = -1;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <string>

#include "engine/UciTransport.h"

namespace engine {

// The browser's Stockfish: a Web Worker (web/engine-worker.js) that fetches the engine on its
// first start. Both ways the text goes through two rings in the game's shared memory, so no
// line waits for the page's main thread, which may itself be waiting for this thread.
class WorkerTransport : public UciTransport {
public:
    // The worker's script, beside the page.
    static constexpr const char* Script = "engine/worker.js";

    explicit WorkerTransport(const std::string& script);
    ~WorkerTransport() override;
    WorkerTransport(const WorkerTransport&) = delete;
    WorkerTransport& operator=(const WorkerTransport&) = delete;

    // False when no worker could be started.
    bool ok() const { return id_ != 0; }
    bool Write(const std::string& text) override;
    Read ReadSome(std::string& into, int waitMs) override;

    struct Block;

private:
    Block* block_;
    int id_ = 0;
    bool ran_ = false;  // the engine has written something
};

}  // namespace engine

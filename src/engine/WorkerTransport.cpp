#include "engine/WorkerTransport.h"

#include <atomic>
#include <cmath>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include <emscripten.h>
#include <emscripten/threading.h>
#include <unistd.h>

#include "platform/base/Log.h"

namespace engine {

namespace {

// What web/engine-worker.js reads and writes: the same numbers and offsets there.
enum Word { State, OutWritten, OutRead, InWritten, InRead, Words = 8 };
enum StateValue : int32_t { NotYetRun = 0, Running = 1, Dead = 2, Released = 3 };
constexpr uint32_t OutSize = 32768;  // powers of two: the counters wrap
constexpr uint32_t InSize = 4096;

std::mutex poolMutex;
std::vector<std::unique_ptr<WorkerTransport::Block>> pool;
std::atomic<double> failedAt{0};

int32_t Load(const int32_t& word) {
    return __atomic_load_n(&word, __ATOMIC_SEQ_CST);
}
void Store(int32_t& word, int32_t value) {
    __atomic_store_n(&word, value, __ATOMIC_SEQ_CST);
}

}  // namespace

struct alignas(16) WorkerTransport::Block {
    int32_t words[Words] = {};
    unsigned char out[OutSize] = {};  // engine -> game
    unsigned char in[InSize] = {};    // game -> engine
    bool taken = false;               // by a transport; the game's side only, under poolMutex
};
static_assert(offsetof(WorkerTransport::Block, out) == 32);

namespace {

// A block no worker writes to any more (its worker quit or died), or a new one.
WorkerTransport::Block* Acquire() {
    const std::lock_guard lock(poolMutex);
    for (const auto& block : pool) {
        const int32_t state = Load(block->words[State]);
        if (block->taken || (state != Dead && state != Released)) continue;
        for (int32_t& word : block->words) Store(word, 0);
        block->taken = true;
        return block.get();
    }
    pool.push_back(std::make_unique<WorkerTransport::Block>());
    pool.back()->taken = true;
    return pool.back().get();
}

}  // namespace

std::string UciTransport::FindStockfish() {
    return FetchFailed() ? "" : WorkerTransport::Script;
}

std::unique_ptr<UciTransport> UciTransport::Start(const std::string& program) {
    auto worker = std::make_unique<WorkerTransport>(program);
    if (!worker->ok()) return nullptr;
    return worker;
}

WorkerTransport::WorkerTransport(const std::string& script) : block_(Acquire()) {
    id_ = MAIN_THREAD_EM_ASM_INT(
        {
            return Module.chessEngine
                       ? Module.chessEngine.start(HEAPU8.buffer, $0, UTF8ToString($1))
                       : 0;
        },
        block_, script.c_str());
    if (id_ == 0) {
        platform::Log::warning("The engine's worker (" + script + ") could not be started");
        Store(block_->words[State], Dead);
    }
}

WorkerTransport::~WorkerTransport() {
    // The worker frees the block itself once it has read "quit" (or died); the page only
    // forgets it.
    if (id_ != 0) MAIN_THREAD_EM_ASM({ Module.chessEngine.forget($0); }, id_);
    const std::lock_guard lock(poolMutex);
    block_->taken = false;
}

bool WorkerTransport::Write(const std::string& text) {
    int32_t* words = block_->words;
    for (const char c : text) {
        const uint32_t written = static_cast<uint32_t>(Load(words[InWritten]));
        while (written - static_cast<uint32_t>(Load(words[InRead])) >= InSize) {
            const int32_t state = Load(words[State]);
            if (state == Dead || state == Released) return false;
            usleep(1000);  // the worker reads the ring whenever its engine is between tasks
        }
        block_->in[written & (InSize - 1)] = static_cast<unsigned char>(c);
        Store(words[InWritten], static_cast<int32_t>(written + 1));
    }
    const int32_t state = Load(words[State]);
    if (state == Dead || state == Released) return false;
    emscripten_futex_wake(&words[InWritten], 1);
    return true;
}

UciTransport::Read WorkerTransport::ReadSome(std::string& into, int waitMs) {
    int32_t* words = block_->words;
    const double deadline = emscripten_get_now() + waitMs;
    for (;;) {
        // The state first: the worker ends only after its last line, which is then seen here.
        const int32_t state = Load(words[State]);
        const uint32_t written = static_cast<uint32_t>(Load(words[OutWritten]));
        const uint32_t read = static_cast<uint32_t>(Load(words[OutRead]));
        if (written != read) {
            for (uint32_t at = read; at != written; ++at)
                into.push_back(static_cast<char>(block_->out[at & (OutSize - 1)]));
            Store(words[OutRead], static_cast<int32_t>(written));
            ran_ = true;
            return Read::Data;
        }
        if (state == Dead || state == Released) {
            if (!ran_) failedAt = emscripten_get_now();
            return Read::Closed;
        }
        const double left = waitMs < 0 ? INFINITY : deadline - emscripten_get_now();
        if (left <= 0) return Read::Timeout;
        emscripten_futex_wait(&words[OutWritten], written, left);
    }
}

bool UciTransport::Fetching() {
    const std::lock_guard lock(poolMutex);
    for (const auto& block : pool)
        if (block->taken && Load(block->words[State]) == NotYetRun) return true;
    return false;
}

bool UciTransport::FetchFailed() {
    const double at = failedAt;
    if (at == 0) return false;
    return emscripten_get_now() - at < 60000 || !EM_ASM_INT({ return navigator.onLine ? 1 : 0; });
}

}  // namespace engine

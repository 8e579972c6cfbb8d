#include "platform/base/SaveFailure.h"

#include <mutex>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {
namespace {

std::mutex mutex;
SaveFailureHandler handler;
bool shown = false;

}  // namespace

void setSaveFailureHandler(SaveFailureHandler newHandler) {
    std::lock_guard lock(mutex);
    handler = std::move(newHandler);
}

void reportSaveFailure(const std::string& reason) {
    SaveFailureHandler show;
    {
        std::lock_guard lock(mutex);
        if (shown || !handler) return;
        show = handler;
    }
    // Called unlocked: the handler may open a window that saves again.
    if (show(reason)) {
        std::lock_guard lock(mutex);
        shown = true;
    }
}

void resetSaveFailureForTests() {
    std::lock_guard lock(mutex);
    shown = false;
}

}  // namespace platform

#ifdef __EMSCRIPTEN__
// The page's copy of the stores to IndexedDB failed (web/index.html): as good as a failed write.
extern "C" EMSCRIPTEN_KEEPALIVE void chess_save_failed(const char* reason) {
    platform::reportSaveFailure(reason);
}
#endif

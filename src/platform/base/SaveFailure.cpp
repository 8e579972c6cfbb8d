#include "platform/base/SaveFailure.h"

#include <mutex>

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

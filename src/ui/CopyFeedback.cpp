/*
 * Hands the text to the device's clipboard and shows the outcome on the button through a sequence
 * that runs on it. One callback serves both the device's reply and the case with nothing to copy,
 * so both end in the same caption change.
 */
#include "ui/CopyFeedback.h"

#include "Language/LanguageService.h"
#include "platform/app/App.h"
#include "platform/base/Log.h"
#include "platform/sequence/Sequence.h"

using namespace platform;

namespace {

std::string Caption(std::string_view key, std::string_view fallback) {
    return LanguageService::Instance().GetFromFile("Save", key, fallback);
}

Sequence Answer(bool copied, std::string caption, std::function<void(const std::string&)> say) {
    say(copied ? Caption("Pgn.Copied", "Copied") : Caption("Pgn.NotCopied", "Could not copy"));
    co_await platform::wait(CopyFeedback::Seconds);
    say(caption);
}

}  // namespace

void CopyFeedback::Copy(Node& button, const std::optional<std::string>& text, std::string caption,
                        std::function<void(const std::string&)> say) {
    App* app = App::current();
    auto answer = [&button, text, caption = std::move(caption), say = std::move(say)](bool copied) {
        // A second tap within the 1.5 seconds would otherwise leave the first sequence running,
        // and it would put the plain caption back too early over the new answer.
        stopSequences(button);
        startSequence(button, Answer(copied, caption, say));
        if (copied || !text || !App::current()) return;
        App::current()->device().offerText(
            *text, Caption("Pgn.SelectToCopy", "Select the text to copy it"),
            Caption("Pgn.Close", "Close"));
    };
    if (!text || !app) {
        Log::warning("CopyFeedback: nothing to copy");
        return answer(false);
    }
    app->device().copyText(*text, answer);
}

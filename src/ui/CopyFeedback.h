#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {
class Node;
}

// A copy button's answer: the text goes to the clipboard for the tap, and the button says for a
// moment whether it is there ("Copied") or not ("Could not copy", with the text offered to
// select by hand where the platform can show it). A failure is never reported as a success.
struct CopyFeedback {
    static constexpr float Seconds = 1.5f;
    // `say` puts a caption on the button; after the moment the button's caption goes back to
    // `caption`. No text (it could not be read) is a failure too.
    static void Copy(platform::Node& button, const std::optional<std::string>& text,
                     std::string caption, std::function<void(const std::string&)> say);
};

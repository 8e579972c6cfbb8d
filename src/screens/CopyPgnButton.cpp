#include "screens/CopyPgnButton.h"

#include <memory>

#include "Language/LanguageService.h"
#include "board/GamePgn.h"
#include "platform/scene/Node.h"
#include "platform/sequence/Sequence.h"
#include "platform/ui/Text.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"

using namespace platform;

namespace {

constexpr std::string_view File = "Save";

std::string Caption(std::string_view key, std::string_view fallback) {
    return LanguageService::Instance().GetFromFile(File, key, fallback);
}

// Some languages say it at length: the caption shrinks to the button rather than spill over.
void SetFitted(Text& label, const std::string& text, float width) {
    label.setText(text);
    label.setFontSize(30);
    UiKit::FitFont(label, width);
}

Sequence ShowCopied(Text& label, float width) {
    SetFitted(label, Caption("Pgn.Copied", "Copied"), width);
    co_await platform::wait(CopyPgnButton::CopiedSeconds);
    SetFitted(label, Caption("Pgn.Copy", "Copy PGN"), width);
}

Text* Label(Node& button) {
    Node* caption = button.find("Caption");
    return caption ? caption->getComponent<Text>() : nullptr;
}

}  // namespace

Node& CopyPgnButton::Build(Node& parent, Vec2 pos, Vec2 size) {
    auto built = std::make_shared<Node*>(nullptr);
    Node& button = UiKit::TextButton(
        parent, "CopyPgnBtn", pos, size, "Purple", Caption("Pgn.Copy", "Copy PGN"), [built, size] {
            SoundManager::Instance().playSfx(0);
            if (!GamePgn::CopyToClipboard()) return;
            if (Text* label = Label(**built))
                startSequence(**built, ShowCopied(*label, size.x - 24));
        });
    *built = &button;
    if (Text* label = Label(button)) SetFitted(*label, label->text(), size.x - 24);
    return button;
}

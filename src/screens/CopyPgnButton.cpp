/*
 * Builds a button whose click passes the game's PGN text to CopyFeedback, along with a setter for
 * the button's caption. The first caption and the later ones go through SetFitted, so each is
 * sized to the button.
 */
#include "screens/CopyPgnButton.h"

#include <memory>

#include "Language/LanguageService.h"
#include "board/GamePgn.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "ui/CopyFeedback.h"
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
    // Back to 30 before fitting, or a short caption after a long one would keep the shrunken size.
    label.setFontSize(30);
    UiKit::FitFont(label, width);
}

Text* Label(Node& button) {
    Node* caption = button.find("Caption");
    return caption ? caption->getComponent<Text>() : nullptr;
}

}  // namespace

Node& CopyPgnButton::Build(Node& parent, Vec2 pos, Vec2 size) {
    // The click handler is made before TextButton returns the button, so it captures a shared cell
    // that is filled straight afterwards.
    auto built = std::make_shared<Node*>(nullptr);
    Node& button = UiKit::TextButton(
        parent, "CopyPgnBtn", pos, size, "Purple", Caption("Pgn.Copy", "Copy PGN"), [built, size] {
            SoundManager::Instance().playSfx(0);
            Node& button = **built;
            CopyFeedback::Copy(button, GamePgn::Text(), Caption("Pgn.Copy", "Copy PGN"),
                               [&button, size](const std::string& caption) {
                                   if (Text* label = Label(button))
                                       SetFitted(*label, caption, size.x - 24);
                               });
        });
    *built = &button;
    // The 24 leaves a margin: a button 260 wide gives its caption 236.
    if (Text* label = Label(button)) SetFitted(*label, label->text(), size.x - 24);
    return button;
}

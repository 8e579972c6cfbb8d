#include "screens/CopyPgnButton.h"

#include <memory>

#include "Language/LanguageService.h"
#include "board/GamePgn.h"
#include "platform/scene/Node.h"
#include "platform/sequence/Sequence.h"
#include "platform/ui/Text.h"
#include "screens/SoundManager.h"
#include "screens/UiKit.h"

using namespace platform;

namespace {

constexpr std::string_view File = "Save";

std::string Caption(std::string_view key, std::string_view fallback) {
    return LanguageService::Instance().GetFromFile(File, key, fallback);
}

Sequence ShowCopied(Text& label) {
    label.setText(Caption("Pgn.Copied", "Copied"));
    co_await platform::wait(CopyPgnButton::CopiedSeconds);
    label.setText(Caption("Pgn.Copy", "Copy PGN"));
}

}  // namespace

Node& CopyPgnButton::Build(Node& parent, Vec2 pos, Vec2 size) {
    auto built = std::make_shared<Node*>(nullptr);
    Node& button = UiKit::TextButton(parent, "CopyPgnBtn", pos, size, "Purple",
                                     Caption("Pgn.Copy", "Copy PGN"), [built] {
                                         SoundManager::Instance().playSfx(0);
                                         if (!GamePgn::CopyToClipboard()) return;
                                         Node* caption = (*built)->find("Caption");
                                         if (Text* label = caption->getComponent<Text>())
                                             startSequence(**built, ShowCopied(*label));
                                     });
    *built = &button;
    return button;
}

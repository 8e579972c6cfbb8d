/*
 * Builds a hidden message card and shows it with a given text; the OK button and the backdrop's
 * callback both close it.
 */
#include "ui/AlertPanel.h"

#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

void AlertPanel::Show(const std::string& message) {
    if (Desc) Desc->setText(message);
    // Open calls the virtual Show without parameters, not this overload, so there is no recursion.
    Open();
}

AlertPanel& AlertPanel::Build(platform::Node& overlay) {
    using platform::Node;
    Node& root = UiKit::Fill(overlay, "AlertPanel");
    auto& alert = root.addComponent<AlertPanel>();
    UiKit::Backdrop(root, root, [&alert] { alert.Close(); });
    Node& card = UiKit::LightCard(root, "Content", {0, 0}, {560, 360});
    alert.Desc = &UiKit::Paragraph(card, "Desc", {0, 50}, {480, 160}, "", 30);
    UiKit::TextButton(card, "OkBtn", {0, -110}, {240, 92}, "Green",
                      UiText::Caption("Alert.OK", "OK"), [&alert] {
                          SoundManager::Instance().playSfx(0);
                          alert.Close();
                      });
    // The panel starts hidden, since a panel is visible while its node is active.
    root.setActive(false);
    return alert;
}

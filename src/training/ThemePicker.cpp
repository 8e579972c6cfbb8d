#include "training/ThemePicker.h"

#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedRect.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "training/TrainingCoach.h"
#include "training/TrainingText.h"
#include "ui/PanelUIMng.h"
#include "ui/UiKit.h"
#include "ui/WindowKit.h"

using namespace platform;

namespace {

constexpr Vec2 CardSize{660, 1040};
constexpr Vec2 ListSize{620, 880};
constexpr Color RowFill{0.86f, 0.88f, 0.93f, 1};
constexpr Color ChosenFill{1.0f, 0.86f, 0.45f, 1};

std::string ThemeKey(int row) {
    return row == 0 ? std::string() : std::string(TrainingThemes::Names[row - 1]);
}

}  // namespace

ThemePicker& ThemePicker::Build(Node& parent, std::function<void(const std::string&)> choose) {
    Node& root = UiKit::Fill(parent, "ThemePicker");
    auto& picker = root.addComponent<ThemePicker>();
    picker.choose_ = std::move(choose);
    picker.BuildContent(root);
    root.setActive(false);
    return picker;
}

void ThemePicker::BuildContent(Node& root) {
    UiKit::Backdrop(root, root, [this] { Hide(); });
    Node& card = WindowKit::Card(root, "Card", {0, -10}, CardSize,
                                 TrainingText::Get("Training.Themes", "Themes"));
    WindowKit::CloseButton(card, {CardSize.x / 2 - 40, CardSize.y / 2 - 40}, [this] { Hide(); });
    Node& view = UiKit::Box(card, "List", {0, -50}, ListSize);
    view.addComponent<Image>().color = Color::clear();
    scroll_ = &view.addComponent<ScrollView>();
    Node& content = view.addChild("Content");
    content.anchorMin = content.anchorMax = {0.5f, 1};
    content.pivot = {0.5f, 1};
    content.sizeDelta = ListSize;
    scroll_->content = &content;
    content_ = &content;
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        Row& row = rows_[r];
        const std::string key = ThemeKey(r);
        Node& n = UiKit::Box(content, r == 0 ? "ThemeAll" : "Theme_" + key, {0, 0},
                             {ListSize.x, RowHeight - 8});
        n.anchorMin = n.anchorMax = {0.5f, 1};
        auto& fill = n.addComponent<RoundedRect>();
        fill.setRadii(16);
        fill.color = RowFill;
        WindowKit::Touchable(n, [this, key] {
            Hide();
            if (choose_) choose_(key);
        });
        Node& name = UiKit::Box(n, "Name", {-120, 0}, {340, 60});
        row.name = &UiKit::Label(name, "", 28, UiKit::Ink, true);
        row.name->align = Text::Align::Left;
        row.name->shrinkToFit = true;
        Node& detail = UiKit::Box(n, "Detail", {175, 0}, {240, 60});
        row.detail = &UiKit::Label(detail, "", 22, UiKit::Ink);
        row.detail->align = Text::Align::Right;
        row.detail->setWrap(true);
        row.detail->shrinkToFit = true;
        row.node = &n;
    }
}

void ThemePicker::Show() {
    const TrainingCoach& coach = TrainingCoach::Instance();
    const std::string& chosen = coach.Progress().theme;
    shown_ = 0;
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        Row& row = rows_[r];
        const TrainingCoach::ThemeResult result = coach.ResultsIn(r - 1);
        const bool shown = r == 0 || result.puzzles >= MinPuzzles;
        row.node->setActive(shown);
        if (!shown) continue;
        row.node->anchoredPosition = {0, -(shown_ + 0.5f) * RowHeight};
        order_[shown_++] = r;
        row.name->setText(r == 0 ? TrainingText::Get("Training.AllThemes", "All themes")
                                 : TrainingText::Theme(ThemeKey(r)));
        row.detail->setText(
            TrainingText::Get("Training.ThemeCount", "{0} puzzles",
                              {std::to_string(result.puzzles)}) +
            "\n" +
            TrainingText::Get("Training.ThemeResults", "{0} of {1} solved",
                              {std::to_string(result.solved), std::to_string(result.tried)}));
        row.node->getComponent<RoundedRect>()->color = ThemeKey(r) == chosen ? ChosenFill : RowFill;
    }
    content_->sizeDelta.y = std::max(ListSize.y, shown_ * RowHeight);
    scroll_->setVerticalNormalizedPosition(1);
    node().setActive(true);
    node().setAsLastSibling();
}

void ThemePicker::Hide() {
    node().setActive(false);
}

bool ThemePicker::IsOpen() const {
    return node().activeSelf();
}

std::string ThemePicker::RowText(int row) const {
    const Row& r = rows_[order_[row]];
    return r.name->text() + " | " + r.detail->text();
}

/*
 * Builds and fills one row of the move list: a number, the mover's icon, an icon for a taken piece
 * and the move text. Create lays the row out and wires the fields, with the second icon hidden.
 * The longer ShowLog reveals that icon for a capture and then hands over to the shorter one for
 * everything else.
 */
#include "board/MoveLogCtrl.h"

#include "Util/UtilTool.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "ui/UiKit.h"

using namespace platform;

MoveLogCtrl& MoveLogCtrl::Create(Node& parent) {
    Node& entry = UiKit::Box(parent, "MoveLog", {0, 0}, {230, 48});
    entry.anchorMin = entry.anchorMax = {0.5f, 1};
    auto& ctrl = entry.addComponent<MoveLogCtrl>();
    ctrl.mTransform = &entry;
    Node& number = UiKit::Box(entry, "index", {-94, 0}, {40, 44});
    ctrl.index = &UiKit::Label(number, "", 22, UiKit::Ink, true);
    ctrl.index->align = Text::Align::Right;
    Node& p1 = UiKit::Box(entry, "Piece1", {-50, 0}, {40, 40});
    ctrl.Piece1 = &p1.addComponent<Image>();
    ctrl.Piece1->raycastTarget = false;
    Node& p2 = UiKit::Box(entry, "Piece2", {-6, 0}, {40, 40});
    ctrl.Piece2 = &p2.addComponent<Image>();
    ctrl.Piece2->raycastTarget = false;
    p2.setActive(false);
    Node& text = UiKit::Box(entry, "Log", {72, 0}, {112, 44});
    ctrl.Log = &UiKit::Label(text, "", 24, UiKit::Ink);
    ctrl.Log->align = Text::Align::Left;
    return ctrl;
}

// Without a sprite for this theme and piece the icon keeps its old picture, but its size still
// follows the theme: 32 by 64 for 3D figures, 40 by 40 otherwise.
void MoveLogCtrl::SetIcon(Image& icon, char piece, bool white) {
    if (const Sprite* s = UtilTool::GetSprite(
            "ChessPiece", UtilTool::GetPieceUIPath(GameData::Instance().Theme, piece, white)))
        icon.sprite = *s;
    icon.node().setSize(GameData::Instance().IsTheme3D() ? Vec2{32, 64} : Vec2{40, 40});
}

void MoveLogCtrl::ShowLog(const std::string& moveIndex, bool isWhite, char piece1,
                          const std::string& log) {
    if (index) index->setText(moveIndex);
    if (Piece1) SetIcon(*Piece1, piece1, isWhite);
    if (Log) Log->setText(log);
}

void MoveLogCtrl::ShowLog(const std::string& moveIndex, bool color, char piece1, char piece2,
                          const std::string& log) {
    // The taken piece belongs to the other side, hence the inverted colour.
    if (Piece2) {
        Piece2->node().setActive(true);
        SetIcon(*Piece2, piece2, !color);
    }
    ShowLog(moveIndex, color, piece1, log);
}

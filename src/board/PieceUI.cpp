/*
 * Shows one piece on the board and turns taps and drags into calls on the Host, which decides what
 * they mean. Init puts the view on a cell and TakeOut hides it. A drag remembers the home cell,
 * follows the pointer and ends either with the host accepting the drop or with a slide back home.
 * SetHost must come before Init and before any touch, because the host pointer is used unchecked.
 */
#include "board/PieceUI.h"

#include "Util/UtilTool.h"
#include "board/ScreenAngle.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "state/GameData.h"
#include "ui/SoundManager.h"

using namespace platform;

PieceUI& PieceUI::Create(Node& parent, const std::string& name, float cellSize) {
    Node& view = parent.addChild(name);
    view.sizeDelta = {cellSize, cellSize};
    view.addComponent<CanvasGroup>();
    auto& touch = view.addComponent<Image>();
    // Invisible, yet it is what receives the touches: both pictures have raycastTarget off.
    touch.color = Color::clear();
    view.addComponent<Button>();
    Node& flat = view.addChild("image2D");
    flat.sizeDelta = {cellSize - 4, cellSize - 4};
    flat.addComponent<Image>().raycastTarget = false;
    // The tall figures stand on the cell's lower edge and reach into the cell behind.
    Node& tall = view.addChild("image3D");
    tall.addComponent<Image>().raycastTarget = false;
    // Added last, so the components and the children "image2D" and "image3D" that onCreate looks
    // up by name already exist.
    return view.addComponent<PieceUI>();
}

void PieceUI::onCreate() {
    mTransform = &node();
    canvasG = node().getComponent<CanvasGroup>();
    image = node().getComponent<Image>();
    btn = node().getComponent<Button>();
    if (Node* flat = node().find("image2D")) image2D = flat->getComponent<Image>();
    if (Node* tall = node().find("image3D")) image3D = tall->getComponent<Image>();
    if (btn) btn->addListener([this] { ClickThis(); });
}

void PieceUI::Init(char type, int index, bool isWhite) {
    node().setActive(true);
    InGame = true;
    pieceType = type;
    Index = index;
    IsWhite = isWhite;
    UpdateUI(type);
    host_->placed(*this);
    // Reparenting keeps the angle on screen, so a piece does not turn with its new cell; the zero
    // position then centres it there.
    ScreenAngle::Reparent(node(), host_->cellOf(index));
    node().anchoredPosition = {0, 0};
}

void PieceUI::TakeOut() {
    InGame = false;
    node().setActive(false);
}

// Picks the picture by IsWhite, so the colour must be set first. Only one of the two pictures
// stays active, and a missing sprite leaves the old one in place.
void PieceUI::UpdateUI(char newType) {
    pieceType = newType;
    const platform::Sprite* sprite = UtilTool::GetSprite(
        "ChessPiece", UtilTool::GetPieceUIPath(GameData::Instance().Theme, newType, IsWhite));
    const bool tall = GameData::Instance().IsTheme3D();
    Image* shown = tall ? image3D : image2D;
    Image* hidden = tall ? image2D : image3D;
    if (hidden) hidden->node().setActive(false);
    if (!shown) return;
    shown->node().setActive(true);
    if (sprite) shown->sprite = *sprite;
    if (tall) PlaceTall();
}

void PieceUI::PlaceTall() {
    const GameData& data = GameData::Instance();
    Node& tall = image3D->node();
    const float cell = node().sizeDelta.x;
    // Turned half round for the player across, a figure reaching into the cell behind would hang
    // into the cell in front: in a game that turns, every figure keeps to its own cell.
    if (!data.IsOnePlayer && data.IsFlip) {
        tall.pivot = {0.5f, 0.5f};
        tall.anchoredPosition = {0, 0};
        tall.sizeDelta = {(cell - 4) / 2, cell - 4};
        return;
    }
    Stand(tall, cell);
}

// For a cell of 100 the figure is 88 wide and 176 high, with its foot 45 below the anchor and its
// head 131 above it.
void PieceUI::Stand(Node& figure, float cell) {
    figure.pivot = {0.5f, 0};
    figure.anchoredPosition = {0, -cell * 0.45f};
    figure.sizeDelta = {cell - 12, (cell - 12) * 2};
}

void PieceUI::ClickThis() {
    // A view still sliding lands first, so it is never left outside its cell.
    tween::kill(node(), true);
    // A tap during an earlier bounce starts again from full size.
    node().localScale = {1, 1};
    tween::scale(node(), 1.02f, 0.15f).onComplete([this] { tween::scale(node(), 1.0f, 0.05f); });
    host_->touched(*this);
}

// Switches only the touch surface; the piece stays visible.
void PieceUI::SetActive(bool active) {
    if (image) image->raycastTarget = active;
}

void PieceUI::SetRayBlock(bool isBlock) {
    if (canvasG) canvasG->blocksRaycasts = isBlock;
}

// Index 0x34 is column 4, row 3, so a white pawn there reads "White p: e4 >>> Alive".
std::string PieceUI::ToString() const {
    return std::string(IsWhite ? "White" : "Black") + " " + pieceType + ": " +
           "abcdefgh"[Column() & 7] + std::to_string(Row() + 1) + " >>> " +
           (InGame ? "Alive" : "Dead");
}

bool PieceUI::onBeginDrag(const PointerEvent& event) {
    host_->touched(*this);
    // Taken before lifted(), which may move the view to another parent; onEndDrag needs the
    // original cell.
    parentGrid = node().parent();
    curMousePos = event.position;
    host_->lifted(*this);
    // Lets the pointer reach the cell under the dragged piece, so that the drop finds a target.
    SetRayBlock(false);
    return true;
}

void PieceUI::onDrag(const PointerEvent& event) {
    // Moves by the pointer's step, so the piece stays held at the point where it was grabbed.
    node().setPosition(node().position() + (event.position - curMousePos));
    curMousePos = event.position;
}

void PieceUI::onEndDrag(const PointerEvent& event) {
    SetRayBlock(true);
    Node* target = event.target;
    // Once a cell has taken the drop, the host places the view and there is no slide home.
    if (target && host_->dropped(*target)) return;
    Node* home = parentGrid;
    if (!home) return;
    tween::kill(node(), true);
    tween::move(node(), home->position(), ReleaseTime)
        .setEase(Ease::OutQuad)
        .onComplete([this, home] {
            ScreenAngle::Reparent(node(), *home);
            node().anchoredPosition = {0, 0};
        });
    SoundManager::Instance().playSfx(6);
}

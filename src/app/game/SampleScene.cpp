/*
 * Builds a demonstration scene out of engine nodes and components: a board with draggable pieces,
 * a button that fades a panel, and a scrolling list. The builders hang their nodes under one
 * canvas and share a drag layer, which has to exist before the pieces and end up as the last
 * sibling. No chess rules apply here: a piece may be dropped on any cell, even one that already
 * holds a piece.
 */
#include "app/game/SampleScene.h"

#include <array>
#include <string>

#include "platform/app/App.h"
#include "platform/base/Log.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedRect.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

constexpr float kCell = 80;
const Color kLight = Color::rgb255(240, 217, 181);
const Color kDark = Color::rgb255(181, 136, 99);

std::string caption(const std::string& language) {
    static const std::array<std::pair<const char*, const char*>, 6> table = {{
        {"de", "Schach"},
        {"fr", "Échecs"},
        {"es", "Ajedrez"},
        {"it", "Scacchi"},
        {"ru", "Шахматы"},
        {"pt", "Xadrez"},
    }};
    for (auto& [code, text] : table)
        if (language.rfind(code, 0) == 0) return text;
    return "Chess";
}

// A piece that follows the finger and lands on the cell it is dropped on.
class DraggablePiece : public Behaviour {
public:
    // The layer is kept by reference, so it must outlive the piece.
    explicit DraggablePiece(Node& dragLayer) : dragLayer_(dragLayer) {}

    bool onBeginDrag(const PointerEvent&) override {
        // Remembered so that a drop outside the board can send the piece back to where it came
        // from.
        home_ = node().parent();
        // A landing tween from the previous drop may still be running and would pull against the
        // finger.
        tween::kill(node(), true);
        node().setParent(dragLayer_, true);
        // While dragged, the piece lies under the pointer. Letting raycasts through makes the drop
        // target the cell below instead of the piece itself.
        node().getComponent<CanvasGroup>()->blocksRaycasts = false;
        return true;
    }
    void onDrag(const PointerEvent& e) override { node().setPosition(node().position() + e.delta); }
    void onEndDrag(const PointerEvent& e) override {
        // The target may be a node inside the cell, such as another piece, so the search climbs
        // the parents to the node tagged "Cell". It ends at null when the drop was outside the
        // board.
        Node* cell = e.target;
        while (cell && cell->tag != "Cell") cell = cell->parent();
        Node& to = cell ? *cell : *home_;
        // Read before the parent changes and put back afterwards, so the piece stays where the
        // finger left it and then glides to the cell's centre at {0, 0} instead of jumping.
        Vec2 from = node().position();
        node().setParent(to);
        node().setPosition(from);
        tween::localMove(node(), {0, 0}, cell ? 0.15f : 0.2f).setEase(Ease::OutCirc);
        // Without this the piece could not be picked up a second time.
        node().getComponent<CanvasGroup>()->blocksRaycasts = true;
    }

private:
    Node& dragLayer_;
    Node* home_ = nullptr;
};

// O saves a screenshot into the working folder, back quits.
class Keys : public Behaviour {
public:
    void onUpdate(float) override {
        App& app = App::instance();
        if (app.input().keyDown(Key::O)) {
            std::string name =
                "ScreenShot" + std::to_string(app.device().randomInt(0, 999)) + ".png";
            if (app.captureScreen(name)) Log::info("Sample: saved " + name);
        }
        if (app.input().keyDown(Key::Back)) app.quit();
    }
};

Node& box(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
    Node& n = parent.addChild(name);
    n.anchoredPosition = pos;
    n.sizeDelta = size;
    return n;
}

void addPiece(Node& cell, Node& dragLayer, char letter, bool white) {
    // The code is the colour, then the upper-case letter: a white 'n' gives "wN" and the sprite
    // name "1_wN@2x".
    std::string code = std::string(white ? "w" : "b") + char(std::toupper(letter));
    Node& piece = box(cell, code, {0, 0}, {kCell, kCell});
    // DraggablePiece fetches this group without a null check, so each piece must have one.
    piece.addComponent<CanvasGroup>();
    auto& touch = piece.addComponent<Image>();
    // An invisible image over the whole cell takes the touches. The picture, or the disc and its
    // letter, lies on top for show.
    touch.color = Color::clear();
    if (App::current()->textures().get("Textures/Game", "1_" + code + "@2x")) {
        Node& pic = box(piece, "Picture", {0, 0}, {kCell - 6, kCell - 6});
        pic.addComponent<Image>().setSprite("Textures/Game", "1_" + code + "@2x");
        pic.getComponent<Image>()->raycastTarget = false;
    } else {
        // Without a texture the piece is a disc 80 - 16 = 64 wide; corner radii of 32, half of
        // that, make it round.
        Node& disc = box(piece, "Disc", {0, 0}, {kCell - 16, kCell - 16});
        auto& r = disc.addComponent<RoundedRect>();
        r.setRadii(32);
        r.color = white ? Color::rgb255(250, 250, 250) : Color::rgb255(30, 30, 30);
        r.raycastTarget = false;
        Node& label = box(piece, "Letter", {0, 0}, {kCell, kCell});
        label.addComponent<Text>(std::string(1, char(std::toupper(letter))), 36,
                                 white ? Color::black() : Color::white());
    }
    piece.addComponent<DraggablePiece>(dragLayer);
}

void buildBoard(Node& canvas, Node& dragLayer) {
    Node& board = box(canvas, "Board", {0, 150}, {8 * kCell, 8 * kCell});
    // The generated board picture when there is one, plain cells otherwise.
    auto& picture = board.addComponent<Image>();
    // The result also decides the cells' colours below: with a picture they turn clear, without
    // one they paint the squares themselves.
    bool drawn = picture.setSprite("Textures/Game/ChessBoards", "ChessBoard_1@2x");
    picture.raycastTarget = false;
    if (!drawn) picture.color = Color::clear();
    const char* back = "rnbqkbnr";
    for (int file = 0; file < 8; ++file)
        for (int rank = 0; rank < 8; ++rank) {
            std::string square{char('a' + file), char('1' + rank)};
            Node& cell =
                box(board, square, {(file - 3.5f) * kCell, (rank - 3.5f) * kCell}, {kCell, kCell});
            cell.tag = "Cell";
            // The cell has an image even when it is clear, so that a drop can hit it. On plain
            // cells an even sum is dark: a1 is 0 + 0, h1 is 7 + 0 and light.
            cell.addComponent<Image>().color = drawn               ? Color::clear()
                                               : (file + rank) % 2 ? kLight
                                                                   : kDark;
            // Both back ranks read the same string by file, so the kings face each other on e and
            // the queens on d.
            if (rank == 0 || rank == 7) addPiece(cell, dragLayer, back[file], rank == 0);
            if (rank == 1 || rank == 6) addPiece(cell, dragLayer, 'p', rank == 1);
        }
}

void buildPanelAndButton(Node& canvas) {
    Node& panel = box(canvas, "Panel", {-190, -440}, {300, 200});
    auto& group = panel.addComponent<CanvasGroup>();
    auto& bg = panel.addComponent<RoundedRect>();
    bg.color = Color::rgb255(60, 110, 200);
    bg.topLeft = bg.bottomRight = 40;
    bg.topRight = bg.bottomLeft = 8;
    Node& text = box(panel, "Label", {0, 0}, {280, 180});
    auto& t = text.addComponent<Text>("A panel that fades in and out", 28, Color::white());
    t.setWrap(true);

    Node& button = box(canvas, "FadeButton", {-190, -260}, {300, 100});
    auto& face = button.addComponent<RoundedRect>();
    face.color = Color::rgb255(40, 160, 90);
    face.setRadii(24);
    box(button, "Label", {0, 0}, {300, 100}).addComponent<Text>("Fade", 40, Color::white());
    auto& b = button.addComponent<Button>();
    // The listener runs after this function has returned, so it copies plain pointers. The nodes
    // must live as long as the button can be pressed.
    Node* bn = &button;
    CanvasGroup* g = &group;
    b.addListener([bn, g] {
        // A quick second press ends the running press animation before a new one shrinks the
        // button to 0.9 and lets it grow back.
        tween::kill(*bn, true);
        tween::scale(*bn, 0.9f, 0.1f).onComplete([bn] { tween::scale(*bn, 1.0f, 0.1f); });
        tween::kill(g->node(), false);
        // The direction follows the present alpha, so a press in mid-fade also works: at 0.3 the
        // panel fades in to 1, at 0.8 it fades out to 0.
        tween::fade(*g, g->alpha > 0.5f ? 0.0f : 1.0f, 0.3f).setEase(Ease::OutSine);
    });
}

void buildList(Node& canvas) {
    Node& view = box(canvas, "List", {190, -400}, {300, 420});
    view.addComponent<Image>().color = Color::rgb255(235, 235, 235);
    auto& scroll = view.addComponent<ScrollView>();
    Node& content = view.addChild("Content");
    content.setAnchors({0, 1}, {1, 1});
    content.pivot = {0.5f, 1};
    // Twenty rows of 60 make 1200, against a view 420 high, so there is something to scroll.
    content.sizeDelta = {0, 20 * 60};
    scroll.content = &content;
    for (int i = 0; i < 20; ++i) {
        Node& row = content.addChild("Row" + std::to_string(i + 1));
        row.setAnchors({0, 1}, {1, 1});
        row.pivot = {0.5f, 1};
        row.sizeDelta = {-10, 56};
        // Rows hang down from the top edge in steps of 60. With a height of 56 and the shift of 2,
        // a gap of 4 stays between neighbours; the last row ends at -1142 - 56 = -1198, inside the
        // content.
        row.anchoredPosition = {0, -i * 60.0f - 2};
        row.addComponent<Image>().color =
            i % 2 ? Color::rgb255(250, 250, 250) : Color::rgb255(220, 228, 240);
        Node& label = box(row, "Label", {0, 0}, {260, 56});
        label.setAnchors({0, 0}, {1, 1});
        // Replaces the size given to box: the label now stretches with its row and is 20 narrower.
        label.sizeDelta = {-20, 0};
        auto& t = label.addComponent<Text>("Row " + std::to_string(i + 1), 28, Color::black());
        t.align = Text::Align::Left;
    }
}

}  // namespace

void buildSampleScene(Node& root, const std::string& language) {
    Node& canvasNode = root.addChild("Canvas");
    auto& canvas = canvasNode.addComponent<Canvas>();
    canvas.matchWidthOrHeight = 1;
    Node& bg = canvasNode.addChild("Background");
    bg.setAnchors({0, 0}, {1, 1});
    bg.sizeDelta = {0, 0};
    auto& bgImage = bg.addComponent<Image>();
    // A missing background picture leaves a plain dark colour.
    if (!bgImage.setSprite("Textures/Backgrounds", "Background_0"))
        bgImage.color = Color::rgb255(34, 49, 63);
    bgImage.raycastTarget = false;

    Node& title = box(canvasNode, "Caption", {0, 560}, {700, 90});
    title.addComponent<Text>(caption(language), 64, Color::white()).setFont("DejaVuSans-Bold");

    // Made before the board because the pieces take a reference to it.
    Node& dragLayer = canvasNode.addChild("DragLayer");
    dragLayer.sizeDelta = {0, 0};
    buildBoard(canvasNode, dragLayer);
    buildPanelAndButton(canvasNode);
    buildList(canvasNode);
    // Moved behind the panel and the list in sibling order, so a dragged piece is drawn over them.
    dragLayer.setAsLastSibling();
    canvasNode.addComponent<Keys>();
}

#pragma once

#include <functional>
#include <string>

#include "platform/math/Geometry.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class Node;
class Button;
class Image;
class CanvasGroup;
}  // namespace platform

// One piece view on the board: its picture, its touch surface and its drag handling.
class PieceUI : public platform::Behaviour {
public:
    // What a view asks of the board it stands on; the board lends one to all its views.
    struct Host {
        // The cell of a board index (0x88).
        std::function<platform::Node&(int index)> cellOf;
        // The view now stands on its cell.
        std::function<void(PieceUI&)> placed;
        // Touched or picked up: selects it and shows its targets.
        std::function<void(PieceUI&)> touched;
        // Lifted above the board while dragged.
        std::function<void(PieceUI&)> lifted;
        // Dropped on a node: true when a cell of the board took it.
        std::function<bool(platform::Node& target)> dropped;
    };

    char pieceType = 'p';
    int Index = 0;  // board index (0x88)
    bool IsWhite = true;
    bool InGame = true;
    platform::Node* mTransform = nullptr;
    platform::Button* btn = nullptr;
    platform::Image* image = nullptr;
    platform::Image* image2D = nullptr;
    platform::Image* image3D = nullptr;
    platform::CanvasGroup* canvasG = nullptr;
    platform::Node* parentGrid = nullptr;
    platform::Vec2 curMousePos;
    float ReleaseTime = 0.2f;

    int Column() const { return Index & 15; }
    int Row() const { return Index >> 4; }

    void SetHost(const Host& host) { host_ = &host; }
    // Shows the view on the cell of a board index, registered with its board.
    void Init(char type, int index, bool isWhite);
    // Out of play: hidden until Init puts it back.
    void TakeOut();
    void UpdateUI(char newType);
    void ClickThis();
    void SetActive(bool active);
    void SetRayBlock(bool isBlock);
    std::string ToString() const;

    bool onBeginDrag(const platform::PointerEvent& event) override;
    void onDrag(const platform::PointerEvent& event) override;
    void onEndDrag(const platform::PointerEvent& event) override;

    // Builds a view (touch surface, group, button, both pictures) under the parent.
    static PieceUI& Create(platform::Node& parent, const std::string& name, float cellSize);
    // A standing figure in its cell of side `cell`: on the cell's lower part, reaching into the
    // cell behind.
    static void Stand(platform::Node& figure, float cell);

protected:
    void onCreate() override;

private:
    void PlaceTall();

    const Host* host_ = nullptr;
};

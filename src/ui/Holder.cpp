/*
 * Marks one option of a row by moving a shared marker node to it and recolouring the captions, or
 * clears the row.
 */
#include "ui/Holder.h"

#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

using namespace platform;

void Holder::Select(int n, const Color& green) {
    // Options count from 1 and the arrays from 0, so n = 5 uses Diff[4].
    if (n < 1 || n > Count || !Diff[n - 1]) return;
    if (star) {
        star->setActive(true);
        tween::kill(*star);
        star->setParent(*Diff[n - 1], true);
        star->setAsFirstSibling();
        tween::localMoveX(*star, 0, MarkerSlide);
    }
    for (int i = 0; i < Count; ++i)
        if (DiffTxt[i]) DiffTxt[i]->color = i == n - 1 ? green : UiKit::Ink;
}

void Holder::Deselect() {
    if (star) star->setActive(false);
    for (Text* text : DiffTxt)
        if (text) text->color = UiKit::Ink;
}

/*
 * Paints into a separate canvas first, because the shadow is made from the finished picture's
 * alpha and has to go down beneath it.
 */
#include "Picture.h"

#include <algorithm>

#include "Canvas.h"
#include "Mask.h"

namespace assetgen {

bool writePicture(const std::filesystem::path& root, const std::string& name, int w, int h,
                  const Painter& paint, double shadowAlpha) {
    Canvas art(w, h);
    paint(art.cr(), w, h);
    Canvas out(w, h);
    if (shadowAlpha > 0) {
        // A 400 x 200 picture gets radius 5 and a shadow 4 pixels lower.
        const int blur = std::max(2, std::min(w, h) / 40);
        Mask shadow(w, h);
        cairo_set_source_surface(shadow.cr(), art.surface(), 0, 0);
        cairo_paint(shadow.cr());
        shadow.blur(blur);
        setRgb(out.cr(), 0x000000, shadowAlpha);
        cairo_mask_surface(out.cr(), shadow.surface(), 0, blur * 0.8);
    }
    cairo_set_source_surface(out.cr(), art.surface(), 0, 0);
    cairo_paint(out.cr());
    return out.save(root / name);
}

}  // namespace assetgen

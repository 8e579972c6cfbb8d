#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>

namespace assetgen {

using Painter = std::function<void(cairo_t* cr, double w, double h)>;

// Draws a picture with the painter, lays a soft drop shadow under it when shadowAlpha > 0,
// and writes it to root / name.
bool writePicture(const std::filesystem::path& root, const std::string& name, int w, int h,
                  const Painter& paint, double shadowAlpha = 0.35);

}  // namespace assetgen

#include "platform/render/Fonts.h"

#include <SDL_ttf.h>

#include "platform/base/Log.h"
#include "platform/base/ResourceRoot.h"

namespace platform {

namespace {
const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";
const char* kDefaultFont = "DejaVuSans";
}  // namespace

Fonts::Fonts() {
    ready_ = TTF_WasInit() || TTF_Init() == 0;
    if (!ready_) Log::error(std::string("Text: TTF_Init failed: ") + TTF_GetError());
}

Fonts::~Fonts() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
}

std::filesystem::path Fonts::locate(const std::string& name) {
    std::error_code ec;
    for (const auto& dir : {resourceRoot() / "Fonts", std::filesystem::path(kSystemFonts)}) {
        auto file = dir / (name + ".ttf");
        if (std::filesystem::exists(file, ec)) return file;
    }
    return {};
}

TTF_Font* Fonts::get(const std::string& name, int pixelSize) {
    if (!ready_) return nullptr;
    if (pixelSize < 1) pixelSize = 1;
    auto key = std::make_pair(name, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;

    auto pathIt = paths_.find(name);
    if (pathIt == paths_.end()) {
        auto file = locate(name);
        if (file.empty()) {
            Log::warning("Text: font \"" + name + "\" not found, using " + kDefaultFont);
            file = locate(kDefaultFont);
        }
        pathIt = paths_.emplace(name, file).first;
    }
    TTF_Font* font = nullptr;
    if (!pathIt->second.empty()) font = TTF_OpenFont(pathIt->second.c_str(), pixelSize);
    if (!font) Log::error("Text: cannot open font \"" + name + "\": " + TTF_GetError());
    open_[key] = font;
    return font;
}

}  // namespace platform

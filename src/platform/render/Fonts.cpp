/*
 * Turns a font name and a pixel size into an open SDL_ttf font, with two caches: one from name to
 * the file chosen for it, one from name and size to the opened font. A request checks the second,
 * then the first, and only a name not met before searches the disk. The object owns the fonts it
 * opens and closes them when destroyed, so callers must neither close them nor outlive it.
 */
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

std::vector<std::filesystem::path> Fonts::candidates(const std::string& name) {
    const std::filesystem::path system(kSystemFonts);
    std::vector<std::filesystem::path> files = {resourceRoot() / "Fonts" / (name + ".ttf"),
                                                system / (name + ".ttf")};
    // For the default name itself this entry would repeat the one before it, so that list has two
    // paths instead of three.
    if (name != kDefaultFont) files.push_back(system / (std::string(kDefaultFont) + ".ttf"));
    return files;
}

std::filesystem::path Fonts::choose(const std::string& name) {
    // A bundled file that is there but cannot be read falls back like a missing one.
    for (const std::filesystem::path& file : candidates(name)) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
        if (TTF_Font* probe = TTF_OpenFont(file.c_str(), 12)) {
            TTF_CloseFont(probe);
            if (file.stem() != name)
                Log::warning("Text: font \"" + name + "\" not found, using " +
                             file.stem().string());
            return file;
        }
        Log::warning("Text: font file " + file.string() + " cannot be read: " + TTF_GetError());
    }
    Log::error("Text: no usable font for \"" + name + "\"; texts stay blank");
    return {};
}

TTF_Font* Fonts::get(const std::string& name, int pixelSize) {
    if (!ready_) return nullptr;
    // Sizes of 0 or less share the cache key of size 1.
    if (pixelSize < 1) pixelSize = 1;
    auto key = std::make_pair(name, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;

    auto pathIt = paths_.find(name);
    if (pathIt == paths_.end()) pathIt = paths_.emplace(name, choose(name)).first;
    TTF_Font* font = nullptr;
    if (!pathIt->second.empty()) font = TTF_OpenFont(pathIt->second.c_str(), pixelSize);
    if (!font && !pathIt->second.empty())
        Log::error("Text: cannot open font \"" + name + "\": " + TTF_GetError());
    // A failed open is stored too, as null, so the same name and size is neither retried nor
    // logged again.
    open_[key] = font;
    return font;
}

}  // namespace platform

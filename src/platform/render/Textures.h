#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

// Pictures as textures, cached by folder and name. Folders are relative to the resources root
// (or absolute): loadFolder("Textures/Game") makes every PNG directly in it known as
// get("Textures/Game", "1_wK@2x"); a sub-folder is a folder of its own
// ("Textures/Game/ChessBoards"). get() of a picture nobody loaded reads just that file, so
// asking for one picture never decodes a whole folder.
class Textures {
public:
    explicit Textures(SDL_Renderer* renderer);
    ~Textures();
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;

    int loadFolder(const std::filesystem::path& folder);
    // One picture by path; cached under its path.
    const Sprite* loadFile(const std::filesystem::path& file);
    // nullptr (and one warning per name) when missing.
    const Sprite* get(std::string_view folder, std::string_view name);
    // A texture from pixels made in code (e.g. tests, placeholders); replaces one of that name.
    const Sprite* add(std::string_view folder, std::string_view name, SDL_Surface* surface);
    int count() const { return static_cast<int>(sprites_.size()); }
    // Keeps textures no finer than this many pixels per design unit (a "@2x" picture has two
    // per unit, others one): a window never shows more than its display's height allows.
    // 0, the default, keeps every picture as it is.
    void setPixelsPerUnitLimit(float limit) { pixelsPerUnitLimit_ = limit; }
    void clear();

private:
    static std::string key(std::string_view folder, std::string_view name);
    std::filesystem::path resolve(const std::filesystem::path& folder) const;
    // The file's pixels, or nullptr with a warning: unreadable, not a PNG, or declaring more
    // pixels than any picture of the game (refused before decoding).
    static SDL_Surface* decode(const std::filesystem::path& file);

    SDL_Surface* shrunkForScreen(std::string_view name, SDL_Surface* picture) const;

    SDL_Renderer* renderer_;
    float pixelsPerUnitLimit_ = 0;
    std::unordered_map<std::string, Sprite> sprites_;
    std::unordered_map<std::string, bool> loadedFolders_;
    // Pictures missing or failed, said once: not looked for or decoded again.
    std::unordered_set<std::string> unavailable_;
};

}  // namespace platform

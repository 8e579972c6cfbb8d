/*
 * Maps short names to picture files and sound clips, reading each resource folder on demand and
 * keeping the result in function-local statics. GetSprite looks for a folder's table, lets
 * LoadFolder fill it at the first request, and passes the stored path to the current App's
 * textures. The path builders make names without checking that such a picture exists.
 */
#include "Util/UtilTool.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/app/App.h"
#include "platform/base/Log.h"
#include "platform/base/ResourceLoader.h"
#include "rules/Piece.h"

namespace {

std::map<std::string, bool, std::less<>>& clipTable() {
    static std::map<std::string, bool, std::less<>> clips;
    return clips;
}

bool& clipsLoaded() {
    static bool loaded = false;
    return loaded;
}

// The flag is set before the listing, so an empty folder is not listed again at each call. Names
// lose their extension: move.wav and move.ogg would share one entry.
void loadClips() {
    if (clipsLoaded()) return;
    clipsLoaded() = true;
    platform::ResourceLoader loader;
    for (const auto& file : loader.listFiles("Sounds", {".wav", ".ogg"}))
        clipTable()[file.stem().string()] = true;
}

}  // namespace

std::map<std::string, UtilTool::SpriteTable, std::less<>>& UtilTool::Textures() {
    static std::map<std::string, SpriteTable, std::less<>> textures;
    loadClips();
    return textures;
}

const std::map<std::string, std::string, std::less<>>& UtilTool::TextureDirectName() {
    // Theme icons sit with the pieces; only the direct files of a folder belong to its key.
    static const std::map<std::string, std::string, std::less<>> names = {
        {"ChessPiece", "Textures/Game"},
        {"ChessBoard", "Textures/Game/ChessBoards"},
        {"ThemeIcon", "Textures/Game"},
    };
    return names;
}

const std::map<std::string, bool, std::less<>>& UtilTool::AudioClips() {
    loadClips();
    return clipTable();
}

// The table is stored even when the folder held no picture, so the folder is not listed again.
// std::map keeps its nodes in place, so the returned pointer holds until Reset clears the map.
UtilTool::SpriteTable* UtilTool::LoadFolder(std::string_view key) {
    auto known = TextureDirectName().find(key);
    if (known == TextureDirectName().end()) return nullptr;
    SpriteTable table;
    platform::ResourceLoader loader;
    platform::App* app = platform::App::current();
    for (const auto& file : loader.listFiles(known->second, {".png"})) {
        // Pictures of sub-folders belong to their own keys (the boards are large).
        if (file.parent_path() != std::filesystem::path(known->second)) continue;
        std::string name = file.stem().string();
        if (table.count(name)) {
            platform::Log::error("Two pictures named " + name + " in " + known->second);
            continue;
        }
        // Without an App only the path is recorded, and GetSprite can load the picture later.
        if (app) app->textures().loadFile(loader.root() / file);
        table[name] = (loader.root() / file).string();
    }
    return &Textures().emplace(std::string(key), std::move(table)).first->second;
}

const platform::Sprite* UtilTool::GetSprite(std::string_view directoryName, std::string_view name) {
    if (directoryName.empty() || name.empty()) return nullptr;
    auto cached = Textures().find(directoryName);
    SpriteTable* table = cached != Textures().end() ? &cached->second : LoadFolder(directoryName);
    if (!table) return nullptr;
    auto found = table->find(name);
    platform::App* app = platform::App::current();
    if (found == table->end() || !app) return nullptr;
    return app->textures().loadFile(found->second);
}

// Theme 2 with 'n' for White gives 2_wN@2x. toupper needs a value in the unsigned char range.
std::string UtilTool::GetPieceUIPath(int theme, char pieceType, bool isWhite) {
    return std::to_string(theme) + "_" + (isWhite ? "w" : "b") +
           static_cast<char>(std::toupper(static_cast<unsigned char>(pieceType))) + "@2x";
}

std::string UtilTool::GetPieceUIPath(int theme, const Piece& piece, bool isWhite) {
    return GetPieceUIPath(theme, piece.Type, isWhite);
}

std::string UtilTool::GetBoardUIPath(int theme) {
    return "ChessBoard_" + std::to_string(theme) + "@2x";
}

std::string UtilTool::GetAudioClip(std::string_view name) {
    return AudioClips().count(name) ? std::string(name) : std::string();
}

void UtilTool::Reset() {
    // Textures() loads the clips when they are not loaded, so it must run before the clip table
    // and flag are reset; run last, it would fill them again.
    Textures().clear();
    clipTable().clear();
    clipsLoaded() = false;
}

#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/render/Sprite.h"

class Piece;

// Names and caches the pictures of pieces and boards, and knows the sound clips. Folders are
// loaded whole on their first use and kept for the run, so a theme change costs look-ups only.
class UtilTool {
public:
    // Picture name -> its file under the resources folder.
    using SpriteTable = std::map<std::string, std::string, std::less<>>;

    // Folder key -> its pictures by name; filled on demand. The pictures themselves are kept by
    // the App's texture cache, so a new App (tests) never sees a stale one.
    static std::map<std::string, SpriteTable, std::less<>>& Textures();
    // Folder key -> resource folder.
    static const std::map<std::string, std::string, std::less<>>& TextureDirectName();
    // Clip names of the "Sounds" folder (the clips themselves live in the App's sound player,
    // which loads them when the first one is played).
    static const std::map<std::string, bool, std::less<>>& AudioClips();

    // nullptr for an empty argument, an unknown folder key or a missing picture.
    static const platform::Sprite* GetSprite(std::string_view directoryName, std::string_view name);
    // "{theme}_{w|b}{LETTER}@2x".
    static std::string GetPieceUIPath(int theme, char pieceType, bool isWhite);
    static std::string GetPieceUIPath(int theme, const Piece& piece, bool isWhite);
    // "ChessBoard_{theme}@2x".
    static std::string GetBoardUIPath(int theme);
    // The clip name when "Sounds" has it, else empty.
    static std::string GetAudioClip(std::string_view name);

    // Forgets the caches (a new App has new textures).
    static void Reset();

private:
    static SpriteTable* LoadFolder(std::string_view key);
};

/*
 * Turns picture files and pixels made in code into textures and keeps them as Sprites until
 * clear() or the destructor destroys them. A file goes through decode(), which refuses missing,
 * foreign or oversized pictures, and then add(), which makes the texture, smaller when the screen
 * could not show all its pixels, and stores it under a folder-and-name key. get() and loadFile()
 * look in sprites_ first and in unavailable_ second, so neither reads the same file twice until
 * clear() empties both. The pointers handed out lead into sprites_ and end with clear(). A new
 * pixel limit affects only pictures added after it.
 */
#include "platform/render/Textures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/base/Log.h"
#include "platform/base/ResourceCheck.h"
#include "platform/base/ResourceRoot.h"
#include "platform/render/DrawContext.h"
#include "platform/render/PictureScale.h"

namespace platform {

namespace {
// The conversion gives one layout to scan whatever the surface's own format. RGBA32 names the
// order of the bytes in memory, so alpha is byte 3 of each pixel on any machine. If the conversion
// fails the picture counts as not opaque, which only costs blending.
bool fullyOpaque(SDL_Surface* surface) {
    if (!surface->format->Amask) return true;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    bool opaque = true;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h && opaque; ++y) {
        // Rows lie pitch bytes apart, which can be more than w * 4.
        auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return opaque;
}

std::string generic(const std::filesystem::path& p) {
    return p.lexically_normal().generic_string();
}

// The largest picture the game draws is a few million pixels; a header may declare far more,
// and decoding it would take gigabytes.
constexpr uint64_t kMaxPixels = 4096ull * 4096;

// The size a PNG declares in its header; false when the text does not start as a PNG.
bool declaredPngSize(std::istream& in, uint32_t& width, uint32_t& height) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach exactly to the end of the height: signature 0-7, chunk length 8-11, "IHDR"
    // 12-15, width 16-19, height 20-23. A shorter file fails the read.
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    if (std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0)
        return false;
    // Put together byte by byte, so the machine's own byte order does not matter: 00 00 05 00
    // gives 5 * 256 = 1280.
    const auto bigEndian = [&](int at) {
        return uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 |
               uint32_t{header[at + 2]} << 8 | uint32_t{header[at + 3]};
    };
    width = bigEndian(16);
    height = bigEndian(20);
    return true;
}
// The web site ships opaque pictures as JPEG under their PNG names (web/package). Its size is
// known only once decoded; the site's own files are the only JPEGs the game reads.
bool jpegSize(const std::filesystem::path& file, uint32_t& width, uint32_t& height) {
    std::ifstream in(file, std::ios::binary);
    unsigned char magic[3] = {};
    if (!in.read(reinterpret_cast<char*>(magic), 3) || magic[0] != 0xff || magic[1] != 0xd8 ||
        magic[2] != 0xff)
        return false;
    SDL_Surface* probe = IMG_Load(file.c_str());
    if (!probe) return false;
    width = static_cast<uint32_t>(probe->w);
    height = static_cast<uint32_t>(probe->h);
    SDL_FreeSurface(probe);
    return true;
}
}  // namespace

Textures::Textures(SDL_Renderer* renderer) : renderer_(renderer) {}

Textures::~Textures() {
    clear();
}

// Every Sprite pointer returned so far dangles after this, and every copied Sprite holds a
// destroyed texture. Forgetting the loaded folders and the failures as well lets get() read from
// disk again.
void Textures::clear() {
    for (auto& [k, s] : sprites_)
        if (s.texture) SDL_DestroyTexture(s.texture);
    DrawContext::textureReleased();
    sprites_.clear();
    loadedFolders_.clear();
    unavailable_.clear();
}

std::string Textures::key(std::string_view folder, std::string_view name) {
    // Different spellings of a folder must meet in one key: "Textures/./Game/" and "Textures/Game"
    // both give "Textures/Game|name". Normalising keeps a trailing slash, hence the loop.
    std::string k = generic(std::filesystem::path(folder));
    while (!k.empty() && k.back() == '/') k.pop_back();
    return k + "|" + std::string(name);
}

std::filesystem::path Textures::resolve(const std::filesystem::path& folder) const {
    return folder.is_absolute() ? folder : resourceRoot() / folder;
}

// Returns a new surface that the caller frees, or nullptr when the picture is to be used as it is.
// With a limit of 1.5 an "@2x" picture gets the factor 0.75 and shrinks; one without the suffix
// gets 1.5 and stays.
SDL_Surface* Textures::shrunkForScreen(std::string_view name, SDL_Surface* picture) const {
    if (pixelsPerUnitLimit_ <= 0) return nullptr;
    std::string_view stem = name;
    // loadFile() passes names with their extension, the other loaders pass bare stems; "@2x" has
    // to be at the end to be recognised.
    if (stem.ends_with(".png")) stem.remove_suffix(4);
    const float perUnit = stem.ends_with("@2x") ? 2.0f : 1.0f;
    const float factor = pixelsPerUnitLimit_ / perUnit;
    // Below a tenth saved, a second copy of the pixels is not worth it.
    return factor < 0.9f ? shrinkPicture(picture, factor) : nullptr;
}

// The surface stays the caller's to free; only the shrunk copy is freed here. On failure nullptr
// is returned and a sprite already stored under the name is left untouched.
const Sprite* Textures::add(std::string_view folder, std::string_view name, SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* small = shrunkForScreen(name, surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, small ? small : surface);
    Sprite s;
    if (small) {
        // Taken from the real sizes, not from the factor, since the shrunk size is in whole
        // pixels. A picture 1000 wide kept at 750 gives 0.75, so texels() maps x = 100 to 75.
        s.texelsX = float(small->w) / surface->w;
        s.texelsY = float(small->h) / surface->h;
        SDL_FreeSurface(small);
    }
    if (!texture) {
        Log::error("Textures: cannot make a texture for " + std::string(name) + ": " +
                   SDL_GetError());
        return nullptr;
    }
    std::string k = key(folder, name);
    // The old texture goes only once the new one exists. The map entry is then overwritten in
    // place, so pointers to it see the new picture, while earlier copies of the Sprite keep the
    // destroyed texture.
    if (auto it = sprites_.find(k); it != sprites_.end() && it->second.texture) {
        SDL_DestroyTexture(it->second.texture);
        DrawContext::textureReleased();
    }
    s.texture = texture;
    // Size and opacity come from the full picture, not the shrunk copy, because layout and borders
    // count in its pixels.
    s.width = surface->w;
    s.height = surface->h;
    s.opaque = fullyOpaque(surface);
    s.name = std::string(name);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return &(sprites_[k] = s);
}

SDL_Surface* Textures::decode(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (checkResourceRoot()) Log::warning("Textures: cannot open " + file.string());
        return nullptr;
    }
    uint32_t width = 0, height = 0;
    if (!declaredPngSize(in, width, height) && !jpegSize(file, width, height)) {
        Log::warning("Textures: cannot read " + file.string() + ": not a PNG picture");
        return nullptr;
    }
    // The product needs 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
    if (width == 0 || height == 0 || uint64_t{width} * height > kMaxPixels) {
        Log::warning("Textures: refused " + file.string() + ": it declares " +
                     std::to_string(width) + " x " + std::to_string(height) +
                     " pixels; a picture may have from 1 to " + std::to_string(kMaxPixels));
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) Log::warning("Textures: cannot read " + file.string() + ": " + IMG_GetError());
    return surface;
}

// Returns how many pictures became sprites. Calling it again for the same folder decodes every
// file again and replaces the textures.
int Textures::loadFolder(const std::filesystem::path& folder) {
    std::string folderKey = generic(folder);
    // Marked before the folder is even looked for: from here on get() does not search the disk for
    // names in it, whether or not the folder exists.
    loadedFolders_[key(folderKey, "")] = true;
    std::filesystem::path dir = resolve(folder);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        if (checkResourceRoot()) Log::warning("Textures: no folder " + dir.string());
        return 0;
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::directory_iterator(dir, ec);
         it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (it->is_regular_file() && it->path().extension() == ".png") files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the order of loading and of warnings
    // repeatable.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& file : files) {
        SDL_Surface* surface = decode(file);
        if (!surface) {
            // decode() has already warned, so a later get() of this name returns nullptr without a
            // second message.
            unavailable_.insert(key(folderKey, file.stem().string()));
            continue;
        }
        if (add(folderKey, file.stem().string(), surface)) ++loaded;
        SDL_FreeSurface(surface);
    }
    return loaded;
}

const Sprite* Textures::loadFile(const std::filesystem::path& file) {
    // The whole path serves as the name and the folder is empty, the same pair add() receives
    // below; otherwise the next call would miss the sprite.
    std::string k = key("", generic(file));
    if (auto it = sprites_.find(k); it != sprites_.end()) return &it->second;
    // A picture that failed is not decoded again at every use.
    if (unavailable_.contains(k)) return nullptr;
    SDL_Surface* surface = decode(resolve(file));
    const Sprite* s = surface ? add("", generic(file), surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!s) unavailable_.insert(k);
    return s;
}

const Sprite* Textures::get(std::string_view folder, std::string_view name) {
    std::string k = key(folder, name);
    if (auto it = sprites_.find(k); it != sprites_.end()) return &it->second;
    if (unavailable_.contains(k)) return nullptr;
    // Noted as unavailable in advance and taken back only on success, so each way of failing below
    // is remembered without code of its own.
    unavailable_.insert(k);
    std::filesystem::path file = resolve(folder) / (std::string(name) + ".png");
    std::error_code ec;
    // For a folder already loaded, a name not in sprites_ cannot be gained from disk, so the file
    // is not looked for.
    if (!loadedFolders_.count(key(folder, "")) && std::filesystem::exists(file, ec)) {
        SDL_Surface* surface = decode(file);  // says why it fails
        const Sprite* s = surface ? add(generic(folder), name, surface) : nullptr;
        if (surface) SDL_FreeSurface(surface);
        if (s) unavailable_.erase(k);
        return s;
    }
    if (checkResourceRoot())
        Log::warning("Textures: no picture \"" + std::string(name) + "\" in " +
                     std::string(folder));
    return nullptr;
}

}  // namespace platform

#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// Open fonts by name and pixel size. A name is looked up as resources/Fonts/<name>.ttf, then
// in the system DejaVu folder; an unknown name or a file that does not open falls back to
// DejaVuSans with one warning.
class Fonts {
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    TTF_Font* get(const std::string& name, int pixelSize);
    // Where a font of that name may be, in the order tried: resources/Fonts, the system
    // folder, then the default font there.
    static std::vector<std::filesystem::path> candidates(const std::string& name);

private:
    // The first candidate that opens; empty when none does.
    static std::filesystem::path choose(const std::string& name);

    std::map<std::pair<std::string, int>, TTF_Font*> open_;
    std::map<std::string, std::filesystem::path> paths_;
    bool ready_ = false;
};

}  // namespace platform

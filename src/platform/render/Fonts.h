#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// Open fonts by name and pixel size. A name is looked up as resources/Fonts/<name>.ttf, then
// in the system DejaVu folder; an unknown name falls back to DejaVuSans with one warning.
class Fonts {
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    TTF_Font* get(const std::string& name, int pixelSize);
    static std::filesystem::path locate(const std::string& name);

private:
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
    std::map<std::string, std::filesystem::path> paths_;
    bool ready_ = false;
};

}  // namespace platform

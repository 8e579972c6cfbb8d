#pragma once

#include <array>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ResourceRoot.h"

namespace platform {

// A text resource as found in a folder.
struct TextResource {
    std::string name;  // the file name without extension: "UI"
    std::string path;  // the resource path without extension: "Localization/English/UI"
    std::string text;
};

// Reads the packaged resources. Resource paths are relative to the root, use "/" and carry no
// extension for text resources ("PuzzleLevels/3" is PuzzleLevels/3.txt). A path that would leave
// the root (absolute, "..", a link pointing outside) is refused with a log line.
class ResourceLoader {
public:
    // The extensions a text resource may have, in the order they are tried.
    static constexpr std::array<std::string_view, 3> kTextExtensions = {".json", ".txt", ".xml"};

    explicit ResourceLoader(std::filesystem::path root = resourceRoot());

    const std::filesystem::path& root() const { return root_; }

    // nullopt when there is no such text resource or the path is refused.
    std::optional<std::string> loadText(std::string_view path) const;
    // Every text resource in the folder and below, sorted by resource path.
    std::vector<TextResource> loadTexts(std::string_view folder) const;
    // Files in the folder and below with one of the extensions, as paths relative to the root
    // (with extension), sorted. For pictures and sounds.
    std::vector<std::filesystem::path> listFiles(
        std::string_view folder, std::initializer_list<std::string_view> extensions) const {
        return listFiles(folder, std::span<const std::string_view>(extensions));
    }
    std::vector<std::filesystem::path> listFiles(
        std::string_view folder, std::span<const std::string_view> extensions) const;

private:
    std::optional<std::filesystem::path> resolve(std::string_view path) const;
    std::filesystem::path canonicalRoot() const;

    std::filesystem::path root_;
};

}  // namespace platform

/*
 * Turns resource paths into texts and file lists while holding them to the root folder. A
 * requested path first passes resolve(), which compares its canonical form, links followed, with
 * the canonical root. loadText() then tries the known extensions in turn, while loadTexts() reads
 * what listFiles() found by walking a folder. A resource that is refused or cannot be read costs a
 * warning and is left out of the result.
 */
#include "platform/base/ResourceLoader.h"

#include <algorithm>

#include "platform/base/AtomicFile.h"
#include "platform/base/Log.h"

namespace platform {
namespace {

// Compares whole path parts, not characters: /data/res2 is not inside /data/res. Both paths must
// be canonical, or a link or ".." would defeat the comparison.
bool isInside(const std::filesystem::path& file, const std::filesystem::path& root) {
    auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end();
}

bool hasExtension(const std::filesystem::path& file, std::span<const std::string_view> extensions) {
    // The match is exact, dot and letter case included: ".PNG" does not match ".png".
    std::string extension = file.extension().string();
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

}  // namespace

ResourceLoader::ResourceLoader(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path ResourceLoader::canonicalRoot() const {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::weakly_canonical(root_, ec);
    if (ec) path = root_.lexically_normal();
    // A trailing slash leaves an empty last part that no file path would match in isInside(), so
    // it is dropped.
    return path.has_filename() ? path : path.parent_path();
}

std::optional<std::filesystem::path> ResourceLoader::resolve(std::string_view path) const {
    std::filesystem::path relative(path);
    // Joining an absolute path to root_ would replace root_ altogether. A ".." is refused even
    // where the result would stay inside, as in "a/../b".
    bool refused = relative.has_root_path();
    for (const auto& part : relative) refused = refused || part == "..";
    std::error_code ec;
    std::filesystem::path full = std::filesystem::weakly_canonical(root_ / relative, ec);
    if (!refused && !ec && isInside(full, canonicalRoot())) return full;
    Log::warning("Resource path refused, it leaves the resources folder: " + std::string(path));
    return std::nullopt;
}

std::optional<std::string> ResourceLoader::loadText(std::string_view path) const {
    // Refuses a bad path before exists() below can look outside the root.
    if (path.empty() || !resolve(path)) return std::nullopt;
    for (std::string_view extension : kTextExtensions) {
        std::string withExtension = std::string(path) + std::string(extension);
        std::error_code ec;
        // The first extension that exists decides: with both 3.json and 3.txt present, "3" gives
        // 3.json, and a failed read does not fall through to 3.txt.
        if (!std::filesystem::exists(root_ / withExtension, ec)) continue;
        // The file itself may be a link that points outside.
        std::optional<std::filesystem::path> file = resolve(withExtension);
        if (!file) return std::nullopt;
        std::string error;
        if (std::optional<std::string> text = readWholeFile(*file, &error)) return text;
        Log::warning("Resource " + std::string(path) + ": " + error);
        return std::nullopt;
    }
    return std::nullopt;
}

std::vector<TextResource> ResourceLoader::loadTexts(std::string_view folder) const {
    std::vector<TextResource> resources;
    for (const std::filesystem::path& file : listFiles(folder, kTextExtensions)) {
        std::string error;
        std::optional<std::string> text = readWholeFile(root_ / file, &error);
        if (!text) {
            Log::warning("Resource " + file.generic_string() + " cannot be read: " + error);
            continue;
        }
        std::filesystem::path withoutExtension = file;
        withoutExtension.replace_extension();
        resources.push_back(
            {file.stem().string(), withoutExtension.generic_string(), std::move(*text)});
    }
    return resources;
}

std::vector<std::filesystem::path> ResourceLoader::listFiles(
    std::string_view folder, std::span<const std::string_view> extensions) const {
    std::vector<std::filesystem::path> files;
    std::optional<std::filesystem::path> start = resolve(folder);
    std::error_code ec;
    if (!start || !std::filesystem::is_directory(*start, ec)) return files;
    const std::filesystem::path rootPath = canonicalRoot();
    // A failed step sets ec and ends the walk; the files found until then are still returned.
    for (auto it = std::filesystem::recursive_directory_iterator(*start, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || !hasExtension(it->path(), extensions)) continue;
        // A link inside the folder may still point outside the root.
        std::filesystem::path target = std::filesystem::weakly_canonical(it->path(), ec);
        if (ec || !isInside(target, rootPath)) {
            Log::warning("Resource refused, it leaves the resources folder: " +
                         it->path().string());
            continue;
        }
        files.push_back(std::filesystem::relative(it->path(), *start, ec).lexically_normal());
    }
    // The names so far are relative to the start folder. Putting the requested folder in front
    // makes them relative to the root: "Localization" and "English/UI.json" give
    // "Localization/English/UI.json".
    std::filesystem::path prefix = std::filesystem::path(folder).lexically_normal();
    for (auto& file : files) file = (prefix / file).lexically_normal();
    // Directory iteration has no specified order, so sorting keeps the result the same from run to
    // run.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.generic_string() < b.generic_string(); });
    return files;
}

}  // namespace platform

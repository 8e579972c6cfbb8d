/*
 * Picks a language from a JSON configuration, reads that language's text files and answers
 * look-ups, giving the caller's fallback where a text is missing. The first Instance() call builds
 * the object and runs LoadContent, which settles the language and ends in SetLanguage, which
 * reloads the texts. Each text goes into two maps: one per file for GetFromFile and a flat one for
 * GetStringByKey. Load failures are logged once; _resourcesMissing and, for GetFromFile,
 * _brokenFiles then silence the look-up warnings they would cause.
 */
#include "Language/LanguageService.h"

#include <algorithm>

#include "Language/CompositeFormat.h"
#include "Language/CurrentLanguage.h"
#include "platform/base/Log.h"
#include "platform/base/ResourceCheck.h"

using platform::Log;

namespace {

// One owner shared by Instance() and Refresh(). Resetting it destroys the service, so references
// from an earlier Instance() must not be kept across a Refresh().
std::unique_ptr<LanguageService>& instanceSlot() {
    static std::unique_ptr<LanguageService> instance;
    return instance;
}

nlohmann::ordered_json readConfig() {
    std::optional<std::string> text = platform::ResourceLoader().loadText("LocalizationConfig");
    if (!text) {
        // The missing configuration is reported only when the resources folder itself is there.
        if (platform::checkResourceRoot())
            Log::error(
                "Localization configuration \"LocalizationConfig\" not found; using English");
        return nlohmann::ordered_json::object();
    }
    try {
        nlohmann::ordered_json config = nlohmann::ordered_json::parse(*text);
        if (config.is_object()) return config;
        Log::error("Localization configuration is not a JSON object; using English");
    } catch (const nlohmann::json::exception& e) {
        Log::error(std::string("Localization configuration is not valid JSON: ") + e.what());
    }
    // With an empty object LoadAllLanguages has no members to add, and English stays the choice.
    return nlohmann::ordered_json::object();
}

}  // namespace

LanguageService& LanguageService::Instance() {
    std::unique_ptr<LanguageService>& instance = instanceSlot();
    if (!instance) {
        // The constructor is private, so std::make_unique could not call it.
        instance.reset(new LanguageService());
        instance->LoadContent();
    }
    return *instance;
}

void LanguageService::Refresh() {
    instanceSlot().reset();
}

// English is listed before any configuration is read, so HasLanguage() accepts it even when the
// configuration is empty or unreadable.
LanguageService::LanguageService() : Languages{LanguageInfo::English}, _language("English") {}

void LanguageService::LoadContent() {
    LoadAllLanguages(readConfig());
}

void LanguageService::LoadAllLanguages(const nlohmann::ordered_json& config) {
    LanguageInfo chosen = LanguageInfo::English;
    for (const auto& [key, value] : config.items()) {
        if (!value.is_string()) {
            Log::warning("Localization configuration member \"" + key +
                         "\" is not a language name");
            continue;
        }
        const std::string name = value.get<std::string>();
        LanguageNames.push_back(name);
        Languages.emplace_back(name);
        // back() is the entry just added. With "Default" naming French, another member naming
        // German and a German device, chosen goes from English to French here and to German in the
        // loop below.
        if (key == "Default") chosen = Languages.back();
    }
    // The device's language beats the default; of several entries the last one wins.
    for (const LanguageInfo& language : Languages)
        if (language.Name == CurrentLanguage::Language()) chosen = language;
    SetLanguage(chosen);
}

void LanguageService::SetLanguage(const LanguageInfo& value) {
    if (HasLanguage(value)) {
        _language = value;
    } else {
        Log::error("Invalid Language: " + value.Name);
        _language = LanguageInfo("English");
    }
    // Runs in both branches, so the loaded texts match _language even after a refused value.
    ReadJosnFiles();
}

bool LanguageService::HasLanguage(const LanguageInfo& language) const {
    return std::find(Languages.begin(), Languages.end(), language) != Languages.end();
}

void LanguageService::ReadJosnFiles() {
    // Everything of the previous language goes first; if the new one has no files, look-ups then
    // give fallbacks instead of texts in the old language.
    _strings.clear();
    _stringsByFile.clear();
    _brokenFiles.clear();
    _files.clear();
    _resourcesMissing = false;
    std::vector<platform::TextResource> resources =
        platform::ResourceLoader().loadTexts("Localization/" + _language.Name + "/");
    if (resources.empty()) {
        // Tells a missing resources folder from a language without files; only the second is
        // logged here.
        _resourcesMissing = !platform::checkResourceRoot();
        if (!_resourcesMissing) Log::error("Localization Files Not Found : " + _language.Name);
        return;
    }
    for (const platform::TextResource& resource : resources) ReadTextAsset(resource);
}

void LanguageService::ReadTextAsset(const platform::TextResource& resource) {
    nlohmann::ordered_json document;
    try {
        document = nlohmann::ordered_json::parse(resource.text);
    } catch (const nlohmann::json::exception& e) {
        Log::error("Localization file " + resource.path +
                   " cannot be parsed, its texts fall back to the built-in ones: " + e.what());
        _brokenFiles.insert(resource.name);
        return;
    }
    if (!document.is_object()) {
        Log::error("Localization file " + resource.path +
                   " is not a JSON object, its texts fall back to the built-in ones");
        _brokenFiles.insert(resource.name);
        return;
    }
    // Resources with the same name share one map, and _files lists that name once.
    auto [fileTexts, added] = _stringsByFile.try_emplace(resource.name);
    if (added) {
        _files.push_back(resource.name);
    } else {
        Log::warning("Localization file name used twice, texts merged : " + resource.path);
    }
    for (const auto& [key, value] : document.items()) {
        // A value that is not a string costs only its own key; the rest of the file still loads.
        if (!value.is_string()) {
            Log::warning("Localization value is not a text : " + resource.path + " : " + key);
            continue;
        }
        const std::string text = value.get<std::string>();
        // try_emplace keeps the first text. If two files both define "ok", each file's map holds
        // its own text, while _strings keeps the one read first.
        fileTexts->second.try_emplace(key, text);
        if (!_strings.try_emplace(key, text).second)
            Log::warning("Duplicate string : " + resource.text + " : " + key);
    }
}

std::string LanguageService::GetFromFile(std::string_view groupId, std::string_view key,
                                         std::string_view fallback, const FormatArgs& args) const {
    auto file = _stringsByFile.find(groupId);
    if (file == _stringsByFile.end()) {
        if (!_resourcesMissing && !_brokenFiles.contains(groupId))
            Log::warning("Localization File Not Found : " + std::string(groupId));
        // The fallback goes back exactly as given; args are applied only to a text that was found.
        return std::string(fallback);
    }
    auto text = file->second.find(key);
    if (text == file->second.end()) {
        if (!_resourcesMissing) Log::warning("Localization Key Not Found : " + std::string(key));
        return std::string(fallback);
    }
    return formatted(key, text->second, args);
}

std::string LanguageService::GetStringByKey(std::string_view key, std::string_view fallback) const {
    auto text = _strings.find(key);
    if (text != _strings.end()) return text->second;
    if (!_resourcesMissing)
        Log::warning("Localization Key Not Found " + _language.Name + " : " + std::string(key) +
                     " ");
    return std::string(fallback);
}

void LanguageService::UpdateText(const TextBinding& text, std::string_view key,
                                 const FormatArgs& values) const {
    if (!text) return;
    // The fallback is formatted here too: a label showing "Level {0}" with the value 3 becomes
    // "Level 3" even when the key is missing.
    text.set(formatted(key, GetStringByKey(key, text.get()), values));
}

std::string LanguageService::formatted(std::string_view key, const std::string& text,
                                       const FormatArgs& args) const {
    // Without arguments the text is not parsed at all, so a doubled "{{" stays doubled.
    if (args.empty()) return text;
    if (std::optional<std::string> filled = FormatComposite(text, args)) return *filled;
    Log::warning("Localization text does not fit its arguments : " + std::string(key));
    return text;
}

#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Language/LanguageInfo.h"
#include "Language/TextBinding.h"
#include "platform/base/ResourceLoader.h"

// The translated texts of one language, chosen once: the device's language when the
// configuration lists it, else the configuration's "Default", else English. Texts live in
// Localization/<language>/*.json as flat key/text objects; a missing text gives the caller's
// fallback and a warning, never an exception.
class LanguageService {
public:
    using Texts = std::map<std::string, std::string, std::less<>>;
    using FormatArgs = std::vector<std::string>;

    // Built and loaded at the first use (main thread only).
    static LanguageService& Instance();
    // Forgets the instance; the next Instance() chooses and loads again.
    static void Refresh();

    LanguageService(const LanguageService&) = delete;
    LanguageService& operator=(const LanguageService&) = delete;

    const LanguageInfo& Language() const { return _language; }
    // Takes English (and logs) for a language the configuration does not list; loads its texts.
    void SetLanguage(const LanguageInfo& value);
    bool HasLanguage(const LanguageInfo& language) const;

    // The text of the key in the named file, formatted with args when there are any.
    std::string GetFromFile(std::string_view groupId, std::string_view key,
                            std::string_view fallback, const FormatArgs& args = {}) const;
    // The text of the key from any file (the first file loaded wins).
    std::string GetStringByKey(std::string_view key, std::string_view fallback) const;
    // Sets the label to the key's text, its current text being the fallback.
    void UpdateText(const TextBinding& text, std::string_view key, const FormatArgs& values) const;

    void LoadContent();
    void LoadAllLanguages(const nlohmann::ordered_json& config);
    void ReadJosnFiles();
    void ReadTextAsset(const platform::TextResource& resource);

    const std::vector<std::string>& Files() const { return _files; }
    const std::map<std::string, Texts, std::less<>>& StringsByFile() const {
        return _stringsByFile;
    }
    const Texts& Strings() const { return _strings; }

    std::vector<std::string> LanguageNames;  // from the configuration, in its order
    std::vector<LanguageInfo> Languages;     // English first, then one per configuration member

private:
    LanguageService();

    std::string formatted(std::string_view key, const std::string& text,
                          const FormatArgs& args) const;

    LanguageInfo _language;
    std::vector<std::string> _files;
    std::map<std::string, Texts, std::less<>> _stringsByFile;
    // Files that could not be read: reported once when read, not again at every lookup.
    std::set<std::string, std::less<>> _brokenFiles;
    // Without a resources folder every look-up falls back; that was said once.
    bool _resourcesMissing = false;
    Texts _strings;
};

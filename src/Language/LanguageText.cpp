/*
 * Fills a bound label with text from LanguageService, on request or when the label is enabled.
 */
#include "Language/LanguageText.h"

#include "Language/LanguageService.h"

void LanguageText::Init(TextBinding label) {
    if (!lb) lb = std::move(label);
}

std::string LanguageText::SetText(std::string file, std::string key,
                                  std::vector<std::string> args) {
    File = std::move(file);
    Key = std::move(key);
    param = std::move(args);
    std::string text = LanguageService::Instance().GetFromFile(File, Key, currentText(), param);
    if (lb) lb.set(text);
    // Set even when no label is bound yet, so OnEnable will not fill a label bound later.
    issetText = true;
    return text;
}

void LanguageText::OnEnable() {
    if (issetText || File.empty() || Key.empty() || !lb) return;
    lb.set(LanguageService::Instance().GetFromFile(File, Key, lb.get()));
}

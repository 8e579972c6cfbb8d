// A localization file: any text is refused once or gives texts that every look-up, with or
// without arguments to fill in, hands back without failing.
#include "FuzzInput.h"
#include "Language/LanguageService.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LanguageService::Refresh();
    LanguageService& service = LanguageService::Instance();
    service.ReadTextAsset({"Fuzzed", "Localization/English/Fuzzed", fuzz::Text(data, size)});
    const auto file = service.StringsByFile().find("Fuzzed");
    if (file == service.StringsByFile().end()) return 0;
    for (const auto& [key, text] : file->second) {
        service.GetFromFile("Fuzzed", key, "fallback");
        service.GetFromFile("Fuzzed", key, "fallback", {"one", "{1}", ""});
        service.GetStringByKey(key, "fallback");
    }
    return 0;
}

// The JSON stores (preference store and save package) reading their file: any text gives a
// store that answers every kind of look-up, and what it then writes reads back the same.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzInput.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/SavePackage.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fuzz_json_store_" + std::to_string(getpid()));
    return folder;
}

void AskEverything(const platform::PreferenceStore& store, const platform::SavePackage& package) {
    for (const char* key : {"Theme", "GameData", "Bg", "", "values"}) {
        store.getInt(key, 7);
        store.getString(key, "x");
        package.load(key, 3);
        package.load(key, true);
        package.loadInRange(key, 1, 1, 4);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    // The same text as each kind of store's file.
    const std::filesystem::path file = Folder() / "preferences.json";
    const std::filesystem::path packageFile = Folder() / "savepackage.json";
    std::ofstream(file, std::ios::binary) << fuzz::Text(data, size);
    std::ofstream(packageFile, std::ios::binary) << fuzz::Text(data, size);
    {
        platform::PreferenceStore store(file);
        platform::SavePackage package(packageFile);
        AskEverything(store, package);
        store.setInt("Added", 1);
        fuzz::Check(store.save(), "the store cannot write its file");
    }
    platform::PreferenceStore reread(file);
    fuzz::Check(reread.getInt("Added", 0) == 1, "a written store does not read back");
    return 0;
}

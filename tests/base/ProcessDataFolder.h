#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <system_error>

// One data folder for the whole test process, made on first use and removed when the tests end:
// the stores resolve their files once, so every test of the process shares it.
inline const std::filesystem::path& ProcessDataFolder() {
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/chess-test-data-XXXXXX";
        const char* made = mkdtemp(pattern);
        setenv("CHESS_DATA_DIR", made, 1);
        return std::filesystem::path(made);
    }();
    return folder;
}

struct RemoveProcessDataFolder : ::testing::Environment {
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(ProcessDataFolder(), ec);
    }
};
inline const auto* const removeProcessDataFolder =
    ::testing::AddGlobalTestEnvironment(new RemoveProcessDataFolder);

#pragma once

#include <gtest/gtest.h>

#include "platform/base/PreferenceStore.h"
#include "state/GameData.h"
#include "state/PlayerData.h"

// Each test starts with an empty in-memory preference store and no loaded records.
class StoredRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::PreferenceStore::useMemoryOnly();
        GameData::ResetInstanceForTests();
        PlayerData::ResetInstanceForTests();
        PlayerData::RedrawStatistics = nullptr;
    }
    void TearDown() override { SetUp(); }
};

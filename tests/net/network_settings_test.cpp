/*
 * Checks which addresses count as usable and how an address is looked up. isHttpAddress decides on
 * the form alone. networkAddress takes the name of an environment variable and of a setting, and
 * gives either a cleaned address or nullopt, which means offline.
 */
#include <gtest/gtest.h>

#include "base/EnvVar.h"
#include "platform/base/NetworkSettings.h"

using platform::isHttpAddress;
using platform::networkAddress;

// Accepted are plain http addresses with a host, optionally followed by a port and a path. An
// empty host, a space or a query makes the address unusable.
TEST(NetworkSettings, AddressForms) {
    struct Case {
        const char* address;
        bool ok;
    } cases[] = {
        {"http://127.0.0.1:8080", true},
        {"http://time.example.org", true},
        {"http://host:1/time", true},
        {"http://[::1]:80", true},
        {"https://host", false},
        {"ftp://host", false},
        {"http://", false},
        {"http://:80", false},
        {"http://host/a b", false},
        {"http://ho st", false},
        {"http://host/x?y=1", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isHttpAddress(c.address), c.ok) << c.address;
}

TEST(NetworkSettings, EnvironmentWinsAndBadAddressesAreOffline) {
    {
        // The trailing slash is dropped from the result.
        EnvVar env("CHESS_TEST_ADDRESS", "http://127.0.0.1:9/");
        EXPECT_EQ(networkAddress("CHESS_TEST_ADDRESS", "TimeServer"), "http://127.0.0.1:9");
    }
    {
        EnvVar env("CHESS_TEST_ADDRESS", "javascript:alert(1)");
        EXPECT_EQ(networkAddress("CHESS_TEST_ADDRESS", "TimeServer"), std::nullopt);
    }
    // The shipped settings name no server: offline.
    EnvVar unset("CHESS_TEST_ADDRESS", nullptr);
    EXPECT_EQ(networkAddress("CHESS_TEST_ADDRESS", "TimeServer"), std::nullopt);
    EXPECT_EQ(networkAddress("CHESS_TEST_ADDRESS", "OnlineCheck"), std::nullopt);
}

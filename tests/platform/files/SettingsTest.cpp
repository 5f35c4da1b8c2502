/*
 * Checks how settings are flattened from JSON into dotted keys and which source wins when several
 * hold the same key. A value given to set comes first, then the environment, then the loaded
 * document, and last the fallback passed by the caller. Failed loads are checked too: they drop
 * what was loaded before and log a reason without quoting the contents.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/files/Settings.h"
#include "support/TestPaths.h"

namespace {

using engine::Settings;

// Covers nested objects at two depths, a top-level string, numbers, a boolean, a list and a null.
constexpr const char* document = R"({
  "net": { "probeUrl": "https://probe.example/204", "retries": 3, "fast": true,
           "deep": { "key": "nested" } },
  "store": "market://details",
  "ratio": 0.5, "list": [1, 2], "none": null
})";

TEST(Settings, NestedObjectsBecomeDottedKeys) {
    Settings settings;
    ASSERT_TRUE(settings.loadText(document, "test"));
    EXPECT_EQ(settings.get("net.probeUrl"), "https://probe.example/204");
    EXPECT_EQ(settings.get("net.deep.key"), "nested");
    EXPECT_EQ(settings.get("store"), "market://details");
    // Values that are not strings come back as compact JSON text: 3 becomes "3" and [1, 2] becomes
    // "[1,2]".
    EXPECT_EQ(settings.get("net.retries"), "3");
    EXPECT_EQ(settings.get("net.fast"), "true");
    EXPECT_EQ(settings.get("ratio"), "0.5");
    EXPECT_EQ(settings.get("list"), "[1,2]");
    // A null is a present key with an empty value, so the fallback is not used, unlike for a
    // missing key.
    EXPECT_EQ(settings.get("none", "fallback"), "");
    EXPECT_TRUE(settings.has("none"));
    EXPECT_EQ(settings.get("net", "fallback"), "fallback");  // an object is not a value
    EXPECT_EQ(settings.get("missing", "fallback"), "fallback");
    EXPECT_FALSE(settings.has("missing"));
}

TEST(Settings, EnvironmentOverridesTheFileAndSetOverridesBoth) {
    Settings settings;
    ASSERT_TRUE(settings.loadText(document, "test"));
    // The name is the prefix plus the key in upper case, with dots and dashes turned into
    // underscores, so keys that differ only in those share one variable. The assertions stand
    // before the setenv calls, so an early return cannot leave the variables set.
    ASSERT_EQ(Settings::environmentName("net.probeUrl"), "BUSLINE_SETTING_NET_PROBEURL");
    setenv("BUSLINE_SETTING_NET_PROBEURL", "http://env.example/", 1);
    setenv("BUSLINE_SETTING_ONLY_ENV", "from env", 1);
    EXPECT_EQ(settings.get("net.probeUrl"), "http://env.example/");
    EXPECT_EQ(settings.get("only.env"), "from env");
    EXPECT_TRUE(settings.has("only.env"));
    settings.set("net.probeUrl", "http://flag.example/");
    EXPECT_EQ(settings.get("net.probeUrl"), "http://flag.example/");
    unsetenv("BUSLINE_SETTING_NET_PROBEURL");
    unsetenv("BUSLINE_SETTING_ONLY_ENV");
    // The same object loses the key once the variable is unset, so the environment is read at
    // lookup and not copied when the document loads.
    EXPECT_FALSE(settings.has("only.env"));
    EXPECT_EQ(Settings::environmentName("store.url-2"), "BUSLINE_SETTING_STORE_URL_2");
}

TEST(Settings, BrokenFilesLoadNothingAndNeverLogTheirText) {
    struct Case {
        const char* text;
        const char* why;
    };
    // The first text cannot be parsed; the second is valid JSON but has an array at the top. Each
    // has its own reason in the log.
    for (Case c : {Case{R"({"pass": "hunter2secret" oops})", "not valid JSON"},
                   Case{R"(["hunter2secret"])", "does not hold a JSON object"}}) {
        Settings settings;
        // Something must be loaded first, so that the check on "old" below can show that a failed
        // load clears it.
        ASSERT_TRUE(settings.loadText(R"({"old": "value"})", "first"));
        engine::Log::startCapture();
        EXPECT_FALSE(settings.loadText(c.text, "broken.json"));
        engine::Log::stopCapture();
        EXPECT_FALSE(settings.has("old"));
        std::string log = engine::Log::capturedText();
        EXPECT_NE(log.find(c.why), std::string::npos) << log;
        EXPECT_NE(log.find("broken.json"), std::string::npos) << log;
        // Only the start of the secret is searched for, so a message that quotes just part of the
        // text is caught as well.
        EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
    }
    Settings missing;
    testsupport::TempDir dir;
    EXPECT_FALSE(missing.load((dir.path / "absent.json").string()));
}

TEST(Settings, ShippedFileNamesTheConnectivityProbe) {
    Settings settings;
    ASSERT_TRUE(settings.load((testsupport::sourceData() / "settings.json").string()));
    EXPECT_TRUE(settings.get("net.probeUrl").starts_with("https://"))
        << settings.get("net.probeUrl");
}

}  // namespace

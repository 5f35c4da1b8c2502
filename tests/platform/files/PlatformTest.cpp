/*
 * Checks how platform kinds are parsed and named, and when a question about an installed package
 * reaches the registered callback. Kind and callback are set through static calls and outlast a
 * test, so the fixture puts back the desktop kind and an empty callback after each one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/files/Platform.h"

namespace {

using engine::Platform;
using engine::PlatformKind;

class PlatformTest : public testing::Test {
  protected:
    void TearDown() override {
        Platform::setKind(PlatformKind::Desktop);
        // This also drops a lambda that holds a reference to a local of the test body, which is
        // gone by now.
        Platform::setPackageQuery({});
    }
};

TEST_F(PlatformTest, ParsesTheCommandLineNames) {
    EXPECT_EQ(Platform::parseKind("phone"), PlatformKind::Phone);
    EXPECT_EQ(Platform::parseKind("desktop"), PlatformKind::Desktop);
    EXPECT_EQ(Platform::parseKind("android"), std::nullopt);
    // Matching is exact and case-sensitive, and an unknown name gives nullopt instead of a default
    // kind.
    EXPECT_EQ(Platform::parseKind("Phone"), std::nullopt);
    EXPECT_STREQ(Platform::name(PlatformKind::Phone), "phone");
    EXPECT_STREQ(Platform::name(PlatformKind::Desktop), "desktop");
}

TEST_F(PlatformTest, PackageQueryIsAskedOnlyOnThePhone) {
    std::string asked;
    Platform::setPackageQuery([&](const std::string& id) {
        asked = id;
        return id == "com.example.installed";
    });
    EXPECT_FALSE(Platform::isPackageInstalled("com.example.installed"));  // desktop
    // The id is one the callback would accept, so the empty string shows that the desktop answers
    // false without calling it.
    EXPECT_EQ(asked, "");

    Platform::setKind(PlatformKind::Phone);
    EXPECT_TRUE(Platform::isPackageInstalled("com.example.installed"));
    EXPECT_EQ(asked, "com.example.installed");
    EXPECT_FALSE(Platform::isPackageInstalled("com.example.other"));
    EXPECT_FALSE(Platform::isPackageInstalled(""));
}

TEST_F(PlatformTest, PhoneWithoutAnAnswerSaysNotInstalled) {
    Platform::setKind(PlatformKind::Phone);
    EXPECT_FALSE(Platform::isPackageInstalled("com.example.any"));  // no query installed
    // An exception thrown by the query counts as "not installed" and must not reach the caller.
    Platform::setPackageQuery(
        [](const std::string&) -> bool { throw std::runtime_error("name not found"); });
    EXPECT_FALSE(Platform::isPackageInstalled("com.example.any"));
}

}  // namespace

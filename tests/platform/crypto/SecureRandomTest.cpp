/*
 * Two 64-byte draws could match, or one be all zero, only with a chance of 1 in 2^512; a draw of
 * no bytes is empty.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/crypto/SecureRandom.h"

namespace {

TEST(SecureRandom, DrawsFreshBytesEachTime) {
    const auto first = engine::SecureRandom::bytes(64);
    const auto second = engine::SecureRandom::bytes(64);
    ASSERT_EQ(first.size(), 64u);
    EXPECT_NE(first, second);
    EXPECT_FALSE(std::all_of(first.begin(), first.end(), [](auto b) { return b == 0; }));
    EXPECT_TRUE(engine::SecureRandom::bytes(0).empty());
}

}  // namespace

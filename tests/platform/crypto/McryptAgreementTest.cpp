// Our Rijndael-256 against libmcrypt's "rijndael-256", an independent
// implementation, on random keys, blocks and messages.
#include <gtest/gtest.h>
#include <mcrypt.h>

#include <array>
#include <random>
#include <vector>

#include "platform/crypto/Rijndael256.h"

namespace {

using engine::Rijndael256;
using Block = std::array<std::uint8_t, 32>;

// One libmcrypt cipher, opened in MODE ("ecb" or "cbc") under KEY and IV.
class Mcrypt {
  public:
    // Key and IV are taken by value because libmcrypt wants pointers to writable memory. If the
    // init fails, the module is closed here and the handle marked as failed, so the destructor
    // does not deinit or close it again; callers learn of it through ok().
    Mcrypt(const char* mode, Block key, Block iv) {
        handle_ = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr,
                                     const_cast<char*>(mode), nullptr);
        if (handle_ == MCRYPT_FAILED) return;
        if (mcrypt_generic_init(handle_, key.data(), static_cast<int>(key.size()), iv.data()) < 0) {
            mcrypt_module_close(handle_);
            handle_ = MCRYPT_FAILED;
        }
    }
    ~Mcrypt() {
        if (handle_ == MCRYPT_FAILED) return;
        mcrypt_generic_deinit(handle_);
        mcrypt_module_close(handle_);
    }
    // A copy would share the handle, and both destructors would close it.
    Mcrypt(const Mcrypt&) = delete;
    Mcrypt& operator=(const Mcrypt&) = delete;

    bool ok() const { return handle_ != MCRYPT_FAILED; }
    // Works in place, so the data must already be a whole number of 32-byte blocks. In CBC mode
    // the handle keeps the chaining state between calls, so a new message needs a new object.
    void encrypt(std::vector<std::uint8_t>& data) {
        mcrypt_generic(handle_, data.data(), static_cast<int>(data.size()));
    }
    void decrypt(std::vector<std::uint8_t>& data) {
        mdecrypt_generic(handle_, data.data(), static_cast<int>(data.size()));
    }

  private:
    MCRYPT handle_ = MCRYPT_FAILED;
};

class McryptAgreement : public testing::Test {
  protected:
    Block randomBlock() {
        Block block;
        for (auto& b : block) b = static_cast<std::uint8_t>(random_());
        return block;
    }
    std::vector<std::uint8_t> randomBytes(std::size_t length) {
        std::vector<std::uint8_t> bytes(length);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random_());
        return bytes;
    }
    // The seed is fixed and gtest builds a new fixture for each test, so a failing trial number
    // can be reproduced.
    std::mt19937 random_{20240611};
};

TEST_F(McryptAgreement, SingleBlocksAgreeBothWays) {
    for (int trial = 0; trial < 300; ++trial) {
        const Block key = randomBlock();
        const Block plain = randomBlock();
        // ECB has no chaining, so the IV passed here has no effect.
        Mcrypt theirs("ecb", key, Block{});
        ASSERT_TRUE(theirs.ok());
        std::vector<std::uint8_t> expected(plain.begin(), plain.end());
        theirs.encrypt(expected);

        const Rijndael256 ours(key);
        Block encrypted{}, decrypted{};
        ours.encryptBlock(plain, encrypted);
        ASSERT_EQ(std::vector<std::uint8_t>(encrypted.begin(), encrypted.end()), expected)
            << "trial " << trial;
        ours.decryptBlock(encrypted, decrypted);
        ASSERT_EQ(decrypted, plain) << "trial " << trial;
    }
}

TEST_F(McryptAgreement, CbcMessagesAgreeBothWays) {
    for (int trial = 0; trial < 100; ++trial) {
        const Block key = randomBlock();
        const Block iv = randomBlock();
        const std::vector<std::uint8_t> plain = randomBytes(random_() % 300);
        // libmcrypt's CBC does no padding: give it the PKCS#7-padded message.
        std::vector<std::uint8_t> padded = plain;
        // From 1 to 32, never 0: a 31-byte message gets one byte of 1, and a 32-byte message a
        // whole extra block of 32s, so the last byte always tells how much to remove.
        const std::size_t padLength = 32 - plain.size() % 32;
        padded.insert(padded.end(), padLength, static_cast<std::uint8_t>(padLength));

        std::vector<std::uint8_t> expected = padded;
        {
            Mcrypt theirs("cbc", key, iv);
            ASSERT_TRUE(theirs.ok());
            theirs.encrypt(expected);
        }
        const Rijndael256 ours(key);
        // Ours takes the unpadded message and pads it itself, so equality checks the padding as
        // well as the chaining.
        ASSERT_EQ(ours.encryptCbc(plain, iv), expected) << "trial " << trial;
        ASSERT_EQ(ours.decryptCbc(expected, iv), plain) << "trial " << trial;

        // And their decryption of our cipher text gives back the padded message.
        std::vector<std::uint8_t> roundTrip = ours.encryptCbc(plain, iv);
        // A fresh handle starts the chain from the IV again.
        Mcrypt theirs("cbc", key, iv);
        theirs.decrypt(roundTrip);
        ASSERT_EQ(roundTrip, padded) << "trial " << trial;
    }
}

}  // namespace

/*
 * Encrypts and decrypts 32-byte blocks and chains them into longer messages. The S-boxes and
 * lookup tables are computed from field arithmetic at compile time, and the constructor expands a
 * key into one set of round keys per direction; the other methods only read these. Inside a block
 * the state is eight column words, and each inner round merges substitution, row shift and column
 * mixing into four lookups per column before adding the round key. The CBC methods put padding and
 * chaining around the block methods.
 */
#include "platform/crypto/Rijndael256.h"

#include <algorithm>

namespace engine {

namespace {

using Bytes = std::array<std::uint8_t, 256>;
using Words = std::array<std::uint32_t, 256>;

// Multiplication by x in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr std::uint8_t xtime(std::uint8_t a) {
    // The shift is done in int and the cast drops bit 8; the XOR with 0x1b stands for that bit
    // after reduction, so 0x80 becomes 0x1b.
    return static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0));
}

// Shift-and-add multiplication in the same field: a is doubled for each bit of b and added, by
// XOR, where the bit is set. Multiplying by 3 therefore gives a ^ xtime(a).
constexpr std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    for (; b != 0; b >>= 1, a = xtime(a)) {
        if (b & 1) product ^= a;
    }
    return product;
}

constexpr std::uint8_t rotateLeft8(std::uint8_t a, int n) {
    return static_cast<std::uint8_t>((a << n) | (a >> (8 - n)));
}

// S-box: multiplicative inverse (through powers of the generator 3), then the
// affine map.
constexpr Bytes makeSbox() {
    Bytes power{}, logarithm{};
    // The powers 3^0 to 3^254 run through each non-zero byte once, so the loop gives each of them
    // its logarithm.
    std::uint8_t value = 1;
    for (int i = 0; i < 255; ++i) {
        power[i] = value;
        logarithm[value] = static_cast<std::uint8_t>(i);
        value = multiply(value, 3);
    }
    Bytes sbox{};
    for (int x = 0; x < 256; ++x) {
        // The inverse of 3^n is 3^(255 - n). The modulo is there for x = 1, whose logarithm 0
        // would otherwise pick power[255], an entry the loop leaves at zero. Zero has no inverse
        // and is mapped to itself.
        const std::uint8_t inverse = x == 0 ? 0 : power[(255 - logarithm[x]) % 255];
        sbox[x] = inverse ^ rotateLeft8(inverse, 1) ^ rotateLeft8(inverse, 2) ^
                  rotateLeft8(inverse, 3) ^ rotateLeft8(inverse, 4) ^ 0x63;
    }
    return sbox;
}

constexpr Bytes makeInverseSbox(const Bytes& sbox) {
    Bytes inverse{};
    for (int x = 0; x < 256; ++x) inverse[sbox[x]] = static_cast<std::uint8_t>(x);
    return inverse;
}

constexpr std::uint32_t word(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    return (std::uint32_t{b0} << 24) | (std::uint32_t{b1} << 16) | (std::uint32_t{b2} << 8) | b3;
}

// Needs n from 1 to 31: with 0 the left shift would be by 32 bits, which is undefined for a 32-bit
// word. That is why makeTables treats table 0 separately.
constexpr std::uint32_t rotateRight32(std::uint32_t w, int n) {
    return (w >> n) | (w << (32 - n));
}

// A column is a big-endian word: row 0 in the top byte. Table k serves row k,
// and holds SubBytes followed by MixColumns (or their inverses) of one byte.
struct Tables {
    Bytes sbox;
    Bytes inverseSbox;
    std::array<Words, 4> encrypt;
    std::array<Words, 4> decrypt;
};

constexpr Tables makeTables() {
    Tables t{};
    t.sbox = makeSbox();
    t.inverseSbox = makeInverseSbox(t.sbox);
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t s = t.sbox[x];
        const std::uint8_t i = t.inverseSbox[x];
        // What a byte in row 0 adds to each row of the mixed column. The same byte in row k adds
        // the same factors moved down by k rows, hence the rotation by 8 * k bits below.
        const std::uint32_t e = word(multiply(s, 2), s, s, multiply(s, 3));
        const std::uint32_t d =
            word(multiply(i, 14), multiply(i, 9), multiply(i, 13), multiply(i, 11));
        for (int k = 0; k < 4; ++k) {
            t.encrypt[k][x] = k == 0 ? e : rotateRight32(e, 8 * k);
            t.decrypt[k][x] = k == 0 ? d : rotateRight32(d, 8 * k);
        }
    }
    return t;
}

// A compile-time constant, so it is ready before any code runs and has no initialisation order to
// respect.
constexpr Tables tables = makeTables();

constexpr std::size_t columns = Rijndael256::blockSize / 4;
// ShiftRows offsets of rows 1, 2 and 3 for an eight-column block.
constexpr std::size_t shift1 = 1, shift2 = 3, shift3 = 4;

constexpr std::uint8_t byteOf(std::uint32_t w, int row) {
    return static_cast<std::uint8_t>(w >> (24 - 8 * row));
}

// Puts the word together byte by byte, so neither the machine's byte order nor the alignment of p
// matters.
std::uint32_t load(const std::uint8_t* p) {
    return word(p[0], p[1], p[2], p[3]);
}

void store(std::uint32_t w, std::uint8_t* p) {
    for (int row = 0; row < 4; ++row) p[row] = byteOf(w, row);
}

std::uint32_t subWord(std::uint32_t w) {
    return word(tables.sbox[byteOf(w, 0)], tables.sbox[byteOf(w, 1)], tables.sbox[byteOf(w, 2)],
                tables.sbox[byteOf(w, 3)]);
}

// InvMixColumns of one column: the decryption tables undo SubBytes first, so
// feed them the S-box image.
std::uint32_t inverseMixColumn(std::uint32_t w) {
    std::uint32_t result = 0;
    for (int row = 0; row < 4; ++row) result ^= tables.decrypt[row][tables.sbox[byteOf(w, row)]];
    return result;
}

}  // namespace

Rijndael256::Rijndael256(std::span<const std::uint8_t, keySize> key) {
    constexpr std::size_t keyWords = keySize / 4;
    for (std::size_t i = 0; i < keyWords; ++i) encryptKeys_[i] = load(&key[4 * i]);
    std::uint8_t roundConstant = 1;
    for (std::size_t i = keyWords; i < encryptKeys_.size(); ++i) {
        std::uint32_t temp = encryptKeys_[i - 1];
        if (i % keyWords == 0) {
            // Once every eight words the previous word is rotated left by one byte, substituted
            // and given the round constant in its top byte.
            temp = subWord((temp << 8) | (temp >> 24)) ^ (std::uint32_t{roundConstant} << 24);
            // The 120 key words use 14 constants. Doubling in the field keeps them non-zero: the
            // eighth is 0x80 and the ninth 0x1b.
            roundConstant = xtime(roundConstant);
        } else if (i % keyWords == 4) {
            // A 256-bit key has this extra substitution halfway through each run of eight words.
            temp = subWord(temp);
        }
        encryptKeys_[i] = encryptKeys_[i - keyWords] ^ temp;
    }

    // Equivalent inverse cipher: round keys in reverse order, the inner ones
    // passed through InvMixColumns.
    for (int round = 0; round <= rounds; ++round) {
        for (std::size_t c = 0; c < columns; ++c) {
            // Decryption adds each inner key after InvMixColumns instead of before it. The step is
            // linear, so the result is the same once the key has gone through it too. The first
            // and last keys have no such step to cross.
            const std::uint32_t k = encryptKeys_[(rounds - round) * columns + c];
            decryptKeys_[round * columns + c] =
                (round == 0 || round == rounds) ? k : inverseMixColumn(k);
        }
    }
}

void Rijndael256::encryptBlock(ConstBlock in, Block out) const {
    const auto& te = tables.encrypt;
    std::uint32_t state[columns], next[columns];
    // The whole block is loaded here and stored only at the end, which is what lets in and out be
    // the same bytes.
    for (std::size_t c = 0; c < columns; ++c) state[c] = load(&in[4 * c]) ^ encryptKeys_[c];
    for (int round = 1; round < rounds; ++round) {
        const std::uint32_t* k = &encryptKeys_[round * columns];
        for (std::size_t c = 0; c < columns; ++c) {
            // Row shifting happens through the choice of source column: for c = 7, rows 1, 2 and 3
            // come from columns 0, 2 and 3. Each result needs four old columns, so it goes to next
            // and not into state.
            next[c] = te[0][byteOf(state[c], 0)] ^ te[1][byteOf(state[(c + shift1) % columns], 1)] ^
                      te[2][byteOf(state[(c + shift2) % columns], 2)] ^
                      te[3][byteOf(state[(c + shift3) % columns], 3)] ^ k[c];
        }
        std::copy(next, next + columns, state);
    }
    // The last round has no column mixing, so it uses the plain S-box instead of the combined
    // tables.
    const std::uint32_t* k = &encryptKeys_[rounds * columns];
    const auto& s = tables.sbox;
    for (std::size_t c = 0; c < columns; ++c) {
        next[c] = word(s[byteOf(state[c], 0)], s[byteOf(state[(c + shift1) % columns], 1)],
                       s[byteOf(state[(c + shift2) % columns], 2)],
                       s[byteOf(state[(c + shift3) % columns], 3)]) ^
                  k[c];
    }
    for (std::size_t c = 0; c < columns; ++c) store(next[c], &out[4 * c]);
}

void Rijndael256::decryptBlock(ConstBlock in, Block out) const {
    const auto& td = tables.decrypt;
    // Inverse ShiftRows moves rows right: read from the columns to the left.
    constexpr std::size_t back1 = columns - shift1, back2 = columns - shift2,
                          back3 = columns - shift3;
    std::uint32_t state[columns], next[columns];
    for (std::size_t c = 0; c < columns; ++c) state[c] = load(&in[4 * c]) ^ decryptKeys_[c];
    for (int round = 1; round < rounds; ++round) {
        const std::uint32_t* k = &decryptKeys_[round * columns];
        for (std::size_t c = 0; c < columns; ++c) {
            // The offsets are 7, 5 and 4. Column 0 takes its row 1 byte from column 7, where
            // encryption had moved it.
            next[c] = td[0][byteOf(state[c], 0)] ^ td[1][byteOf(state[(c + back1) % columns], 1)] ^
                      td[2][byteOf(state[(c + back2) % columns], 2)] ^
                      td[3][byteOf(state[(c + back3) % columns], 3)] ^ k[c];
        }
        std::copy(next, next + columns, state);
    }
    const std::uint32_t* k = &decryptKeys_[rounds * columns];
    const auto& s = tables.inverseSbox;
    for (std::size_t c = 0; c < columns; ++c) {
        next[c] = word(s[byteOf(state[c], 0)], s[byteOf(state[(c + back1) % columns], 1)],
                       s[byteOf(state[(c + back2) % columns], 2)],
                       s[byteOf(state[(c + back3) % columns], 3)]) ^
                  k[c];
    }
    for (std::size_t c = 0; c < columns; ++c) store(next[c], &out[4 * c]);
}

std::vector<std::uint8_t> Rijndael256::encryptCbc(std::span<const std::uint8_t> plain,
                                                  ConstBlock iv) const {
    // A length that is already a multiple of 32 gets a whole block of padding, so the last byte
    // always tells the pad length: 45 bytes get 19 more, and 32 bytes get 32 more.
    const std::size_t padLength = blockSize - plain.size() % blockSize;  // 1..32
    std::vector<std::uint8_t> data(plain.begin(), plain.end());
    data.insert(data.end(), padLength, static_cast<std::uint8_t>(padLength));

    std::array<std::uint8_t, blockSize> chain;
    std::copy(iv.begin(), iv.end(), chain.begin());
    for (std::size_t offset = 0; offset < data.size(); offset += blockSize) {
        Block block(data.data() + offset, blockSize);
        for (std::size_t i = 0; i < blockSize; ++i) block[i] ^= chain[i];
        encryptBlock(block, block);
        // The block just encrypted is mixed into the next one, so blocks must be handled in order;
        // the first uses the IV.
        std::copy(block.begin(), block.end(), chain.begin());
    }
    return data;
}

std::optional<std::vector<std::uint8_t>> Rijndael256::decryptCbc(
    std::span<const std::uint8_t> cipher, ConstBlock iv) const {
    if (cipher.empty() || cipher.size() % blockSize != 0) return std::nullopt;

    std::vector<std::uint8_t> plain(cipher.size());
    for (std::size_t offset = 0; offset < cipher.size(); offset += blockSize) {
        // The chaining value is read from cipher, which stays unchanged because the decrypted
        // bytes go to a separate buffer.
        const std::uint8_t* previous = offset == 0 ? iv.data() : cipher.data() + offset - blockSize;
        Block block(plain.data() + offset, blockSize);
        decryptBlock(ConstBlock(cipher.data() + offset, blockSize), block);
        for (std::size_t i = 0; i < blockSize; ++i) block[i] ^= previous[i];
    }

    const std::size_t padLength = plain.back();
    // The range is checked before the value serves as a distance back from the end; plain holds at
    // least one block here.
    if (padLength == 0 || padLength > blockSize) return std::nullopt;
    const bool padded = std::all_of(plain.end() - static_cast<std::ptrdiff_t>(padLength),
                                    plain.end(), [&](std::uint8_t b) { return b == padLength; });
    if (!padded) return std::nullopt;
    // A message that was empty before encryption ends as an empty vector, which is distinct from
    // nullopt.
    plain.resize(plain.size() - padLength);
    return plain;
}

}  // namespace engine

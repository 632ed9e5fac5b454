/*
 * Pins the encryption of save texts to known results, then tries empty, damaged and wrongly keyed
 * input. The fixed values matter because a round trip alone would still pass if Encrypt and
 * Decrypt changed together, although texts stored earlier could no longer be read.
 */
#include "src/framework/save/StringEncryptor.h"

#include <gtest/gtest.h>

namespace KW {
namespace {

constexpr const char* kPassword = "Test-Password!16";
constexpr const char* kSalt = "Test.Salt:16char";

std::string Hex(const std::vector<unsigned char>& bytes) {
  std::string out;
  char buf[3];
  // Two digits and the ending zero fill buf. The bytes must be unsigned: a negative char would
  // widen to a negative int and not print as its two digits.
  for (unsigned char b : bytes) std::snprintf(buf, sizeof buf, "%02x", b), out += buf;
  return out;
}

// Reference values computed outside the program (PBKDF2-HMAC-SHA1 and AES-256-CBC).
TEST(StringEncryptorTest, MatchesTheReferenceKeyVectorAndCiphertext) {
  auto kv = StringEncryptor::GenerateKey(kPassword, kSalt);
  EXPECT_EQ(Hex(kv.key), "2b5cec9932801ea483a16d4e6d5c9fd7052cc98c14d50bc7f075c6fbb2e6e6d3");
  EXPECT_EQ(Hex(kv.iv), "86df500dfd6accd9b018d46640063435") << "the vector follows the key in one stream";
  EXPECT_EQ(StringEncryptor::Encrypt("{\"level\":3,\"name\":\"ねこ\"}", kPassword, kSalt),
            "fM+eJddveC1LE1iV2/AAqg2bHTmscxF9u57N6HapdMp=");
  EXPECT_EQ(StringEncryptor::Decrypt("fM+eJddveC1LE1iV2/AAqg2bHTmscxF9u57N6HapdMp=", kPassword, kSalt),
            "{\"level\":3,\"name\":\"ねこ\"}");
}

TEST(StringEncryptorTest, TheEmptyTextIsOneBlockOfTwentyFourCharacters) {
  // Padding adds at least one byte, so an empty text becomes one block of 16 bytes, and Base64
  // writes 16 bytes as 24 characters ending in "==".
  std::string e = StringEncryptor::Encrypt("", kPassword, kSalt);
  EXPECT_EQ(e, "r9Tmfua9vsgM3aoJZ0e4ZQ==");
  EXPECT_EQ(StringEncryptor::Decrypt(e, kPassword, kSalt), "");
  // With the build's own settings too.
  std::string built = StringEncryptor::Encrypt("");
  EXPECT_EQ(built.size(), 24u);
  EXPECT_EQ(built.substr(22), "==");
  EXPECT_EQ(StringEncryptor::Decrypt(built), "");
}

TEST(StringEncryptorTest, MalformedInputRaisesAnError) {
  std::string good = StringEncryptor::Encrypt("some save text that spans blocks", kPassword, kSalt);
  std::string altered = good;
  // The 32-byte text is padded to 48 bytes, which gives 64 characters without "=", so the fourth
  // from the end lies in the last block. Picking B when it is already A makes sure it changes.
  altered[altered.size() - 4] = altered[altered.size() - 4] == 'A' ? 'B' : 'A';
  const std::string cases[] = {
      good.substr(0, good.size() - 1),  // truncated: not a multiple of 4
      good.substr(0, good.size() - 4),  // truncated: not a whole block
      "abc*",                           // not Base64
      "QQ==QQ==",                       // padding in the middle
      "",                               // nothing at all
      altered,                          // last block altered: bad padding
  };
  for (const auto& c : cases) EXPECT_THROW(StringEncryptor::Decrypt(c, kPassword, kSalt), EncryptionError) << c;
  EXPECT_THROW(StringEncryptor::Decrypt(good, kPassword, "Other.Salt:16chr"), EncryptionError);
  EXPECT_THROW(StringEncryptor::Encrypt("x", "", kSalt), EncryptionError) << "an unset password is refused";
}

TEST(StringEncryptorTest, Base64RoundTripsEveryLength) {
  std::string bytes;
  for (int i = 0; i < 40; ++i) {
    // Checked before each append, so lengths 0 to 39 pass through, covering the three remainders
    // by 3. The bytes include zero and, from i = 4 (148), values above 127.
    EXPECT_EQ(StringEncryptor::FromBase64(StringEncryptor::ToBase64(bytes)), bytes);
    bytes += static_cast<char>(i * 37);
  }
  EXPECT_EQ(StringEncryptor::ToBase64("foob"), "Zm9vYg==");
  EXPECT_EQ(StringEncryptor::ToBase64("fooba"), "Zm9vYmE=");
}

}  // namespace
}  // namespace KW

/*
 * Turns text into Base64-wrapped ciphertext and back. Encrypting derives the key and vector, runs
 * the cipher and encodes the result; decrypting goes the other way and checks encoding and length
 * before it spends time on the derivation. The short overloads take password and salt from the
 * build settings and forward to the explicit ones. Nothing is kept between calls: the same
 * password and salt give the same key and vector again, which is how a later run can read an
 * earlier file.
 */
#include "src/framework/save/StringEncryptor.h"

#include "engine/services/BuildSettings.h"
#include "src/framework/save/SaveCipher.h"

namespace KW {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Returns the 6-bit value of a character, the inverse of kAlphabet: "b" gives 27 and "3" gives 55.
// Anything outside the alphabet gives -1, including "=", which the decoder handles before calling
// this.
int Base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

void RequireSecrets(std::string_view password, std::string_view salt) {
  // An unset password or salt would silently write files nobody can read with the real settings.
  if (password.empty() || salt.empty()) throw EncryptionError("the save-file password or salt is not set");
}

}  // namespace

StringEncryptor::KeyAndVector StringEncryptor::GenerateKey(std::string_view password, std::string_view salt,
                                                           int keySizeBits, int blockSizeBits) {
  RequireSecrets(password, salt);
  const std::size_t keyBytes = static_cast<std::size_t>(keySizeBits / 8);
  const std::size_t ivBytes = static_cast<std::size_t>(blockSizeBits / 8);
  // With the default sizes this is 32 + 16 = 48 bytes: 0 to 31 become the key and 32 to 47 the
  // vector. Changing the iteration count or this split makes existing files undecryptable.
  std::vector<unsigned char> stream(keyBytes + ivBytes);
  if (!SaveCipher::DeriveKey(password, salt, ITERATIONS, stream.data(), stream.size()))
    throw EncryptionError("the key could not be derived");
  KeyAndVector kv;
  kv.key.assign(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(keyBytes));
  kv.iv.assign(stream.begin() + static_cast<std::ptrdiff_t>(keyBytes), stream.end());
  return kv;
}

StringEncryptor::KeyAndVector StringEncryptor::GenerateKey(int keySizeBits, int blockSizeBits) {
  const auto& settings = engine::BuildSettings::Get();
  return GenerateKey(settings.savePassword(), settings.saveSalt(), keySizeBits, blockSizeBits);
}

std::string StringEncryptor::Encrypt(std::string_view source) {
  const auto& settings = engine::BuildSettings::Get();
  return Encrypt(source, settings.savePassword(), settings.saveSalt());
}

std::string StringEncryptor::Decrypt(std::string_view source) {
  const auto& settings = engine::BuildSettings::Get();
  return Decrypt(source, settings.savePassword(), settings.saveSalt());
}

std::string StringEncryptor::Encrypt(std::string_view source, std::string_view password, std::string_view salt) {
  KeyAndVector kv = GenerateKey(password, salt);
  std::string out;
  // The cipher gets bare pointers without lengths, so the vectors must have the sizes it expects;
  // the default arguments of GenerateKey supply them.
  if (SaveCipher::Encrypt(kv.key.data(), kv.iv.data(), source, out) != SaveCipher::Outcome::Ok)
    throw EncryptionError("the text could not be encrypted");
  return ToBase64(out);
}

std::string StringEncryptor::Decrypt(std::string_view source, std::string_view password, std::string_view salt) {
  std::string cipher = FromBase64(source);
  // Padding always adds at least one byte, so real output is never empty and fills whole 16-byte
  // blocks: 16 bytes of text become 32.
  if (cipher.empty() || cipher.size() % 16 != 0)
    throw EncryptionError("the encrypted data has a wrong length (" + std::to_string(cipher.size()) + " bytes)");
  KeyAndVector kv = GenerateKey(password, salt);
  std::string out;
  switch (SaveCipher::Decrypt(kv.key.data(), kv.iv.data(), cipher, out)) {
    case SaveCipher::Outcome::Ok: return out;
    case SaveCipher::Outcome::BadPadding: throw EncryptionError("the padding is bad (altered data or another key)");
    case SaveCipher::Outcome::Failed: break;
  }
  // Reached only for Outcome::Failed, as the other cases return or throw.
  throw EncryptionError("the data could not be decrypted");
}

std::string StringEncryptor::ToBase64(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups of three: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Packs up to three bytes into 24 bits, with absent ones left as zero. The cast to unsigned
    // char keeps bytes above 127 from sign-extending over their neighbours. For the single byte
    // "M" (77) the 6-bit pieces are 19 and 16, giving "TQ==".
    std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

std::string StringEncryptor::FromBase64(std::string_view text) {
  // Empty text passes this check and decodes to an empty string.
  if (text.size() % 4 != 0) throw EncryptionError("the text is not Base64 (its length is not a multiple of 4)");
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    bool lastGroup = i + 4 == text.size();
    int v[4];
    int padding = 0;
    for (int k = 0; k < 4; ++k) {
      unsigned char c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      // "=" counts as padding only in the third or fourth place of the final group; elsewhere it
      // falls through to the lookup and is rejected.
      if (c == '=' && lastGroup && k >= 2) {
        v[k] = 0;
        ++padding;
        continue;
      }
      v[k] = padding ? -1 : Base64Value(c);  // nothing may follow a "="
      if (v[k] < 0)
        throw EncryptionError("the text is not Base64 (bad character at " +
                              std::to_string(i + static_cast<std::size_t>(k)) + ")");
    }
    // "TQ==" gives 19, 16, 0, 0, so the top byte is 77, "M"; with two paddings the lower two bytes
    // are filler and are dropped.
    std::uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    out += static_cast<char>((n >> 16) & 0xff);
    if (padding < 2) out += static_cast<char>((n >> 8) & 0xff);
    if (padding < 1) out += static_cast<char>(n & 0xff);
  }
  return out;
}

}  // namespace KW

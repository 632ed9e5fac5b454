#pragma once
// Text encryption of the save files: AES-256-CBC with PKCS#7 padding under a key and vector
// drawn from PBKDF2-HMAC-SHA1 (1000 iterations) over the build's save password and salt; the
// ciphertext travels as standard Base64. Malformed input raises EncryptionError.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace KW {

class EncryptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class StringEncryptor {
 public:
  static constexpr int ITERATIONS = 1000;

  struct KeyAndVector {
    std::vector<unsigned char> key;
    std::vector<unsigned char> iv;
  };

  // With the password and salt of the build settings.
  static std::string Encrypt(std::string_view source);
  static std::string Decrypt(std::string_view source);
  // Key bytes (keySizeBits / 8) and then vector bytes (blockSizeBits / 8), drawn one after the
  // other from one derivation.
  static KeyAndVector GenerateKey(int keySizeBits = 256, int blockSizeBits = 128);

  // The same with an explicit password and salt.
  static std::string Encrypt(std::string_view source, std::string_view password, std::string_view salt);
  static std::string Decrypt(std::string_view source, std::string_view password, std::string_view salt);
  static KeyAndVector GenerateKey(std::string_view password, std::string_view salt, int keySizeBits = 256,
                                  int blockSizeBits = 128);

  // Standard Base64 with "=" padding and no line breaks; decoding is strict.
  static std::string ToBase64(std::string_view bytes);
  static std::string FromBase64(std::string_view text);
};

}  // namespace KW

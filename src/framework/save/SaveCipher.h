#pragma once
// The cryptographic primitives under the save files' encryption, from the platform's library:
// OpenSSL's libcrypto natively, Mbed TLS in the browser build (which has no libcrypto). Both give
// the same bytes; StringEncryptor builds the file format on top.
#include <cstddef>
#include <string>
#include <string_view>

namespace KW::SaveCipher {

// PBKDF2 with HMAC-SHA1 into out[0..size); false when the library refuses.
bool DeriveKey(std::string_view password, std::string_view salt, int iterations, unsigned char* out, std::size_t size);

enum class Outcome { Ok, Failed, BadPadding };

// AES-256-CBC with PKCS#7 padding; key is 32 bytes, iv 16. Decrypt takes whole blocks only.
Outcome Encrypt(const unsigned char* key, const unsigned char* iv, std::string_view plain, std::string& out);
Outcome Decrypt(const unsigned char* key, const unsigned char* iv, std::string_view cipher, std::string& out);

// Compares in a time that does not depend on where the bytes differ.
bool SameBytes(const void* a, const void* b, std::size_t size);

}  // namespace KW::SaveCipher

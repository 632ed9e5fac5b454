// The save cipher on OpenSSL's libcrypto (every build but the browser's).
#ifndef PB_CIPHER_MBEDTLS
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

#include "src/framework/save/SaveCipher.h"

namespace KW::SaveCipher {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Both directions share this path, with the cipher's default PKCS#7 padding left on. Only after Ok
// does out hold a result; a failure past the allocation leaves it at its oversized working length.
Outcome Run(bool encrypt, const unsigned char* key, const unsigned char* iv, std::string_view in, std::string& out) {
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1)
    return Outcome::Failed;
  // The extra block leaves room for padding: 20 plain bytes get 36 here, Update writes 16 and
  // Final another 16, making 32.
  out.assign(in.size() + 16, '\0');
  int written = 0, last = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), dst, &written, reinterpret_cast<const unsigned char*>(in.data()),
                       static_cast<int>(in.size())) != 1)
    return Outcome::Failed;
  // When decrypting, Final checks the held-back last block, so empty or partial-block input also
  // ends as BadPadding, like wrong padding bytes.
  if (EVP_CipherFinal_ex(ctx.get(), dst + written, &last) != 1) return encrypt ? Outcome::Failed : Outcome::BadPadding;
  // Trims to the real length: decrypting those 32 bytes gives 16 from Update and 4 from Final.
  out.resize(static_cast<std::size_t>(written + last));
  return Outcome::Ok;
}

}  // namespace

bool DeriveKey(std::string_view password, std::string_view salt, int iterations, unsigned char* out, std::size_t size) {
  // OpenSSL takes the lengths as int and returns 1 on success.
  return PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()),
                                reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                                iterations, static_cast<int>(size), out) == 1;
}

Outcome Encrypt(const unsigned char* key, const unsigned char* iv, std::string_view plain, std::string& out) {
  return Run(true, key, iv, plain, out);
}

Outcome Decrypt(const unsigned char* key, const unsigned char* iv, std::string_view cipher, std::string& out) {
  return Run(false, key, iv, cipher, out);
}

bool SameBytes(const void* a, const void* b, std::size_t size) { return CRYPTO_memcmp(a, b, size) == 0; }

}  // namespace KW::SaveCipher
#endif

// The save cipher on Mbed TLS (the browser build). OpenSSL pads and unpads inside its cipher
// calls; here the PKCS#7 padding is done around raw CBC, which yields the same bytes.
#ifdef PB_CIPHER_MBEDTLS
#include <mbedtls/aes.h>
extern "C" {  // this header of Mbed TLS 2.28 leaves out the C++ guard its others have
#include <mbedtls/constant_time.h>
}
#include <mbedtls/md.h>
#include <mbedtls/pkcs5.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "src/framework/save/SaveCipher.h"

namespace KW::SaveCipher {
namespace {

// The AES block size in bytes, which is also the length of the IV and the unit of padding.
constexpr std::size_t kBlock = 16;

// Ties the context to a scope, so each early return below still frees it and the key schedule
// inside.
struct Aes {
  mbedtls_aes_context ctx;
  Aes() { mbedtls_aes_init(&ctx); }
  ~Aes() { mbedtls_aes_free(&ctx); }
};

// Initialising first makes the free valid even when mbedtls_md_setup fails or is never reached.
struct Md {
  mbedtls_md_context_t ctx;
  Md() { mbedtls_md_init(&ctx); }
  ~Md() { mbedtls_md_free(&ctx); }
};

}  // namespace

bool DeriveKey(std::string_view password, std::string_view salt, int iterations, unsigned char* out, std::size_t size) {
  Md md;
  const mbedtls_md_info_t* sha1 = mbedtls_md_info_from_type(MBEDTLS_MD_SHA1);
  if (!sha1 || mbedtls_md_setup(&md.ctx, sha1, 1) != 0 || iterations <= 0) return false;
  return mbedtls_pkcs5_pbkdf2_hmac(&md.ctx, reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                                   reinterpret_cast<const unsigned char*>(salt.data()), salt.size(),
                                   static_cast<unsigned int>(iterations), static_cast<std::uint32_t>(size), out) == 0;
}

Outcome Encrypt(const unsigned char* key, const unsigned char* iv, std::string_view plain, std::string& out) {
  // The result is 1 to 16, never 0: 20 bytes get 12 more, and 32 bytes get a whole extra block of
  // 16. Decrypt relies on this, since it always reads a padding length from the last byte.
  const std::size_t pad = kBlock - plain.size() % kBlock;
  std::string padded(plain);
  padded.append(pad, static_cast<char>(pad));
  // The CBC call overwrites its IV buffer with the last cipher block, so it works on a copy and
  // the caller's iv stays unchanged.
  std::array<unsigned char, kBlock> chain;
  std::copy(iv, iv + kBlock, chain.begin());
  Aes aes;
  out.assign(padded.size(), '\0');
  if (mbedtls_aes_setkey_enc(&aes.ctx, key, 256) != 0 ||
      mbedtls_aes_crypt_cbc(&aes.ctx, MBEDTLS_AES_ENCRYPT, padded.size(), chain.data(),
                            reinterpret_cast<const unsigned char*>(padded.data()),
                            reinterpret_cast<unsigned char*>(out.data())) != 0)
    return Outcome::Failed;
  return Outcome::Ok;
}

Outcome Decrypt(const unsigned char* key, const unsigned char* iv, std::string_view cipher, std::string& out) {
  // Encrypt yields at least one block even for empty text, so empty input is not valid here;
  // out.back() below also needs at least one byte.
  if (cipher.empty() || cipher.size() % kBlock != 0) return Outcome::Failed;
  std::array<unsigned char, kBlock> chain;
  std::copy(iv, iv + kBlock, chain.begin());
  Aes aes;
  out.assign(cipher.size(), '\0');
  // Decryption uses a different key schedule from encryption, so setkey_enc cannot stand in here.
  if (mbedtls_aes_setkey_dec(&aes.ctx, key, 256) != 0 ||
      mbedtls_aes_crypt_cbc(&aes.ctx, MBEDTLS_AES_DECRYPT, cipher.size(), chain.data(),
                            reinterpret_cast<const unsigned char*>(cipher.data()),
                            reinterpret_cast<unsigned char*>(out.data())) != 0)
    return Outcome::Failed;
  // The last byte tells the padding's length; every padding byte must hold it.
  const auto pad = static_cast<unsigned char>(out.back());
  // The upper bound also keeps out.size() - pad from wrapping below zero. A wrong key usually ends
  // in BadPadding but can pass by chance, so Ok does not prove that the key was right.
  if (pad == 0 || pad > kBlock) return Outcome::BadPadding;
  for (std::size_t i = out.size() - pad; i < out.size(); ++i)
    if (static_cast<unsigned char>(out[i]) != pad) return Outcome::BadPadding;
  // A block ending in 03 03 03 loses three bytes. On the failure returns above, out still holds
  // the unstripped bytes, so use it only after Ok.
  out.resize(out.size() - pad);
  return Outcome::Ok;
}

bool SameBytes(const void* a, const void* b, std::size_t size) { return mbedtls_ct_memcmp(a, b, size) == 0; }

}  // namespace KW::SaveCipher
#endif

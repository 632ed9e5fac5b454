#pragma once
// FNV-1a over raw bytes: a fingerprint of made content (sound samples, atlas pixels) that
// tests compare against the value recorded when the content last changed on purpose.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace testing_support {

class ContentHash {
 public:
  ContentHash& Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
    return *this;
  }
  template <class T>
  ContentHash& Value(const T& v) {
    return Bytes(&v, sizeof v);
  }
  ContentHash& Text(std::string_view s) { return Value(s.size()).Bytes(s.data(), s.size()); }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace testing_support

#pragma once
// Assertions that report and go on: a failed check logs one error entry at the exception level
// with its text ("Assertion Error" for an empty text), and the caller continues. One copy in
// each code base, both on the same implementation.
#include <string_view>

namespace KW::detail {
void ReportAssertion(std::string_view text);
}

namespace KW {
class Assert {
 public:
  static void UnReachable(std::string_view text = {}) { detail::ReportAssertion(text); }
  static void IsTrue(bool expected, std::string_view text = {}) {
    if (!expected) UnReachable(text);
  }
  static void IsFalse(bool expectedFalse, std::string_view text = {}) {
    if (expectedFalse) UnReachable(text);
  }
  // A plain reference test: only a missing (null) reference fails.
  static void Exist(const void* obj, std::string_view text = {}) {
    if (obj == nullptr) UnReachable(text);
  }
  template <class R>
  requires requires(const R& r) { r.raw(); }
  static void Exist(const R& ref, std::string_view text = {}) { Exist(static_cast<const void*>(ref.raw()), text); }
};
}  // namespace KW

namespace ZEB {
class Assert : public KW::Assert {};
}  // namespace ZEB

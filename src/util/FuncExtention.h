#pragma once
// Boolean functions joined into one (the way several handlers join one event): calling the
// combined function runs every member in order and answers the last one's result, so the
// helpers here ask "do they all hold".
#include <functional>
#include <utility>
#include <vector>

namespace KW {

class CombinedFunc {
 public:
  CombinedFunc() = default;
  CombinedFunc(std::function<bool()> f) { *this += std::move(f); }

  CombinedFunc& operator+=(std::function<bool()> f) {
    if (f) members_.push_back(std::move(f));
    return *this;
  }
  CombinedFunc& operator+=(const CombinedFunc& other) {
    members_.insert(members_.end(), other.members_.begin(), other.members_.end());
    return *this;
  }
  explicit operator bool() const { return !members_.empty(); }
  // Runs every member; the last one's result (false when there is none).
  bool operator()() const;
  const std::vector<std::function<bool()>>& members() const { return members_; }

 private:
  std::vector<std::function<bool()>> members_;
};

struct FuncExtention {
  static bool ContainsOne(const CombinedFunc& f) { return f.members().size() == 1; }
  // Every member in joining order, stopping at the first false.
  static bool All(const CombinedFunc& f);
  // f itself when it has one member, else one function that evaluates All(f).
  static CombinedFunc Compress(const CombinedFunc& f);
};

}  // namespace KW

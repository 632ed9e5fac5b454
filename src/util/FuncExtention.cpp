/*
 * Evaluates joined functions: with members answering false then true, a plain call gives true, but
 * All gives false.
 */
#include "src/util/FuncExtention.h"

namespace KW {

bool CombinedFunc::operator()() const {
  bool last = false;
  for (const auto& f : members_) last = f();
  return last;
}

bool FuncExtention::All(const CombinedFunc& f) {
  for (const auto& member : f.members())
    if (!member()) return false;
  return true;
}

CombinedFunc FuncExtention::Compress(const CombinedFunc& f) {
  if (ContainsOne(f)) return f;
  // The lambda holds its own copy, so members joined to f later are not asked.
  return CombinedFunc([f] { return All(f); });
}

}  // namespace KW

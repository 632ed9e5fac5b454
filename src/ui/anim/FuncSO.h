#pragma once
// A data asset that acts on an owner of type T1: prepared once with Initialize, then run with
// Execute. Derived assets supply both.
#include "src/framework/Bases.h"

namespace KW {

template <class T1>
class FuncSO : public MirafuAsset {
 public:
  virtual void Initialize(T1 owner) = 0;
  virtual void Execute(T1 owner) = 0;
};

}  // namespace KW

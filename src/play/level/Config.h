#pragma once
// The configuration record, which the play cannot run without: a missing or broken "so--Data"
// stops the calling hook with an error naming the record (the frame loop logs it and goes on).
#include <stdexcept>

#include "src/play/level/Data.h"

namespace ZEB {

inline const Data& Config() {
  const Data* data = Data::Ins();
  if (!data) throw std::runtime_error("the configuration record \"so--Data\" is missing or broken");
  return *data;
}

}  // namespace ZEB

// The libFuzzer entry of one target; PB_FUZZ_TARGET names it (CMake builds one program each).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::PB_FUZZ_TARGET(data, size);
}

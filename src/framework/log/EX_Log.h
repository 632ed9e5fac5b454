#pragma once
// The game's copy of the common logger, over its own category enumeration.
#include <cstdint>

#include "src/framework/EnumValues.h"
#include "src/framework/log/Logger.h"

namespace ZEB {

enum class Log : std::int32_t { Check = 0 };

const char* CategoryName(Log category);

class EX_Log : public KW::detail::Logger<Log> {};

}  // namespace ZEB

template <>
struct KW::EnumValues<ZEB::Log> {
  static constexpr std::array<ZEB::Log, 1> values{ZEB::Log::Check};
};

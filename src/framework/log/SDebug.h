#pragma once
// The common library's logger: categories, the line format "[Mirafu][Category][SubType] text",
// the file log, watch entries and profiling tables.
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/CsFormat.h"
#include "src/framework/EnumValues.h"
#include "src/framework/log/Logger.h"

namespace KW {

enum class SLog : std::int32_t {
  Production = 0,
  Event = 1,
  Temporary = 2,
  Floor = 3,
  Check = 4,
  Say = 5,
  Audio = 6,
  Camera = 7,
  Animation = 8,
  AC = 9,
  Collision = 10,
  System = 11,
  Editor = 12,
};

const char* CategoryName(SLog category);

class SDebug : public detail::Logger<SLog> {
 public:
  // Prints a profile header once per sub-type for the life of the process.
  static void ProfileTitle(SLog type, std::string_view subType, const std::vector<std::string>& titles);
  // One profile row: each value right-aligned in a field of at least 6 characters.
  template <class... V>
  static void Profile(SLog type, std::string_view subType, const V&... values) {
    ProfileRow(type, subType, {ProfileField(values)...});
  }
  template <class T, class... V>
  static void CProfile(const V&... values) {
    Profile(SLog::Check, engine::ShortTypeName(typeid(T)), values...);
  }
  template <class O, class... V>
  static void CProfileOf(const O& obj, const V&... values) {
    Profile(SLog::Check, engine::ShortTypeName(typeid(obj)), values...);
  }

  // "0.00" for single and double precision values, the ordinary text for the rest.
  template <class V>
  static std::string ProfileField(const V& value) {
    if constexpr (std::is_floating_point_v<V>) return engine::CsFormat::ToString(value, "0.00");
    else return ToLogText(value);
  }
  static void ProfileRow(SLog type, std::string_view subType, const std::vector<std::string>& fields);
};

}  // namespace KW

template <>
struct KW::EnumValues<KW::SLog> {
  using L = KW::SLog;
  static constexpr std::array<L, 13> values{L::Production, L::Event,  L::Temporary, L::Floor,     L::Check,
                                            L::Say,        L::Audio,  L::Camera,    L::Animation, L::AC,
                                            L::Collision,  L::System, L::Editor};
};

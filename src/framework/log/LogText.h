#pragma once
// The text a log line shows for any value: numbers and booleans in their usual text form,
// engine objects by their display text, and a missing or destroyed object as "(t)null".
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/CsFormat.h"
#include "engine/core/Object.h"

namespace KW {

inline constexpr std::string_view kNullText = "(t)null";

template <class T>
std::string ToLogText(const T& value) {
  if constexpr (std::is_same_v<T, std::nullptr_t>) {
    return std::string(kNullText);
  } else if constexpr (std::is_pointer_v<T> &&
                       std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
    return engine::IsNone(value) ? std::string(kNullText) : value->DisplayText();
  } else if constexpr (requires {
                         value.get();
                         value.raw();
                       }) {  // engine::Ref
    return ToLogText(value.get());
  } else if constexpr (std::is_base_of_v<engine::Object, T>) {
    return value.IsAlive() ? value.DisplayText() : std::string(kNullText);
  } else if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, const char*>) {
    return value ? std::string(value) : std::string(kNullText);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_enum_v<T> || std::is_arithmetic_v<T>) {
    return engine::CsFormat::FormatValue(engine::CsFormat::MakeArg(value), {});
  } else {
    return engine::CsFormat::MakeArg(value).text;
  }
}

}  // namespace KW

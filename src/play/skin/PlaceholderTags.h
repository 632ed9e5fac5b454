#pragma once
// The tags of a level's kittens and animals that a skin's models replace.

namespace ZEB {

inline constexpr const char* KITTY_BASE_TAG = "KittyBase";
inline constexpr const char* CAT_BASE_TAG = "CatBase";

}  // namespace ZEB

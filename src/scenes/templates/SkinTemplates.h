#pragma once
// The skin templates: for each entry of Data.modelParams a template whose root carries the
// skin's ModelParams, and the skin models themselves ("SkinCat_<coat>", "SkinKitty_<coat>"):
// the coat's animal or kitten, tagged as a placeholder with its resetter pointing at itself,
// so that a later model reset replaces it in turn.
namespace ZEB {

// The level that offers skin i (skin 0 is always unlocked): 5, 10, 15, ..., one every five
// levels, when the prize gauge is full.
inline constexpr int SkinUnlockLevel(int skin) { return skin <= 0 ? 0 : 5 * skin; }

void RegisterSkinTemplates();

}  // namespace ZEB

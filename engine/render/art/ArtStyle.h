#pragma once
// The house palette and the drawing frame shared by every piece of procedural art.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"
#include "engine/render/art/ArtCanvas.h"

namespace engine::art {

inline Color Hex(const char* hex) { return *Color::FromHex(hex); }

namespace palette {
inline const Color kOutline = Hex("#3b2f2f");
inline const Color kSkyTop = Hex("#9ad8f5");
inline const Color kSkyBottom = Hex("#e8f7ff");
inline const Color kGrass = Hex("#7ccf6a");
inline const Color kSoil = Hex("#b98552");
inline const Color kCardboard = Hex("#d8a868");
inline const Color kFlap = Hex("#c08e52");
inline const Color kExplodeRed = Hex("#e2504c");
inline const Color kHazard = Hex("#ffd34d");
inline const Color kFlipBlue = Hex("#5aa0e6");
inline const Color kStar = Hex("#ffd34d");
inline const Color kPink = Hex("#f59bb0");
inline const Color kWhite = Hex("#ffffff");
}  // namespace palette

// How a coat is coloured: stripes, patches or darker points, over a base with a belly.
enum class CoatPattern { Tabby, Patches, Points, Plain };

struct Coat {
  std::string id;                      // sprite name suffix: "0".."4", "enemy", "dog"
  Color base, marking, belly, second;  // `second`: the other patch colour of a patched coat
  CoatPattern pattern;
  bool frown = false;  // enemies frown
};

// The skins of the stretch animal (0..4), the enemy, then the dog; and the kittens' coats.
const std::vector<Coat>& CatCoats();
const Coat& DogCoat();
const std::vector<Coat>& KittyCoats();

// A picture being drawn: a content box of w×h world units at `ppu` pixels per unit, inside a
// 2-pixel transparent margin. P(u, v) maps 0..1 of the content box (v down) to pixels.
struct Pic {
  Pic(float widthUnits, float heightUnits, float ppu);
  ArtCanvas canvas;
  float ppu, W, H;
  static constexpr float kMargin = 2;
  glm::vec2 P(float u, float v) const { return {kMargin + u * W, kMargin + v * H}; }
  float X(float u) const { return u * W; }
  float Y(float v) const { return v * H; }
  // The house outline: about 6 % of the object's height in pixels.
  float Outline(float objectHeightPixels) const;
  SpriteSource Finish(const std::string& name, glm::vec2 pivot = {0.5f, 0.5f}, glm::vec4 border = {0, 0, 0, 0});
};

// A cat's head with its ears, `w`×`h` world units at `ppu`, face centred low so the ears fit
// above; its pivot is the face's centre. The eyes are pictures of their own (the right eye;
// mirror it for the left), 0.2 world units square.
SpriteSource CatHeadPicture(const Coat& coat, const std::string& name, float w, float h, float ppu);
SpriteSource EyePicture(const std::string& look, float ppu);
// The head with its open eyes painted in where the game sets them: the cat's face as an icon.
SpriteSource CatFacePicture(const Coat& coat, const std::string& name, float ppu);

// One piece of the picture set: draws one picture, or a few that belong together, into the
// atlas. The set is a list of them, so that it can be painted a piece at a time.
using Recipe = std::function<void(SpriteAtlas&)>;
void CharacterRecipes(std::vector<Recipe>& out);
void PropRecipes(std::vector<Recipe>& out);
void IconRecipes(std::vector<Recipe>& out);
void SceneryRecipes(std::vector<Recipe>& out);
// Every piece, in drawing order.
const std::vector<Recipe>& Recipes();

}  // namespace engine::art

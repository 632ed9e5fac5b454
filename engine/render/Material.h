#pragma once
// A material: a main colour shared by every renderer that uses it. Materials are shared by
// name for the whole run, so recolouring one recolours every object drawn with it, in every
// scene, until the game ends. A sky material also has a bottom colour: the sky is a vertical
// gradient from `color` at the top to `bottomColor`.
#include <memory>
#include <string>

#include "engine/core/Color.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string name, Color mainColor = Color::White())
      : color(mainColor), bottomColor(mainColor), name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  Color color;        // the main colour: multiplies the colour of every renderer using it
  Color bottomColor;  // skies only

  // The run's material of that name, made (white) on first use.
  static std::shared_ptr<Material> Shared(const std::string& name);
  // A sky material with a gradient from top to bottom.
  static std::shared_ptr<Material> Sky(std::string name, Color top, Color bottom);

 private:
  std::string name_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine

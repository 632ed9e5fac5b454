#pragma once
// The plain bases of the two code bases: the common library's components and data assets,
// and the game's components.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace KW {

class MirafuBehaviour : public engine::Component {
 protected:
  MirafuBehaviour() = default;
};

class MirafuAsset : public engine::Asset {
 public:
  // A record with no stored fields of its own reads any JSON object.
  bool Deserialize(const nlohmann::json& /*json*/, std::string& /*error*/) override { return true; }

 protected:
  MirafuAsset() = default;
};

}  // namespace KW

namespace ZEB {

class ZebComponent : public engine::Component {
 protected:
  ZebComponent() = default;
};

}  // namespace ZEB

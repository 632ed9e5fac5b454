#pragma once
// The splash scene: after one second it loads the home scene in the background and lets it
// replace the splash once loading has reached 0.9.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace KW {

class Splash : public engine::Component {
 public:
  static constexpr const char* HOME_SCENE = "KW_HomeScene";

  void Start() override;
  // Called by name from outside the game when the app is opened through a link.
  void OnOpenUrl(const std::string& url);

 private:
  engine::Routine ErLoadHome();
  std::shared_ptr<engine::AsyncOperation> load_;
};

}  // namespace KW

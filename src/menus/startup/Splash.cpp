/*
 * Runs the splash as one routine that Start launches: wait, load the home scene in the background,
 * then release it. Opened links are only logged.
 */
#include "src/menus/startup/Splash.h"

#include "engine/core/CsFormat.h"
#include "engine/core/Log.h"

namespace KW {

void Splash::Start() { StartRoutine(ErLoadHome()); }

engine::Routine Splash::ErLoadHome() {
  engine::Log::Info("Splash:Start");
  co_await engine::WaitSeconds(1.f);
  load_ = engine::SceneManager::LoadSceneAsync(HOME_SCENE);
  if (!load_) co_return;
  // Held back until the loop below ends, so the home scene cannot replace the splash early.
  load_->allowSceneActivation = false;
  while (load_->progress() < 0.9f) {
    engine::Log::Info(engine::CsFormat::ToString(load_->progress()));
    co_await engine::NextFrame();
  }
  engine::Log::Info("Splash:ロード完了");
  load_->allowSceneActivation = true;
  co_await engine::WaitFor(load_);
}

void Splash::OnOpenUrl(const std::string& url) {
  engine::Log::Info("Splash:OnOpenUrl");
  engine::Log::Info(url);
}

}  // namespace KW

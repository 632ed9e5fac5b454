/*
 * Compares scene handles from before and after a frame to report when a scene is first drawn and
 * when it stops being active. The two calls must enclose the frame, because the active scene can
 * change inside it.
 */
#include "app/SceneTrace.h"

#include <chrono>

#include "engine/core/Scene.h"

namespace app {
namespace {
// Set during static initialisation, before main, so the times include the set-up of the run.
const auto kProgramStart = std::chrono::steady_clock::now();
}

void SceneTrace::BeforeFrame() {
  const engine::Scene active = engine::SceneManager::GetActiveScene();
  drawn_ = active.handle;
  drawnName_ = active.name();
}

void SceneTrace::AfterFrame() {
  if (drawnName_.empty()) return;  // the empty scene a run starts in, before any load
  if (drawn_ != shown_) {
    shown_ = drawn_;
    Line(drawnName_, "shown");
  }
  if (engine::SceneManager::GetActiveScene().handle != drawn_) Line(drawnName_, "left");
}

void SceneTrace::Line(const std::string& name, const char* what) {
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - kProgramStart).count();
  std::fprintf(out_, "pawbridge: scene \"%s\" %s at %.3f s\n", name.c_str(), what, seconds);
  std::fflush(out_);
}

}  // namespace app

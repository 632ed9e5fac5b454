#pragma once
// The input source of a windowed run: pumps SDL's events once per frame and turns them into
// engine input events. The primary pointer is the left mouse button or the first touch
// (whichever went down first, until it goes up); keys and typed text pass through. Closing
// the window asks the application to quit; losing focus pauses the application and getting
// it back resumes; F11 toggles full screen; resizes update engine::Screen.
#include <cstdint>
#include <optional>

#include "engine/core/Input.h"

union SDL_Event;

namespace engine {

class Engine;
class Window;

class SdlInputSource : public InputSource {
 public:
  SdlInputSource(Window& window, Engine* engine = nullptr);

  void Poll(std::uint64_t frame, std::vector<InputEvent>& out) override;
  // Turns one SDL event into engine events (Poll calls it; tests feed events directly).
  void Handle(const SDL_Event& event, std::vector<InputEvent>& out);

  static Key KeyFromSdl(int keycode);

 private:
  glm::vec2 FromWindowPoint(int x, int y) const;
  glm::vec2 FromTouch(float nx, float ny) const;

  Window& window_;
  Engine* engine_;
  enum class Owner { None, Mouse, Touch };
  Owner owner_ = Owner::None;
  std::int64_t finger_ = 0;
};

}  // namespace engine

#pragma once
// --trace-scenes: a line on stderr when a scene is first shown and when it is left, with the
// seconds since the program started, e.g.
//   pawbridge: scene "Splash" shown at 0.214 s
//   pawbridge: scene "Splash" left at 1.262 s
// A frame draws the scene that was active when it began (loads take effect at its end), so a
// scene counts as shown once its first frame has run and, in a window, been presented: for a
// level, its input has been read and the player sees it. A scene built and left within one
// frame's loads (the start-up scene) is never shown.
#include <cstdio>
#include <string>

namespace app {

class SceneTrace {
 public:
  explicit SceneTrace(std::FILE* out) : out_(out) {}
  void BeforeFrame();  // notes the scene this frame draws
  void AfterFrame();   // reports the scene the frame showed, and the one it left

 private:
  void Line(const std::string& name, const char* what);
  std::FILE* out_;
  int drawn_ = 0;  // handle of the scene this frame draws
  std::string drawnName_;
  int shown_ = 0;  // handle of the scene last reported shown
};

}  // namespace app

// The game's window and renderer with nothing of the game in it: what opening a window costs
// on this system, the floor under the game's own figures. It opens the window as the game
// does (engine::Window: the same size, flags and SDL renderer), draws and presents a few
// frames of a clear and one textured quad, and says on stderr when the first frame was
// presented; its last line is its peak memory. The window benchmarks run it beside the game.
//
//   bench_render_bare_window [frames]     (default 30; needs DISPLAY, see bench/README.md)
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Window.h"

namespace {

const auto kProgramStart = std::chrono::steady_clock::now();

double PeakMb() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atof(line + 6);
  std::fclose(f);
  return kb / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  std::string why;
  std::unique_ptr<engine::Window> window = engine::Window::Open(engine::WindowOptions{}, &why);
  if (!window) {
    std::fprintf(stderr, "bench_render_bare_window: cannot open the window: %s\n", why.c_str());
    return 1;
  }
  engine::SdlRenderDevice& device = window->device();
  const engine::Texture picture(engine::Image(64, 64, {240, 160, 64, 255}));
  const engine::TextureId texture = device.Use(picture);
  for (int frame = 0; frame < frames; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    device.Clear(engine::Color(0.6f, 0.85f, 0.95f, 1));
    const float x = 100.f + 4.f * static_cast<float>(frame);
    const engine::Vertex quad[4] = {{{x, 100}, engine::Color::White(), {0, 0}},
                                    {{x + 128, 100}, engine::Color::White(), {1, 0}},
                                    {{x + 128, 228}, engine::Color::White(), {1, 1}},
                                    {{x, 228}, engine::Color::White(), {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    device.DrawTriangles(texture, quad, indices);
    device.Present();
    if (frame == 0) {
      const double at = std::chrono::duration<double>(std::chrono::steady_clock::now() - kProgramStart).count();
      std::fprintf(stderr, "first frame presented at %.3f s\n", at);
      std::fflush(stderr);
    }
  }
  std::printf("peak memory %.1f MB\n", PeakMb());
  return 0;
}

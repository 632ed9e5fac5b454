/*
 * Lends the window's input and renderer to the engine, runs frames in real time and sleeps away
 * spare time, then detaches both before returning, because the input source lives on this
 * function's stack.
 */
#include "engine/render/WindowLoop.h"

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlInputSource.h"
#include "engine/render/Window.h"

namespace engine {

long RunWindowed(Engine& engine, Window& window, long maxFrames) {
  SdlInputSource input(window, &engine);
  InputSource* previousInput = engine.inputSource();
  engine.SetInputSource(&input);
  RenderSystem& renderer = engine.GetSystem<RenderSystem>();
  renderer.SetDevice(&window.device());

  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  long frames = 0;
  while (!Application::quitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
    const Uint64 now = SDL_GetPerformanceCounter();
    // The step is the time between two frame starts, so it includes the last sleep; the first step
    // is close to zero.
    engine.RunFrame(static_cast<float>(static_cast<double>(now - last) / ticks));
    last = now;
    ++frames;
    // Sleep off what is left of this frame's share of a second (vsync may already have).
    const double budget = 1.0 / Application::targetFrameRate();
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticks;
    // At 60 frames a second with 5 ms spent, 11.7 ms remain and the cast makes that an 11 ms
    // sleep.
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  }
  renderer.SetDevice(nullptr);
  engine.SetInputSource(previousInput);
  return frames;
}

}  // namespace engine

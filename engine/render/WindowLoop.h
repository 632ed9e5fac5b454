#pragma once
// The frame loop of a windowed run: the window's devices feed the engine's input, the
// renderer draws into the window, and frames are paced to the application's target frame
// rate in real time, until the application is asked to quit (closing the window does).
namespace engine {

class Engine;
class Window;

// Runs frames until quit (or until `maxFrames` frames, when positive). Returns the frames run.
long RunWindowed(Engine& engine, Window& window, long maxFrames = 0);

}  // namespace engine

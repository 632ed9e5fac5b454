#pragma once
// Work made ahead on a worker (pictures, sounds) runs below the threads that make frames: it
// uses the cores a frame leaves free, so preparing ahead never slows a frame down.

namespace engine {

// Lowers the calling thread's scheduling priority; call it first on a worker thread.
void RunAsBackgroundWork();

}  // namespace engine

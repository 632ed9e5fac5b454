#pragma once
// What stands between the engine and its input while the editor plays its level: the author's
// test-play is recorded (with the time of its clear, which the rating compares with the
// solver's), and a solver's clear is watched by playing its drags, put from the screen it was
// found on into this one through the world.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Input.h"
#include "src/play/replay/Replay.h"
#include "src/play/replay/ReplayRecorder.h"

namespace ZEB::editor {

class TestPlayRecorder : public ReplayRecorder {
 public:
  TestPlayRecorder() : ReplayRecorder(1) {}
  void Poll(std::uint64_t frame, std::vector<engine::InputEvent>& out) override;
  // The clear's time on the level's clock; none until a play clears.
  std::optional<float> clearSeconds() const { return clearSeconds_; }

 private:
  std::optional<float> clearSeconds_;
};

class WatchInput : public engine::InputSource {
 public:
  // `home`: the level's camera centre.
  WatchInput(Replay replay, glm::vec2 home) : replay_(std::move(replay)), home_(home) {}
  void Poll(std::uint64_t frame, std::vector<engine::InputEvent>& out) override;

 private:
  Replay replay_;
  glm::vec2 home_;
  int sceneHandle_ = 0;
  std::uint64_t origin_ = 0;
  std::size_t next_ = 0;
};

}  // namespace ZEB::editor

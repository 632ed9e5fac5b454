#pragma once
// Records what is played in one level as a replay (`pawbridge --level N --record FILE`): it
// stands between the game and the input source it reads (the window's devices or a replay) and
// stamps every event with the frame of the level scene, frame 0 being the level's first. Each
// load of the level (a retry) starts the recording afresh; events after the level's end are not
// kept; a cleared attempt is final, so a later retry does not replace it.
#include <cstdint>
#include <string>
#include <vector>

#include "src/play/replay/Replay.h"

namespace ZEB {

class ReplayRecorder : public engine::InputSource {
 public:
  explicit ReplayRecorder(int level) : level_(level) {}
  void SetInner(engine::InputSource* inner) { inner_ = inner; }
  void Poll(std::uint64_t frame, std::vector<engine::InputEvent>& out) override;

  // The cleared attempt, else the latest one (empty when the level never ran).
  Replay Recording() const;
  bool cleared() const { return final_; }

 private:
  int level_;
  engine::InputSource* inner_ = nullptr;
  int sceneHandle_ = 0;       // the level scene being recorded
  std::uint64_t origin_ = 0;  // its first frame
  bool recording_ = false;    // the attempt is under way
  bool final_ = false;        // it cleared
  std::vector<ReplayEvent> events_;
};

}  // namespace ZEB

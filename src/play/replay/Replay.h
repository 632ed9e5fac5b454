#pragma once
// Replays: the pointer's (and keys') events of one level, stamped with the frame of the level
// scene they happen in (frame 0 is the level's first frame). The format is described in
// docs/level-format.md. A replay played headless gives the same outcome every time.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "src/framework/EnumValues.h"
#include "src/play/props/StarCount.h"

namespace engine {
class Engine;
}

namespace ZEB {

struct ReplayEvent {
  int frame = 0;
  engine::InputEvent event;
};

struct Replay {
  // The headless screen, which a replay without "screen" was recorded on.
  static constexpr int kDefaultWidth = 540, kDefaultHeight = 960;
  static constexpr int kMaxScreenSide = 16384;
  // Two minutes of game time hold far fewer events than this, even at one a frame per kind.
  static constexpr std::size_t kMaxEvents = 100000;
  static constexpr std::size_t kMaxFileBytes = 4u << 20;

  int level = 1;
  int screenWidth = kDefaultWidth, screenHeight = kDefaultHeight;  // the screen the positions were taken on
  std::vector<ReplayEvent> events;                                 // in frame order

  int LastFrame() const { return events.empty() ? 0 : events.back().frame; }
  // False with a message naming the file, the event and the field when the replay is broken.
  static bool Parse(const std::string& text, const std::string& file, Replay& out, std::string& error);
  static bool LoadFile(const std::string& path, Replay& out, std::string& error);
  // The replay in the file format, one event a line; `comment` is left out when empty.
  std::string Text(const std::string& comment = "") const;
  // Writes Text() to `path`; false with a message naming the file.
  bool SaveFile(const std::string& path, const std::string& comment, std::string& error) const;
};

// Feeds a replay's events to the engine, counting frames from SetOrigin; before an origin is
// set it feeds nothing (the engine's frame count runs on from earlier plays).
class ReplayInput : public engine::InputSource {
 public:
  explicit ReplayInput(const Replay& replay) : replay_(replay) {}
  void SetOrigin(std::uint64_t frame) { origin_ = frame; }
  void Poll(std::uint64_t frame, std::vector<engine::InputEvent>& out) override;

 private:
  const Replay& replay_;
  std::uint64_t origin_ = UINT64_MAX;
  std::size_t next_ = 0;
};

enum class ReplayOutcome { Cleared, Failed, StillPlaying };

struct ReplayResult {
  ReplayOutcome outcome = ReplayOutcome::StillPlaying;
  int level = 0;
  float clearTime = 0;       // seconds, when cleared
  int frames = 0;            // level frames played
  StarCount stars;           // the level's stars at the end, and how many were taken
  std::string Line() const;  // "cleared level 1 in 7.43 sec", "failed level 2", ...
};

// The most game time a replay is given: two minutes.
inline constexpr int REPLAY_MAX_FRAMES = 30 * 120;

// Plays a replay on a running engine whose game is registered: loads the level, feeds the
// events, and stops at the clear, at the failure, or when the replay is over and the level has
// had `graceFrames` more (never beyond REPLAY_MAX_FRAMES).
// A recorder given here sees the events as the level gets them.
class ReplayRecorder;
ReplayResult PlayReplay(engine::Engine& engine, const Replay& replay, int graceFrames = 30 * 30,
                        ReplayRecorder* recorder = nullptr);

// The executable's --replay: reads the file (level = 0 keeps the replay's own level), plays it,
// writes the outcome as the last line on `out` and returns the exit status: 0 only when cleared,
// 1 when failed or still playing, 2 when the file or the level is refused (one line on `err`,
// with every other refusal of the executable).
int RunReplay(engine::Engine& engine, const std::string& file, int level, std::ostream& out, std::ostream& err,
              ReplayRecorder* recorder = nullptr);

}  // namespace ZEB

template <>
struct KW::EnumValues<ZEB::ReplayOutcome> {
  using O = ZEB::ReplayOutcome;
  static constexpr std::array<O, 3> values{O::Cleared, O::Failed, O::StillPlaying};
};

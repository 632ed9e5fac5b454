#include "src/play/replay/Replay.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/CsFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "src/play/level/Data.h"
#include "src/play/level/JsonText.h"
#include "src/play/level/LevelManager.h"
#include "src/play/levelend/ClearTimer.h"
#include "src/play/levelend/GameEndObserver.h"
#include "src/play/levelend/NextSceneLoadHandler.h"

namespace ZEB {
namespace {

using nlohmann::json;

bool ReadEvent(const json& e, const std::string& where, ReplayEvent& out, std::string& error) {
  auto fail = [&](const char* field, const std::string& message) {
    error = where + ": field '" + field + "': " + message;
    return false;
  };
  if (!e.is_object()) {
    error = where + ": expected a JSON object";
    return false;
  }
  for (auto it = e.begin(); it != e.end(); ++it)
    if (it.key() != "frame" && it.key() != "type" && it.key() != "x" && it.key() != "y" && it.key() != "key")
      return fail(it.key().c_str(), "unknown field");
  auto frame = e.find("frame");
  if (frame == e.end()) return fail("frame", "missing");
  if (!frame->is_number_integer() || frame->get<long long>() < 0 || frame->get<long long>() > 10'000'000)
    return fail("frame", "expected a whole number from 0");
  out.frame = frame->get<int>();
  auto type = e.find("type");
  if (type == e.end()) return fail("type", "missing");
  const std::string t = type->is_string() ? type->get<std::string>() : "";
  using T = engine::InputEventType;
  if (t == "down" || t == "move" || t == "up") {
    out.event.type = t == "down" ? T::PointerDown : t == "move" ? T::PointerMove : T::PointerUp;
    for (const char* axis : {"x", "y"}) {
      auto v = e.find(axis);
      if (v == e.end()) return fail(axis, "missing");
      if (!v->is_number()) return fail(axis, "expected a number (screen pixels)");
      (axis[0] == 'x' ? out.event.position.x : out.event.position.y) = v->get<float>();
    }
    if (e.contains("key")) return fail("key", "only key events have a key");
    return true;
  }
  if (t == "keyDown" || t == "keyUp") {
    out.event.type = t == "keyDown" ? T::KeyDown : T::KeyUp;
    auto k = e.find("key");
    if (k == e.end()) return fail("key", "missing");
    out.event.key = k->is_string() ? engine::KeyFromName(k->get<std::string>()) : engine::Key::Unknown;
    if (out.event.key == engine::Key::Unknown) return fail("key", "expected a key name (\"N\", \"Space\", ...)");
    return true;
  }
  return fail("type", "expected \"down\", \"move\", \"up\", \"keyDown\" or \"keyUp\"");
}

}  // namespace

bool Replay::Parse(const std::string& text, const std::string& file, Replay& out, std::string& error) {
  out = Replay{};
  json root;
  if (!ParseJsonText(text, file, root, error)) return false;
  if (!root.is_object()) {
    error = file + ": expected a JSON object with \"level\" and \"events\"";
    return false;
  }
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "level" && it.key() != "events" && it.key() != "comment" && it.key() != "screen") {
      error = file + ": field '" + it.key() + "': unknown field";
      return false;
    }
  auto level = root.find("level");
  if (level == root.end() || !level->is_number_integer() || level->get<long long>() < 1 ||
      level->get<long long>() > 100000) {
    error = file + ": field 'level': expected a level number from 1";
    return false;
  }
  out.level = level->get<int>();
  auto events = root.find("events");
  if (events == root.end() || !events->is_array()) {
    error = file + ": field 'events': expected a list of events";
    return false;
  }
  int last = 0;
  for (std::size_t i = 0; i < events->size(); ++i) {
    ReplayEvent e;
    if (!ReadEvent((*events)[i], file + ": event " + std::to_string(i + 1), e, error)) return false;
    if (e.frame < last) {
      error = file + ": event " + std::to_string(i + 1) + ": field 'frame': the events must be in frame order";
      return false;
    }
    last = e.frame;
    out.events.push_back(e);
  }
  return true;
}

bool Replay::LoadFile(const std::string& path, Replay& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the replay file";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, out, error);
}

void ReplayInput::Poll(std::uint64_t frame, std::vector<engine::InputEvent>& out) {
  if (frame < origin_) return;
  const std::uint64_t local = frame - origin_;
  while (next_ < replay_.events.size() && static_cast<std::uint64_t>(replay_.events[next_].frame) <= local)
    out.push_back(replay_.events[next_++].event);
}

std::string ReplayResult::Line() const {
  switch (outcome) {
    case ReplayOutcome::Cleared:
      return engine::CsFormat::Format("cleared level {0} in {1:F2} sec", level, clearTime);
    case ReplayOutcome::Failed:
      return engine::CsFormat::Format("failed level {0} after {1} frames", level, frames);
    case ReplayOutcome::StillPlaying: break;
  }
  return engine::CsFormat::Format("still playing level {0} after {1} frames", level, frames);
}

namespace {

// Frames (1/30 s) and physics steps (0.02 s) fall into a cycle of three frames and five steps;
// which frames get two steps depends on where in the cycle the level begins. A fresh engine
// loads the level at the cycle's start, and so does every later play: a transition still
// running is cut short (its time scale of 0 would hold the cycle), then empty frames pass
// until the cycle starts again.
void StartAtPhysicsCycle(engine::Engine& engine) {
  if (NextSceneLoadHandler::seq && NextSceneLoadHandler::seq->IsActive()) NextSceneLoadHandler::seq->Kill(false);
  engine::Time::SetTimeScale(1);
  const engine::Time::State& t = engine::Time::Internal();
  const double step = t.fixedDeltaTime;
  for (int i = 0; i < 8 && t.time - t.fixedTime > 0.15 * step; ++i) engine.RunFrames(1);
}

}  // namespace

ReplayResult PlayReplay(engine::Engine& engine, const Replay& replay, int graceFrames) {
  ReplayResult result;
  result.level = replay.level;
  StartAtPhysicsCycle(engine);
  ReplayInput input(replay);
  engine::InputSource* previous = engine.inputSource();
  engine.SetInputSource(&input);
  engine::SceneManager::LoadScene(LevelManager::ConvertAsBuildIndex(replay.level));
  engine.RunFrames(1);  // the load takes effect at the end of this frame
  input.SetOrigin(engine::Time::frameCount() + 1);
  const int limit = std::min(REPLAY_MAX_FRAMES, replay.LastFrame() + graceFrames);
  for (result.frames = 0; result.frames < limit; ++result.frames) {
    engine.RunFrames(1);
    const GameEndObserver* observer = GameEndObserver::Ins();
    if (!observer || !observer->hasEnd) continue;
    result.outcome = observer->hasFailed ? ReplayOutcome::Failed : ReplayOutcome::Cleared;
    if (const ClearTimer* timer = ClearTimer::Ins()) result.clearTime = timer->lapseTime;
    ++result.frames;
    break;
  }
  engine.SetInputSource(previous);
  return result;
}

int RunReplay(engine::Engine& engine, const std::string& file, int level, std::ostream& out) {
  Replay replay;
  std::string error;
  if (!Replay::LoadFile(file, replay, error)) {
    out << "refused: " << error << "\n";
    return 2;
  }
  if (level > 0) replay.level = level;
  const Data* data = Data::Ins();
  if (!data || replay.level > data->NumberOfLevel()) {
    out << "refused: " << file << ": no level " << replay.level << "\n";
    return 2;
  }
  const ReplayResult result = PlayReplay(engine, replay);
  out << result.Line() << "\n";
  return result.outcome == ReplayOutcome::Cleared ? 0 : 1;
}

}  // namespace ZEB

/*
 * Builds a tree of named volume groups on top of AudioEngine group slots and turns named dB
 * settings and snapshot blends into commands for those slots. No audio is mixed here: SetFloat and
 * ClearFloat drive a group's volume, while snapshot transitions drive its separate snapshot level.
 * Create makes the groups parent first, because a child needs its parent's slot number. The mixer
 * owns its snapshots and shares its groups, and each group uses the engine again in its
 * destructor, so the engine must outlive them all.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"

namespace engine {

// slot_ is declared after parent_, so parent_ is already set when its slot is read; the parameter
// of nearly the same name has been moved from by then.
AudioMixerGroup::AudioMixerGroup(AudioEngine& engine, std::string name, std::shared_ptr<AudioMixerGroup> parent)
    : engine_(&engine),
      name_(std::move(name)),
      parent_(std::move(parent)),
      slot_(engine.CreateGroup(parent_ ? parent_->slot_ : -1)) {}

// The body runs before parent_ is dropped, so a child's slot is released ahead of its parent's.
AudioMixerGroup::~AudioMixerGroup() { engine_->ReleaseGroup(slot_); }

float AudioMixerSnapshot::LevelOf(const std::string& group) const {
  auto it = levels_.find(group);
  return it == levels_.end() ? 0.0f : it->second;
}

// The snapshot keeps a plain pointer to its mixer, so it must not be used once the mixer is gone.
void AudioMixerSnapshot::TransitionTo(float seconds) { mixer_->TransitionToSnapshots({this}, {1.0f}, seconds); }

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name, const std::vector<GroupDesc>& groups,
                                               AudioEngine& engine) {
  std::shared_ptr<AudioMixer> mixer(new AudioMixer(std::move(name), engine));
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const GroupDesc& desc = groups[i];
    if (desc.name.empty() || mixer->FindGroup(desc.name)) {
      Log::Error(
          fmt::format("Audio mixer \"{}\": group {} has an empty or repeated name \"{}\"", mixer->name_, i, desc.name));
      // Dropping the half-built mixer also destroys the groups made so far, which gives their
      // slots back.
      return nullptr;
    }
    std::shared_ptr<AudioMixerGroup> parent;
    // Only the first group may leave its parent empty. For a later one the lookup of an empty name
    // finds nothing, as empty names are refused above, so a second root fails.
    if (i == 0 ? !desc.parent.empty() : true) {
      parent = mixer->FindGroup(desc.parent);
      if (!parent) {
        Log::Error(fmt::format("Audio mixer \"{}\": group \"{}\" names parent \"{}\", which is not defined before it",
                               mixer->name_, desc.name, desc.parent));
        return nullptr;
      }
    }
    std::shared_ptr<AudioMixerGroup> group(new AudioMixerGroup(engine, desc.name, parent));
    // A weak reference, since the mixer already holds the group and a strong one would keep both
    // alive forever.
    group->mixer_ = mixer;
    mixer->groups_.push_back(group);
    if (!desc.exposedVolume.empty()) {
      if (mixer->exposed_.count(desc.exposedVolume)) {
        Log::Error(fmt::format("Audio mixer \"{}\": exposed parameter \"{}\" is named twice", mixer->name_,
                               desc.exposedVolume));
        return nullptr;
      }
      // 0 dB matches the volume a new engine group starts with, so no command is needed.
      mixer->exposed_[desc.exposedVolume] = Exposed{group, 0.0f};
    }
  }
  return mixer;
}

AudioMixer::~AudioMixer() = default;

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
  for (const auto& g : groups_) {
    if (g->name() == name) return g;
  }
  return nullptr;
}

AudioMixerSnapshot* AudioMixer::AddSnapshot(const std::string& name, const std::map<std::string, float>& levels) {
  if (FindSnapshot(name)) {
    Log::Error(fmt::format("Audio mixer \"{}\": snapshot \"{}\" already exists", name_, name));
    return nullptr;
  }
  std::map<std::string, float> known;
  for (const auto& [group, db] : levels) {
    if (!FindGroup(group)) {
      Log::Warning(fmt::format("Audio mixer \"{}\": snapshot \"{}\" names unknown group \"{}\"", name_, name, group));
      continue;
    }
    known[group] = std::clamp(db, AudioEngine::kSilenceDb, AudioEngine::kMaxDb);
  }
  // Each snapshot has its own allocation, so pointers handed out earlier stay valid when the
  // vector grows.
  snapshots_.push_back(std::unique_ptr<AudioMixerSnapshot>(new AudioMixerSnapshot(this, name, std::move(known))));
  AudioMixerSnapshot* snapshot = snapshots_.back().get();
  if (snapshots_.size() == 1) snapshot->TransitionTo(0.0f);
  return snapshot;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(const std::string& name) const {
  for (const auto& s : snapshots_) {
    if (s->name() == name) return s.get();
  }
  return nullptr;
}

std::vector<std::string> AudioMixer::SnapshotNames() const {
  std::vector<std::string> names;
  for (const auto& s : snapshots_) names.push_back(s->name());
  return names;
}

void AudioMixer::TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots,
                                       const std::vector<float>& weights, float seconds) {
  // Surplus entries of the longer list are ignored.
  const std::size_t n = std::min(snapshots.size(), weights.size());
  float total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (snapshots[i] && weights[i] > 0) total += weights[i];
  }
  if (total <= 0) {
    Log::Warning(fmt::format("Audio mixer \"{}\": snapshot transition without a snapshot of positive weight", name_));
    return;
  }
  for (const auto& group : groups_) {
    float db = 0;
    for (std::size_t i = 0; i < n; ++i) {
      // Uses the same test as the sum above, so the shares add up to 1. The blend is linear in dB:
      // levels -20 and 0 with weights 1 and 3 give -20 x 0.25 + 0 x 0.75 = -5 dB.
      if (snapshots[i] && weights[i] > 0) db += snapshots[i]->LevelOf(group->name()) * (weights[i] / total);
    }
    engine_->TransitionGroup(group->slot(), db, seconds);
  }
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
  auto it = exposed_.find(name);
  if (it == exposed_.end()) {
    Log::Warning(fmt::format("Audio mixer \"{}\": no exposed parameter \"{}\"", name_, name));
    return false;
  }
  // The clamped value is stored, so after setting 30 GetFloat returns 20.
  it->second.value = std::clamp(value, AudioEngine::kSilenceDb, AudioEngine::kMaxDb);
  engine_->SetGroupVolume(it->second.group->slot(), it->second.value);
  return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
  auto it = exposed_.find(name);
  if (it == exposed_.end()) return false;
  value = it->second.value;
  return true;
}

std::optional<float> AudioMixer::GetFloat(const std::string& name) const {
  float value;
  if (!GetFloat(name, value)) return std::nullopt;
  return value;
}

bool AudioMixer::ClearFloat(const std::string& name) {
  auto it = exposed_.find(name);
  if (it == exposed_.end()) return false;
  // The parameter stays registered, and the group's snapshot level is left as it is.
  it->second.value = 0;
  engine_->SetGroupVolume(it->second.group->slot(), 0.0f);
  return true;
}

std::vector<std::string> AudioMixer::ExposedParameters() const {
  std::vector<std::string> names;
  for (const auto& [name, e] : exposed_) names.push_back(name);
  return names;
}

}  // namespace engine

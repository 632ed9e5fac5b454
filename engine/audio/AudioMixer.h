#pragma once
// The mixer asset: a tree of groups that sources send to, exposed volume parameters (in dB),
// and named snapshots of group levels with timed transitions between them.
//
// Each group has two levels that add up in dB: its exposed volume (set by SetFloat, 0 dB by
// default) and its snapshot level (moved by snapshot transitions). Keeping them apart lets
// the volume settings and the snapshots work side by side.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AudioEngine;
class AudioMixer;

class AudioMixerGroup {
 public:
  ~AudioMixerGroup();
  AudioMixerGroup(const AudioMixerGroup&) = delete;
  AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

  const std::string& name() const { return name_; }
  const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
  // The mixer this group belongs to (empty once the asset is gone).
  std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
  int slot() const { return slot_; }
  AudioEngine& engine() const { return *engine_; }

 private:
  friend class AudioMixer;
  AudioMixerGroup(AudioEngine& engine, std::string name, std::shared_ptr<AudioMixerGroup> parent);
  AudioEngine* engine_;
  std::string name_;
  std::shared_ptr<AudioMixerGroup> parent_;
  std::weak_ptr<AudioMixer> mixer_;
  int slot_;
};

class AudioMixerSnapshot {
 public:
  const std::string& name() const { return name_; }
  // Snapshot level of a group in dB (0 for a group the snapshot does not name).
  float LevelOf(const std::string& group) const;
  // Moves every group of the mixer to this snapshot's levels over `seconds`.
  void TransitionTo(float seconds);

 private:
  friend class AudioMixer;
  AudioMixerSnapshot(AudioMixer* mixer, std::string name, std::map<std::string, float> levels)
      : mixer_(mixer), name_(std::move(name)), levels_(std::move(levels)) {}
  AudioMixer* mixer_;
  std::string name_;
  std::map<std::string, float> levels_;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  struct GroupDesc {
    std::string name;
    std::string parent;         // empty for the root
    std::string exposedVolume;  // name of the exposed volume parameter, or empty
  };

  // Groups must name their parent before themselves; the first one is the root. A broken
  // description (duplicate or unknown names) is logged and gives null.
  static std::shared_ptr<AudioMixer> Create(std::string name, const std::vector<GroupDesc>& groups,
                                            AudioEngine& engine);
  ~AudioMixer();

  const std::string& name() const { return name_; }
  std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;
  const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

  // Adds a snapshot: group name -> level in dB. The first snapshot is the start state and
  // applies at once. Unknown group names are logged and left out.
  AudioMixerSnapshot* AddSnapshot(const std::string& name, const std::map<std::string, float>& levels);
  AudioMixerSnapshot* FindSnapshot(const std::string& name) const;
  std::vector<std::string> SnapshotNames() const;

  // Every group's level becomes the weighted blend of the snapshots' levels, reached after
  // `seconds`. Weights are normalised; an empty or all-zero set of weights changes nothing.
  void TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots, const std::vector<float>& weights,
                             float seconds);

  // Exposed parameters, in dB (clamped to -80..20). False, logged, for an unknown name.
  bool SetFloat(const std::string& name, float value);
  bool GetFloat(const std::string& name, float& value) const;
  std::optional<float> GetFloat(const std::string& name) const;
  // Back to the default of 0 dB.
  bool ClearFloat(const std::string& name);
  std::vector<std::string> ExposedParameters() const;

 private:
  AudioMixer(std::string name, AudioEngine& engine) : name_(std::move(name)), engine_(&engine) {}
  struct Exposed {
    std::shared_ptr<AudioMixerGroup> group;
    float value = 0;
  };
  std::string name_;
  AudioEngine* engine_;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::map<std::string, Exposed> exposed_;
  std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
};

}  // namespace engine

#pragma once
// The mixer. Its main-thread half hands out source and group slots and sends commands; its
// audio-thread half (`Render`) applies them and mixes every playing voice into interleaved
// stereo floats. The halves share only a lock-free command queue and a few atomics, so the
// audio thread never allocates and the main thread never waits for it.
//
// Gain of a voice = source volume x one-shot scale x group chain gain x listener volume x
// pause level; its stereo pan then turns the far channel down (a centred voice sounds alike
// on both). A one-shot keeps the pan its source had when it started; the source's own voice
// follows the source. The listener volume glides to a new value over kFadeSeconds, so a mute
// never ticks. Pausing fades everything out over kFadeSeconds and then holds every voice
// where it is; resuming goes on from there, fading in over kResumeFadeSeconds.
// A group's gain is 10^(dB/20) of its exposed volume plus its snapshot level, times its
// parent's gain; -80 dB or less is silence. The sum passes a soft limiter that is exactly
// linear below 0.8, so many sounds together never clip.
//
// Nothing is cut off mid-waveform: a voice that is stopped, replaced or whose source goes
// away fades out over kFadeSeconds, and a source's own voice starts with a fade-in of the same
// length when it replaces a sounding one, so replacing one track with another is a short
// cross-fade. A clip queued on a source (QueueNext) starts on the very sample where the
// source's own voice ends.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SpscQueue.h"
#include "engine/core/LastResult.h"

namespace engine {

struct AudioCommand {
  enum class Kind : std::uint8_t {
    SourceParams,
    Play,
    PlayOneShot,
    QueueNext,
    Stop,
    ReleaseSource,
    CreateGroup,
    GroupVolume,
    GroupTransition,
    ReleaseGroup,
    ListenerVolume,
    Pause,
  };
  Kind kind = Kind::SourceParams;
  bool loop = false;
  bool mute = false;  // a source's mute, or the pause
  std::int32_t slot = -1;
  std::int32_t other = -1;  // a source's group, or a new group's parent
  float a = 0;              // volume, one-shot scale, dB or listener volume
  float b = 0;              // pitch or transition seconds
  float pan = 0;            // a source's
  const AudioClip* clip = nullptr;
  std::uint64_t seq = 0;
};

class AudioEngine {
 public:
  static constexpr int kChannels = 2;
  static constexpr int kQuantum = 64;  // most frames mixed per step; commands apply between steps
  static constexpr int kMaxSources = 1024;
  static constexpr int kMaxVoices = 128;
  static constexpr int kMaxGroups = 64;
  static constexpr float kSilenceDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;
  static constexpr float kLimiterKnee = 0.8f;
  static constexpr float kMaxPitch = 3.0f;
  static constexpr float kFadeSeconds = 0.03f;
  static constexpr float kResumeFadeSeconds = 0.25f;

  struct SourceParams {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    int group = -1;  // no group: straight to the listener
    float pan = 0;   // -1 left .. 1 right
  };

  explicit AudioEngine(int sampleRate = 44100);
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  int sampleRate() const { return sampleRate_; }

  // ---- Main thread ----
  // A new source slot, or -1 when all are taken (logged).
  int CreateSource();
  void ReleaseSource(int slot);
  void SetSourceParams(int slot, const SourceParams& params);
  // Restarts the source's own voice on `clip` from its first sample.
  void Play(int slot, const AudioClipPtr& clip);
  // An extra voice over whatever the source plays; it follows the source's volume and pitch.
  void PlayOneShot(int slot, const AudioClipPtr& clip, float volumeScale);
  // `clip` follows the source's own voice without a gap when that voice reaches its end (a
  // looping voice never does). It replaces an earlier queued clip; Play and Stop drop it.
  void QueueNext(int slot, const AudioClipPtr& clip);
  // Ends every voice of the source (each fades out over kFadeSeconds, no longer counted as
  // playing) and drops a queued clip.
  void Stop(int slot);
  // Any voice of the source sounding. A request not yet mixed counts as already applied.
  bool IsPlaying(int slot) const;
  // A queued clip still waiting for the source's own voice to end.
  bool HasQueued(int slot) const;

  int CreateGroup(int parentSlot);
  void ReleaseGroup(int slot);
  void SetGroupVolume(int slot, float db);
  // The group's snapshot level moves linearly in dB to `targetDb` over `seconds` of audio.
  void TransitionGroup(int slot, float targetDb, float seconds);

  void SetListenerVolume(float volume);
  float listenerVolume() const { return listenerVolume_; }
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  // The gains of a pan on the left and right channels: the far one turned down, never up.
  static float PanLeft(float pan) { return std::min(1.0f, 1.0f - pan); }
  static float PanRight(float pan) { return std::min(1.0f, 1.0f + pan); }

  // Per-frame upkeep: resends commands the full queue held back, recycles released slots once
  // the mixer has seen the release, and frees clips nothing refers to any more.
  void Update();
  std::size_t retainedClipCount() const { return retained_.size(); }
  std::size_t pendingCommandCount() const { return overflow_.size(); }

  // The mix runs on another thread (the audio device): clips are made on the main thread
  // when played, never by the mixer.
  void SetMixedElsewhere(bool elsewhere) { mixedElsewhere_ = elsewhere; }

  // ---- Audio thread (or the thread that pulls a null output) ----
  void Render(float* interleavedStereo, int frames);
  // Everything Render does but the mixing: commands apply, levels glide, voices move on, fade
  // and end exactly as when mixed, but no sample is read, so a clip that nothing mixes is never
  // made (one whose length is not known beforehand is made when a voice of it must end).
  void KeepTime(int frames);
  int activeVoiceCount() const { return activeVoices_.load(std::memory_order_relaxed); }

  static float DbToGain(float db);

 private:
  struct Voice {
    bool active = false;
    bool main = false;
    int source = -1;
    const AudioClip* clip = nullptr;
    double position = 0;  // in clip frames
    float scale = 1;
    float pan = 0;  // a one-shot's, kept from its start
    float lastGain = 0;
    int fadeIn = 0;  // frames of fade-in still to go
    std::uint64_t age = 0;
    // Set once the voice is let go: it keeps sounding on its own for `fadeOut` more frames,
    // from its last gain and at its last speed, and belongs to no source any more.
    bool released = false;
    bool releasedLoop = false;
    int fadeOut = 0;
    double releasedStep = 0;
  };
  struct SourceState {
    SourceParams params;
    int mainVoice = -1;
    int voices = 0;
    const AudioClip* queued = nullptr;  // holds one in-flight count while set
  };
  struct GroupState {
    bool alive = false;
    int parent = -1;
    float volumeDb = 0;
    float snapshotDb = 0;
    float fromDb = 0;
    float targetDb = 0;
    double elapsed = 0;
    double duration = 0;
    float gain = 1;
    LastResult<float, float> ownGain;  // of volumeDb + snapshotDb, through DbToGain
  };
  struct SlotBook {
    bool used = false;
    bool releasing = false;
    std::uint64_t releaseSeq = 0;
    std::uint64_t pendingSeq = 0;
    bool pendingPlaying = false;
    std::uint64_t pendingQueueSeq = 0;
    bool pendingQueued = false;
  };
  // The main thread's books of one kind of slot, sources or groups: which are in use, which are
  // being released, and the free ones, taken last freed first.
  struct SlotBooks {
    explicit SlotBooks(int count);
    // A free slot with a fresh book, or -1 when every slot is in use.
    int Take();
    // The book of a slot in use, or null (out of range, or free).
    SlotBook* Live(int slot);
    const SlotBook* Live(int slot) const;
    // `slot` (in use) is released once the audio thread has applied the commands up to `seq`.
    void StartRelease(int slot, std::uint64_t seq);
    // Frees the slots whose release the audio thread applied (up to `processed`), while
    // `releasing` (the releases still pending) is above 0; it counts them down.
    void FinishReleases(std::uint64_t processed, int& releasing);

    std::vector<SlotBook> books;
    std::vector<int> free;
  };

  void Send(AudioCommand command);
  void FlushOverflow();
  void Retain(const AudioClipPtr& clip);

  void RenderStep(float* out, int frames);  // one quantum at most
  void ApplyCommands();
  void StepVoices(float* out, int frames);  // mixes into out unless null
  // Moves the listener's and the pause's levels on by `frames`; false while paused and silent,
  // when the voices hold still.
  bool AdvanceMasterLevels(int frames);
  void Apply(const AudioCommand& command);
  int StartVoice(int source, const AudioClip* clip, bool main, float scale);
  void EndVoice(int voice);
  // Lets the voice fade out on its own (or ends it at once when it never sounded).
  void ReleaseVoice(int voice);
  void StopSource(int source);
  void DropQueued(int source);
  // What the main thread asked of a source last, until the audio thread has applied it.
  void MarkPlaying(int slot, bool playing);
  void MarkQueue(int slot, bool queued);
  void AdvanceGroupFades(int frames);
  void AdvanceGroupFadesByQuanta(int frames);  // as AdvanceGroupFades over each kQuantum of `frames`
  void UpdateGroupGains();
  void MixVoice(Voice& voice, float* out, int frames);
  void MixReleased(Voice& voice, float* out, int frames);  // both mix nothing when out is null
  void KeepVoiceTime(Voice& voice, SourceState& source, bool loop, int frames);
  void TakeQueuedClip(Voice& voice, SourceState& source, bool mixing);
  static void Prepare(const AudioClip& clip, bool mixing);

  const int sampleRate_;
  const int fadeFrames_;
  const int resumeFrames_;

  // Main thread.
  std::uint64_t nextSeq_ = 0;
  std::deque<AudioCommand> overflow_;
  SlotBooks sourceBooks_;
  SlotBooks groupBooks_;
  std::unordered_map<const AudioClip*, AudioClipPtr> retained_;
  float listenerVolume_ = 1.0f;
  bool paused_ = false;
  bool mixedElsewhere_ = false;

  // Shared.
  SpscQueue<AudioCommand, 4096> queue_;
  std::atomic<std::uint64_t> processedSeq_{0};
  std::unique_ptr<std::atomic<int>[]> publishedVoices_;
  std::unique_ptr<std::atomic<bool>[]> publishedQueued_;
  std::atomic<int> activeVoices_{0};

  // Audio thread.
  int releasing_ = 0;  // slots released and not yet free (main thread)
  std::array<Voice, kMaxVoices> voices_{};
  int voiceEnd_ = 0;  // one past the last voice that may be active: those after it are idle
  int groupEnd_ = 0;  // one past the last group ever made: those after it are not alive
  std::vector<SourceState> sources_;
  std::array<GroupState, kMaxGroups> groups_{};
  float listener_ = 1.0f;  // the level the voices mix at, gliding to listenerTarget_
  float listenerTarget_ = 1.0f;
  bool pausedMix_ = false;
  float pauseLevel_ = 1.0f;  // 1 playing, 0 paused and silent
  std::uint64_t voiceAge_ = 0;
};

}  // namespace engine

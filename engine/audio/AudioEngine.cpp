#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

float SoftLimit(float x) {
  const float knee = AudioEngine::kLimiterKnee;
  const float magnitude = std::fabs(x);
  if (magnitude <= knee) return x;
  const float room = 1.0f - knee;
  const float limited = knee + room * std::tanh((magnitude - knee) / room);
  return x < 0 ? -limited : limited;
}

}  // namespace

float AudioEngine::DbToGain(float db) {
  if (db <= kSilenceDb) return 0.0f;
  return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

AudioEngine::AudioEngine(int sampleRate)
    : sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      sourceBook_(kMaxSources),
      groupBook_(kMaxGroups),
      publishedVoices_(new std::atomic<int>[kMaxSources]),
      sources_(kMaxSources) {
  for (int i = kMaxSources - 1; i >= 0; --i) freeSources_.push_back(i);
  for (int i = kMaxGroups - 1; i >= 0; --i) freeGroups_.push_back(i);
  for (int i = 0; i < kMaxSources; ++i) publishedVoices_[i].store(0, std::memory_order_relaxed);
}

AudioEngine::~AudioEngine() = default;

// ---------------------------------------------------------------- main thread

void AudioEngine::Send(AudioCommand command) {
  command.seq = ++nextSeq_;
  if (!overflow_.empty()) FlushOverflow();
  if (!overflow_.empty() || !queue_.TryPush(command)) overflow_.push_back(command);
}

void AudioEngine::FlushOverflow() {
  while (!overflow_.empty() && queue_.TryPush(overflow_.front())) overflow_.pop_front();
}

void AudioEngine::Retain(const AudioClipPtr& clip) {
  if (mixedElsewhere_) clip->Made();
  clip->inFlight_.fetch_add(1, std::memory_order_acq_rel);
  retained_.try_emplace(clip.get(), clip);
}

int AudioEngine::CreateSource() {
  if (freeSources_.empty()) {
    Log::Error(fmt::format("Audio: all {} audio source slots are in use; the new source stays silent",
                           kMaxSources));
    return -1;
  }
  const int slot = freeSources_.back();
  freeSources_.pop_back();
  sourceBook_[slot] = SlotBook{};
  sourceBook_[slot].used = true;
  SetSourceParams(slot, SourceParams{});
  return slot;
}

void AudioEngine::ReleaseSource(int slot) {
  if (slot < 0 || slot >= kMaxSources || !sourceBook_[slot].used || sourceBook_[slot].releasing) return;
  AudioCommand c;
  c.kind = AudioCommand::Kind::ReleaseSource;
  c.slot = slot;
  Send(c);
  sourceBook_[slot].releasing = true;
  sourceBook_[slot].releaseSeq = nextSeq_;
  sourceBook_[slot].pendingSeq = nextSeq_;
  sourceBook_[slot].pendingPlaying = false;
}

void AudioEngine::SetSourceParams(int slot, const SourceParams& params) {
  if (slot < 0 || slot >= kMaxSources || !sourceBook_[slot].used) return;
  AudioCommand c;
  c.kind = AudioCommand::Kind::SourceParams;
  c.slot = slot;
  c.a = std::clamp(params.volume, 0.0f, 1.0f);
  c.b = std::clamp(params.pitch, 0.0f, kMaxPitch);
  c.loop = params.loop;
  c.mute = params.mute;
  c.other = (params.group >= 0 && params.group < kMaxGroups) ? params.group : -1;
  Send(c);
}

void AudioEngine::Play(int slot, const AudioClipPtr& clip) {
  if (slot < 0 || slot >= kMaxSources || !sourceBook_[slot].used || !clip) return;
  Retain(clip);
  AudioCommand c;
  c.kind = AudioCommand::Kind::Play;
  c.slot = slot;
  c.clip = clip.get();
  Send(c);
  sourceBook_[slot].pendingSeq = nextSeq_;
  sourceBook_[slot].pendingPlaying = true;
}

void AudioEngine::PlayOneShot(int slot, const AudioClipPtr& clip, float volumeScale) {
  if (slot < 0 || slot >= kMaxSources || !sourceBook_[slot].used || !clip) return;
  Retain(clip);
  AudioCommand c;
  c.kind = AudioCommand::Kind::PlayOneShot;
  c.slot = slot;
  c.clip = clip.get();
  c.a = std::max(0.0f, volumeScale);
  Send(c);
  sourceBook_[slot].pendingSeq = nextSeq_;
  sourceBook_[slot].pendingPlaying = true;
}

void AudioEngine::Stop(int slot) {
  if (slot < 0 || slot >= kMaxSources || !sourceBook_[slot].used) return;
  AudioCommand c;
  c.kind = AudioCommand::Kind::Stop;
  c.slot = slot;
  Send(c);
  sourceBook_[slot].pendingSeq = nextSeq_;
  sourceBook_[slot].pendingPlaying = false;
}

bool AudioEngine::IsPlaying(int slot) const {
  if (slot < 0 || slot >= kMaxSources || !sourceBook_[slot].used) return false;
  const SlotBook& book = sourceBook_[slot];
  if (processedSeq_.load(std::memory_order_acquire) < book.pendingSeq) return book.pendingPlaying;
  return publishedVoices_[slot].load(std::memory_order_acquire) > 0;
}

int AudioEngine::CreateGroup(int parentSlot) {
  if (freeGroups_.empty()) {
    Log::Error(fmt::format("Audio: all {} mixer group slots are in use", kMaxGroups));
    return -1;
  }
  const int slot = freeGroups_.back();
  freeGroups_.pop_back();
  groupBook_[slot] = SlotBook{};
  groupBook_[slot].used = true;
  AudioCommand c;
  c.kind = AudioCommand::Kind::CreateGroup;
  c.slot = slot;
  c.other = (parentSlot >= 0 && parentSlot < kMaxGroups && groupBook_[parentSlot].used) ? parentSlot : -1;
  Send(c);
  return slot;
}

void AudioEngine::ReleaseGroup(int slot) {
  if (slot < 0 || slot >= kMaxGroups || !groupBook_[slot].used || groupBook_[slot].releasing) return;
  AudioCommand c;
  c.kind = AudioCommand::Kind::ReleaseGroup;
  c.slot = slot;
  Send(c);
  groupBook_[slot].releasing = true;
  groupBook_[slot].releaseSeq = nextSeq_;
}

void AudioEngine::SetGroupVolume(int slot, float db) {
  if (slot < 0 || slot >= kMaxGroups || !groupBook_[slot].used) return;
  AudioCommand c;
  c.kind = AudioCommand::Kind::GroupVolume;
  c.slot = slot;
  c.a = std::clamp(db, kSilenceDb, kMaxDb);
  Send(c);
}

void AudioEngine::TransitionGroup(int slot, float targetDb, float seconds) {
  if (slot < 0 || slot >= kMaxGroups || !groupBook_[slot].used) return;
  AudioCommand c;
  c.kind = AudioCommand::Kind::GroupTransition;
  c.slot = slot;
  c.a = std::clamp(targetDb, kSilenceDb, kMaxDb);
  c.b = std::max(0.0f, seconds);
  Send(c);
}

void AudioEngine::SetListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  AudioCommand c;
  c.kind = AudioCommand::Kind::ListenerVolume;
  c.a = listenerVolume_;
  Send(c);
}

void AudioEngine::Update() {
  FlushOverflow();
  const std::uint64_t processed = processedSeq_.load(std::memory_order_acquire);
  for (int i = 0; i < kMaxSources; ++i) {
    SlotBook& book = sourceBook_[i];
    if (book.used && book.releasing && book.releaseSeq <= processed) {
      book = SlotBook{};
      freeSources_.push_back(i);
    }
  }
  for (int i = 0; i < kMaxGroups; ++i) {
    SlotBook& book = groupBook_[i];
    if (book.used && book.releasing && book.releaseSeq <= processed) {
      book = SlotBook{};
      freeGroups_.push_back(i);
    }
  }
  // A clip only the engine holds, with no command or voice on it, can never sound again.
  for (auto it = retained_.begin(); it != retained_.end();) {
    if (it->second.use_count() == 1 && it->first->inFlight_.load(std::memory_order_acquire) == 0) {
      it = retained_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---------------------------------------------------------------- audio thread

void AudioEngine::Render(float* out, int frames) {
  while (frames > 0) {
    const int n = std::min(frames, kQuantum);
    RenderStep(out, n);
    out += n * kChannels;
    frames -= n;
  }
}

void AudioEngine::KeepTime(int frames) {
  while (frames > 0) {
    const int n = std::min(frames, kQuantum);
    RenderStep(nullptr, n);
    frames -= n;
  }
}

void AudioEngine::RenderStep(float* out, int frames) {
  AudioCommand command;
  std::uint64_t last = 0;
  while (queue_.TryPop(command)) {
    Apply(command);
    last = command.seq;
  }
  if (last != 0) processedSeq_.store(last, std::memory_order_release);

  UpdateGroupGains(frames);
  if (out) {
    std::fill(out, out + frames * kChannels, 0.0f);
    for (Voice& voice : voices_) {
      if (voice.active) MixVoice(voice, out, frames);
    }
    for (int i = 0; i < frames * kChannels; ++i) out[i] = SoftLimit(out[i]);
  } else {
    for (Voice& voice : voices_) {
      if (voice.active) MoveVoiceOn(voice, frames);
    }
  }

  int active = 0;
  for (const Voice& voice : voices_) active += voice.active ? 1 : 0;
  activeVoices_.store(active, std::memory_order_relaxed);
}

void AudioEngine::Apply(const AudioCommand& c) {
  using Kind = AudioCommand::Kind;
  switch (c.kind) {
    case Kind::SourceParams: {
      SourceParams& p = sources_[c.slot].params;
      p.volume = c.a;
      p.pitch = c.b;
      p.loop = c.loop;
      p.mute = c.mute;
      p.group = c.other;
      break;
    }
    case Kind::Play: {
      SourceState& s = sources_[c.slot];
      if (s.mainVoice >= 0) EndVoice(s.mainVoice);
      s.mainVoice = StartVoice(c.slot, c.clip, true, 1.0f);
      break;
    }
    case Kind::PlayOneShot:
      StartVoice(c.slot, c.clip, false, c.a);
      break;
    case Kind::Stop:
      StopSource(c.slot);
      break;
    case Kind::ReleaseSource:
      StopSource(c.slot);
      sources_[c.slot] = SourceState{};
      publishedVoices_[c.slot].store(0, std::memory_order_release);
      break;
    case Kind::CreateGroup:
      groups_[c.slot] = GroupState{};
      groups_[c.slot].alive = true;
      groups_[c.slot].parent = c.other;
      break;
    case Kind::GroupVolume:
      groups_[c.slot].volumeDb = c.a;
      break;
    case Kind::GroupTransition: {
      GroupState& g = groups_[c.slot];
      g.fromDb = g.snapshotDb;
      g.targetDb = c.a;
      g.elapsed = 0;
      g.duration = c.b;
      if (c.b <= 0) g.snapshotDb = c.a;
      break;
    }
    case Kind::ReleaseGroup:
      groups_[c.slot] = GroupState{};
      break;
    case Kind::ListenerVolume:
      listener_ = c.a;
      break;
  }
}

int AudioEngine::StartVoice(int source, const AudioClip* clip, bool main, float scale) {
  int chosen = -1;
  for (int i = 0; i < kMaxVoices; ++i) {
    if (!voices_[i].active) {
      chosen = i;
      break;
    }
  }
  if (chosen < 0) {
    // Full: the oldest one-shot makes room; sources' own voices are never stolen.
    std::uint64_t oldest = UINT64_MAX;
    for (int i = 0; i < kMaxVoices; ++i) {
      if (!voices_[i].main && voices_[i].age < oldest) {
        oldest = voices_[i].age;
        chosen = i;
      }
    }
    if (chosen < 0) {
      clip->inFlight_.fetch_sub(1, std::memory_order_acq_rel);
      return -1;
    }
    EndVoice(chosen);
  }
  Voice& v = voices_[chosen];
  v.active = true;
  v.main = main;
  v.source = source;
  v.clip = clip;  // the command's hold on the clip passes to the voice
  v.position = 0;
  v.scale = scale;
  v.lastGain = -1;  // no ramp into the first step
  v.age = ++voiceAge_;
  SourceState& s = sources_[source];
  ++s.voices;
  publishedVoices_[source].store(s.voices, std::memory_order_release);
  return chosen;
}

void AudioEngine::EndVoice(int index) {
  Voice& v = voices_[index];
  if (!v.active) return;
  SourceState& s = sources_[v.source];
  if (s.mainVoice == index) s.mainVoice = -1;
  --s.voices;
  publishedVoices_[v.source].store(s.voices, std::memory_order_release);
  v.clip->inFlight_.fetch_sub(1, std::memory_order_acq_rel);
  v = Voice{};
}

void AudioEngine::StopSource(int source) {
  for (int i = 0; i < kMaxVoices; ++i) {
    if (voices_[i].active && voices_[i].source == source) EndVoice(i);
  }
}

void AudioEngine::UpdateGroupGains(int frames) {
  const double step = static_cast<double>(frames) / sampleRate_;
  for (GroupState& g : groups_) {
    if (!g.alive || g.elapsed >= g.duration) continue;
    g.elapsed = std::min(g.duration, g.elapsed + step);
    const double t = g.duration > 0 ? g.elapsed / g.duration : 1.0;
    g.snapshotDb = static_cast<float>(g.fromDb + (g.targetDb - g.fromDb) * t);
  }
  for (int i = 0; i < kMaxGroups; ++i) {
    GroupState& g = groups_[i];
    if (!g.alive) continue;
    float gain = DbToGain(g.volumeDb + g.snapshotDb);
    // Walk up the chain (bounded, in case of a cycle from a reused slot).
    int parent = g.parent;
    for (int depth = 0; parent >= 0 && depth < kMaxGroups && gain > 0; ++depth) {
      const GroupState& p = groups_[parent];
      if (!p.alive) break;
      gain *= DbToGain(p.volumeDb + p.snapshotDb);
      parent = p.parent;
    }
    g.gain = gain;
  }
}

void AudioEngine::MoveVoiceOn(Voice& v, int count) {
  const AudioClip& clip = *v.clip;
  const SourceState& s = sources_[v.source];
  const bool loop = v.main && s.params.loop;
  float groupGain = 1.0f;
  if (s.params.group >= 0) groupGain = groups_[s.params.group].alive ? groups_[s.params.group].gain : 0.0f;
  const float target = s.params.mute ? 0.0f : s.params.volume * v.scale * groupGain * listener_;
  if (loop && !clip.lengthKnown()) {
    // Where a loop is never ends it: its place only matters once it is mixed or stops looping,
    // and then it is folded back into the clip (below, or in MixVoice). Its length is not known
    // before it is made, and nothing needs it yet.
    v.lastGain = target;
    if (s.params.pitch <= 0.0f) return;
    const double step = static_cast<double>(s.params.pitch) * clip.sampleRate_ / sampleRate_;
    for (int i = 0; i < count; ++i) v.position += step;
    v.unfolded = true;
    return;
  }
  const std::size_t frames = clip.samples();
  Fold(v, frames);
  if (frames == 0) {
    EndVoice(static_cast<int>(&v - voices_.data()));
    return;
  }
  v.lastGain = target;
  if (s.params.pitch <= 0.0f) return;
  // The same steps as MixVoice, so that a voice ends on the same frame mixed or not.
  const double step = static_cast<double>(s.params.pitch) * clip.sampleRate_ / sampleRate_;
  const double length = static_cast<double>(frames);
  for (int i = 0; i < count; ++i) {
    if (v.position >= length) {
      if (!loop) break;
      v.position = std::fmod(v.position, length);
    }
    v.position += step;
  }
  if (v.position >= length && !loop) EndVoice(static_cast<int>(&v - voices_.data()));
}

void AudioEngine::Fold(Voice& v, std::size_t frames) {
  if (!v.unfolded) return;
  v.unfolded = false;
  if (frames > 0 && v.position >= static_cast<double>(frames)) v.position = std::fmod(v.position, static_cast<double>(frames));
}

void AudioEngine::MixVoice(Voice& v, float* out, int count) {
  const AudioClip& clip = v.clip->Made();
  const SourceState& s = sources_[v.source];
  const std::size_t frames = clip.frames_;
  Fold(v, frames);
  if (frames == 0) {
    EndVoice(static_cast<int>(&v - voices_.data()));
    return;
  }
  const bool loop = v.main && s.params.loop;
  float groupGain = 1.0f;
  if (s.params.group >= 0) groupGain = groups_[s.params.group].alive ? groups_[s.params.group].gain : 0.0f;
  const float target = s.params.mute ? 0.0f : s.params.volume * v.scale * groupGain * listener_;
  const float start = v.lastGain < 0 ? target : v.lastGain;
  v.lastGain = target;
  if (s.params.pitch <= 0.0f) return;  // frozen: holds its place, makes no sound

  const double step = static_cast<double>(s.params.pitch) * clip.sampleRate_ / sampleRate_;
  const double length = static_cast<double>(frames);
  const float* data = clip.data_.data();
  const bool stereo = clip.channels_ == 2;
  const float slope = (target - start) / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    if (v.position >= length) {
      if (!loop) break;
      v.position = std::fmod(v.position, length);
    }
    const std::size_t index = static_cast<std::size_t>(v.position);
    const float frac = static_cast<float>(v.position - static_cast<double>(index));
    const std::size_t next = index + 1 < frames ? index + 1 : (loop ? 0 : index);
    const float gain = start + slope * static_cast<float>(i + 1);
    if (stereo) {
      const float l0 = data[index * 2], l1 = data[next * 2];
      const float r0 = data[index * 2 + 1], r1 = data[next * 2 + 1];
      out[i * 2] += (l0 + (l1 - l0) * frac) * gain;
      out[i * 2 + 1] += (r0 + (r1 - r0) * frac) * gain;
    } else {
      const float a = data[index], b = data[next];
      const float sample = (a + (b - a) * frac) * gain;
      out[i * 2] += sample;
      out[i * 2 + 1] += sample;
    }
    v.position += step;
  }
  if (v.position >= length && !loop) EndVoice(static_cast<int>(&v - voices_.data()));
}

}  // namespace engine

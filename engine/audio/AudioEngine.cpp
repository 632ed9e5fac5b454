/*
 * Plays sounds through two halves joined by a command queue. On the main thread, calls check their
 * slot, clamp their values and send numbered commands; on the rendering side those commands change
 * sources, groups and voices, which are then mixed or merely advanced in time. The way back is a
 * few atomics: the number of the last command applied, and voice counts and queue flags by source.
 * Until a command's number has been reached, the main thread answers from its own prediction.
 * Clips cross as raw pointers with a hold count, and Update() frees clips and slots once the
 * rendering side is done with them.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// Levels at or below kSilenceDb become exactly 0, which lets the group walk stop early. Above
// that, 0 dB gives 1 and 20 dB less gives a tenth; kMaxDb caps the boost.
float AudioEngine::DbToGain(float db) {
  if (db <= kSilenceDb) return 0.0f;
  return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

// Both fade lengths are at least one frame because the ramps divide by them. The slot tables get
// their full size here, so a slot number indexes them directly.
AudioEngine::AudioEngine(int sampleRate)
    : sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      fadeFrames_(std::max(1, static_cast<int>(std::lround(kFadeSeconds * sampleRate_)))),
      resumeFrames_(std::max(1, static_cast<int>(std::lround(kResumeFadeSeconds * sampleRate_)))),
      sourceBooks_(kMaxSources),
      groupBooks_(kMaxGroups),
      publishedVoices_(new std::atomic<int>[kMaxSources]),
      publishedQueued_(new std::atomic<bool>[kMaxSources]),
      sources_(kMaxSources) {
  for (int i = 0; i < kMaxSources; ++i) {
    publishedVoices_[i].store(0, std::memory_order_relaxed);
    publishedQueued_[i].store(false, std::memory_order_relaxed);
  }
}

AudioEngine::~AudioEngine() = default;

// ---------------------------------------------------------------- main thread

void AudioEngine::Send(AudioCommand command) {
  // Numbers start at 1, which leaves 0 free to mean that no command was applied.
  command.seq = ++nextSeq_;
  if (!overflow_.empty()) FlushOverflow();
  // While older commands still wait in overflow_, a new one must join behind them even if the
  // queue has room again, or it would overtake them.
  if (!overflow_.empty() || !queue_.TryPush(command)) overflow_.push_back(command);
}

// Moves waiting commands over oldest first and stops when the queue is full. Update() calls this
// too, so they get through even when nothing new is sent.
void AudioEngine::FlushOverflow() {
  while (!overflow_.empty() && queue_.TryPush(overflow_.front())) overflow_.pop_front();
}

void AudioEngine::Retain(const AudioClipPtr& clip) {
  // The samples are made on the calling thread before the command goes out, so that the mixer does
  // not have to stop and make them.
  if (mixedElsewhere_) clip->Made();
  // The hold is taken before the command is sent: the other side may finish with the clip and drop
  // the hold at once. A clip sent twice has one entry in retained_ but two holds.
  clip->inFlight_.fetch_add(1, std::memory_order_acq_rel);
  retained_.try_emplace(clip.get(), clip);
}

AudioEngine::SlotBooks::SlotBooks(int count) : books(static_cast<std::size_t>(count)) {
  // Filled backwards because Take() pops from the back: slot 0 is handed out first.
  for (int i = count - 1; i >= 0; --i) free.push_back(i);
}

int AudioEngine::SlotBooks::Take() {
  if (free.empty()) return -1;
  const int slot = free.back();
  free.pop_back();
  books[static_cast<std::size_t>(slot)] = SlotBook{};
  books[static_cast<std::size_t>(slot)].used = true;
  return slot;
}

// A slot being released still counts as live until FinishReleases() frees it, which is why the
// release methods test the releasing flag as well.
AudioEngine::SlotBook* AudioEngine::SlotBooks::Live(int slot) {
  if (slot < 0 || slot >= static_cast<int>(books.size())) return nullptr;
  SlotBook& book = books[static_cast<std::size_t>(slot)];
  return book.used ? &book : nullptr;
}

const AudioEngine::SlotBook* AudioEngine::SlotBooks::Live(int slot) const {
  return const_cast<SlotBooks*>(this)->Live(slot);
}

// Needs a live slot, and must be called right after the release command is sent so that seq is
// that command's number.
void AudioEngine::SlotBooks::StartRelease(int slot, std::uint64_t seq) {
  SlotBook& book = *Live(slot);
  book.releasing = true;
  book.releaseSeq = seq;
}

// Returns slots whose release command has been applied. A release sent as command 41 keeps its
// slot out of the free list while processed is 40. The releasing counter covers sources and groups
// together and ends the scan early when nothing is left to free.
void AudioEngine::SlotBooks::FinishReleases(std::uint64_t processed, int& releasing) {
  for (std::size_t i = 0; i < books.size() && releasing > 0; ++i) {
    SlotBook& book = books[i];
    if (book.used && book.releasing && book.releaseSeq <= processed) {
      book = SlotBook{};
      free.push_back(static_cast<int>(i));
      --releasing;
    }
  }
}

int AudioEngine::CreateSource() {
  const int slot = sourceBooks_.Take();
  if (slot < 0) {
    Log::Error(fmt::format("Audio: all {} audio source slots are in use; the new source stays silent", kMaxSources));
    return -1;
  }
  // The new source starts from default parameters on the rendering side too.
  SetSourceParams(slot, SourceParams{});
  return slot;
}

void AudioEngine::ReleaseSource(int slot) {
  const SlotBook* live = sourceBooks_.Live(slot);
  // A second release is ignored, or the slot would be counted twice in releasing_.
  if (!live || live->releasing) return;
  AudioCommand c;
  c.kind = AudioCommand::Kind::ReleaseSource;
  c.slot = slot;
  Send(c);
  sourceBooks_.StartRelease(slot, nextSeq_);
  ++releasing_;
  MarkPlaying(slot, false);
  MarkQueue(slot, false);
}

// Records what the source will read as once the command just sent has been applied. It takes
// nextSeq_, so it must come after Send().
void AudioEngine::MarkPlaying(int slot, bool playing) {
  SlotBook& book = *sourceBooks_.Live(slot);
  book.pendingSeq = nextSeq_;
  book.pendingPlaying = playing;
}

// Kept apart from the playing prediction because a one-shot changes whether the source plays but
// leaves its queued clip alone.
void AudioEngine::MarkQueue(int slot, bool queued) {
  SlotBook& book = *sourceBooks_.Live(slot);
  book.pendingQueueSeq = nextSeq_;
  book.pendingQueued = queued;
}

void AudioEngine::SetSourceParams(int slot, const SourceParams& params) {
  if (!sourceBooks_.Live(slot)) return;
  AudioCommand c;
  c.kind = AudioCommand::Kind::SourceParams;
  c.slot = slot;
  c.a = std::clamp(params.volume, 0.0f, 1.0f);
  c.b = std::clamp(params.pitch, 0.0f, kMaxPitch);
  c.loop = params.loop;
  c.mute = params.mute;
  // A group out of range becomes -1, which MixVoice() treats as no group at all, with gain 1.
  c.other = (params.group >= 0 && params.group < kMaxGroups) ? params.group : -1;
  // clamp lets NaN through, so it is turned into the centre first.
  c.pan = std::isnan(params.pan) ? 0.0f : std::clamp(params.pan, -1.0f, 1.0f);
  Send(c);
}

void AudioEngine::Play(int slot, const AudioClipPtr& clip) {
  if (!sourceBooks_.Live(slot) || !clip) return;
  Retain(clip);
  AudioCommand c;
  c.kind = AudioCommand::Kind::Play;
  c.slot = slot;
  c.clip = clip.get();
  Send(c);
  MarkPlaying(slot, true);
  // Starting a clip drops whatever was queued when the command is applied, so the prediction says
  // the same.
  MarkQueue(slot, false);
}

void AudioEngine::PlayOneShot(int slot, const AudioClipPtr& clip, float volumeScale) {
  if (!sourceBooks_.Live(slot) || !clip) return;
  Retain(clip);
  AudioCommand c;
  c.kind = AudioCommand::Kind::PlayOneShot;
  c.slot = slot;
  c.clip = clip.get();
  // Only the lower end is limited: a scale above 1 makes the one-shot louder than the source's
  // volume.
  c.a = std::max(0.0f, volumeScale);
  Send(c);
  MarkPlaying(slot, true);
}

// Starts nothing by itself. The clip waits until the source's main voice reaches its end without
// looping, and a later call replaces one still waiting.
void AudioEngine::QueueNext(int slot, const AudioClipPtr& clip) {
  if (!sourceBooks_.Live(slot) || !clip) return;
  Retain(clip);
  AudioCommand c;
  c.kind = AudioCommand::Kind::QueueNext;
  c.slot = slot;
  c.clip = clip.get();
  Send(c);
  MarkQueue(slot, true);
}

void AudioEngine::Stop(int slot) {
  if (!sourceBooks_.Live(slot)) return;
  AudioCommand c;
  c.kind = AudioCommand::Kind::Stop;
  c.slot = slot;
  Send(c);
  MarkPlaying(slot, false);
  MarkQueue(slot, false);
}

bool AudioEngine::IsPlaying(int slot) const {
  const SlotBook* book = sourceBooks_.Live(slot);
  if (!book) return false;
  // If Play was sent as command 12 and only 11 has been applied, the prediction answers. From 12
  // on the published count does, and it was stored before the number was, so it cannot be older
  // than that command.
  if (processedSeq_.load(std::memory_order_acquire) < book->pendingSeq) return book->pendingPlaying;
  return publishedVoices_[slot].load(std::memory_order_acquire) > 0;
}

bool AudioEngine::HasQueued(int slot) const {
  const SlotBook* book = sourceBooks_.Live(slot);
  if (!book) return false;
  if (processedSeq_.load(std::memory_order_acquire) < book->pendingQueueSeq) return book->pendingQueued;
  return publishedQueued_[slot].load(std::memory_order_acquire);
}

int AudioEngine::CreateGroup(int parentSlot) {
  const int slot = groupBooks_.Take();
  if (slot < 0) {
    Log::Error(fmt::format("Audio: all {} mixer group slots are in use", kMaxGroups));
    return -1;
  }
  AudioCommand c;
  c.kind = AudioCommand::Kind::CreateGroup;
  c.slot = slot;
  // A parent that is not live makes this a root group.
  c.other = groupBooks_.Live(parentSlot) ? parentSlot : -1;
  Send(c);
  return slot;
}

void AudioEngine::ReleaseGroup(int slot) {
  const SlotBook* live = groupBooks_.Live(slot);
  if (!live || live->releasing) return;
  AudioCommand c;
  c.kind = AudioCommand::Kind::ReleaseGroup;
  c.slot = slot;
  Send(c);
  // Sources still routed to the group fall silent when the command is applied; its child groups
  // carry on as if they were roots.
  groupBooks_.StartRelease(slot, nextSeq_);
  ++releasing_;
}

void AudioEngine::SetGroupVolume(int slot, float db) {
  if (!groupBooks_.Live(slot)) return;
  AudioCommand c;
  c.kind = AudioCommand::Kind::GroupVolume;
  c.slot = slot;
  c.a = std::clamp(db, kSilenceDb, kMaxDb);
  Send(c);
}

void AudioEngine::TransitionGroup(int slot, float targetDb, float seconds) {
  if (!groupBooks_.Live(slot)) return;
  AudioCommand c;
  c.kind = AudioCommand::Kind::GroupTransition;
  c.slot = slot;
  c.a = std::clamp(targetDb, kSilenceDb, kMaxDb);
  // Zero or negative time makes the level jump when the command is applied.
  c.b = std::max(0.0f, seconds);
  Send(c);
}

void AudioEngine::SetListenerVolume(float volume) {
  // The main thread keeps its own copy of the target, while the heard level glides towards it.
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  AudioCommand c;
  c.kind = AudioCommand::Kind::ListenerVolume;
  c.a = listenerVolume_;
  Send(c);
}

void AudioEngine::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  AudioCommand c;
  c.kind = AudioCommand::Kind::Pause;
  // The pause flag travels in the command's mute field.
  c.mute = paused;
  Send(c);
}

void AudioEngine::Update() {
  FlushOverflow();
  // One reading serves both tables, taken after the flush.
  const std::uint64_t processed = processedSeq_.load(std::memory_order_acquire);
  sourceBooks_.FinishReleases(processed, releasing_);
  groupBooks_.FinishReleases(processed, releasing_);
  // A clip only the engine holds, with no command or voice on it, can never sound again.
  for (auto it = retained_.begin(); it != retained_.end();) {
    // Holds outside the engine show in use_count, and pointers in commands, queues and voices show
    // in inFlight_. Erasing here means that the clip's memory is released on the main thread, not
    // during mixing.
    if (it->second.use_count() == 1 && it->first->inFlight_.load(std::memory_order_acquire) == 0) {
      it = retained_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---------------------------------------------------------------- audio thread

void AudioEngine::Render(float* out, int frames) {
  // Gains move once per step of at most kQuantum frames: a request for two and a half quanta makes
  // three steps, the last one half as long.
  while (frames > 0) {
    const int n = std::min(frames, kQuantum);
    RenderStep(out, n);
    out += n * kChannels;
    frames -= n;
  }
}

void AudioEngine::KeepTime(int frames) {
  if (frames <= 0) return;
  // Without output nothing between the steps is heard or read, and time is kept on the thread
  // that sends the commands, so all of them are in before the first step. The fades still
  // advance step by step (their sums stay those of mixing); each voice then runs all the
  // frames at once, with the gains of the last step.
  ApplyCommands();
  // The master levels quantum by quantum, as mixing moves them: the voices run for as long as
  // they would be heard.
  int running = 0;
  // A pause that completes partway leaves the remaining quanta uncounted, so the voices stop where
  // mixing would have held them.
  for (int left = frames; left > 0; left -= kQuantum) {
    const int n = std::min(left, kQuantum);
    if (AdvanceMasterLevels(n)) running += n;
  }
  if (running == 0) return;
  AdvanceGroupFadesByQuanta(running);
  UpdateGroupGains();
  StepVoices(nullptr, running);
}

// Moves the listener and pause levels linearly and tells whether the voices should run. With
// fadeFrames_ at 1000, a step of 250 frames moves a level by up to 0.25. The step in which a pause
// reaches 0 still returns true, so the end of the fade is heard; the next returns false.
bool AudioEngine::AdvanceMasterLevels(int frames) {
  const float fade = static_cast<float>(frames) / static_cast<float>(fadeFrames_);
  if (listener_ < listenerTarget_) listener_ = std::min(listenerTarget_, listener_ + fade);
  if (listener_ > listenerTarget_) listener_ = std::max(listenerTarget_, listener_ - fade);
  if (pausedMix_) {
    if (pauseLevel_ <= 0) return false;
    pauseLevel_ = std::max(0.0f, pauseLevel_ - fade);
  } else {
    pauseLevel_ = std::min(1.0f, pauseLevel_ + static_cast<float>(frames) / static_cast<float>(resumeFrames_));
  }
  return true;
}

void AudioEngine::ApplyCommands() {
  AudioCommand command;
  std::uint64_t last = 0;
  while (queue_.TryPop(command)) {
    Apply(command);
    last = command.seq;
  }
  // Stored once after the whole batch, with release order, so a reader who sees this number also
  // sees what the commands published.
  if (last != 0) processedSeq_.store(last, std::memory_order_release);
}

void AudioEngine::StepVoices(float* out, int frames) {
  // Voices start only outside this loop.
  for (int i = 0; i < voiceEnd_; ++i) {
    Voice& voice = voices_[static_cast<std::size_t>(i)];
    if (!voice.active) continue;
    if (voice.released) {
      MixReleased(voice, out, frames);
    } else {
      MixVoice(voice, out, frames);
    }
  }
  while (voiceEnd_ > 0 && !voices_[static_cast<std::size_t>(voiceEnd_ - 1)].active) --voiceEnd_;
  // Voices that end leave gaps below voiceEnd_, so the active ones have to be counted.
  int active = 0;
  for (int i = 0; i < voiceEnd_; ++i) active += voices_[static_cast<std::size_t>(i)].active ? 1 : 0;
  activeVoices_.store(active, std::memory_order_relaxed);
}

void AudioEngine::RenderStep(float* out, int frames) {
  ApplyCommands();
  // Cleared before the pause check, so that a paused step hands out silence and not what the
  // buffer held before. Commands are applied even then.
  std::fill(out, out + frames * kChannels, 0.0f);
  if (!AdvanceMasterLevels(frames)) return;  // paused: silence, and every voice holds
  AdvanceGroupFades(frames);
  UpdateGroupGains();
  StepVoices(out, frames);
  // The limit applies to the sum of the voices, which can exceed 1 even when no single one does.
  for (int i = 0; i < frames * kChannels; ++i) out[i] = SoftLimit(out[i]);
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
      p.pan = c.pan;
      break;
    }
    case Kind::Play: {
      SourceState& s = sources_[c.slot];
      DropQueued(c.slot);
      // Must be read before ReleaseVoice(), which may end the voice and reset its gain. A voice
      // that has not yet been rendered has gain -1 and does not count as sounding.
      const bool replacing = s.mainVoice >= 0 && voices_[s.mainVoice].lastGain > 0;
      if (s.mainVoice >= 0) ReleaseVoice(s.mainVoice);
      s.mainVoice = StartVoice(c.slot, c.clip, true, 1.0f);
      // Replacing a sounding voice cross-fades into the new one.
      if (replacing && s.mainVoice >= 0) voices_[s.mainVoice].fadeIn = fadeFrames_;
      break;
    }
    case Kind::PlayOneShot: StartVoice(c.slot, c.clip, false, c.a); break;
    case Kind::QueueNext:
      DropQueued(c.slot);
      sources_[c.slot].queued = c.clip;  // the command's hold on the clip passes to the queue
      publishedQueued_[c.slot].store(true, std::memory_order_release);
      break;
    case Kind::Stop: StopSource(c.slot); break;
    case Kind::ReleaseSource:
      // The voices are released first, while the source still has the pitch and loop setting their
      // fade-out copies.
      StopSource(c.slot);
      sources_[c.slot] = SourceState{};
      publishedVoices_[c.slot].store(0, std::memory_order_release);
      break;
    case Kind::CreateGroup:
      groups_[c.slot] = GroupState{};
      groups_[c.slot].alive = true;
      groups_[c.slot].parent = c.other;
      groupEnd_ = std::max(groupEnd_, c.slot + 1);
      break;
    case Kind::GroupVolume: groups_[c.slot].volumeDb = c.a; break;
    case Kind::GroupTransition: {
      GroupState& g = groups_[c.slot];
      // A fade starts from the level reached so far: if a move from -20 to 0 dB is interrupted
      // halfway, the next one begins at -10.
      g.fromDb = g.snapshotDb;
      g.targetDb = c.a;
      g.elapsed = 0;
      g.duration = c.b;
      // With no duration, elapsed already equals it and the fade step skips the group, so the
      // level has to be set here.
      if (c.b <= 0) g.snapshotDb = c.a;
      break;
    }
    case Kind::ReleaseGroup: groups_[c.slot] = GroupState{}; break;
    case Kind::ListenerVolume: listenerTarget_ = c.a; break;
    case Kind::Pause: pausedMix_ = c.mute; break;
  }
}

// Takes over the command's hold on the clip and returns the voice index, or -1 when no voice can
// be had. A first free voice is preferred to stealing.
int AudioEngine::StartVoice(int source, const AudioClip* clip, bool main, float scale) {
  int chosen = -1;
  for (int i = 0; i < kMaxVoices; ++i) {
    if (!voices_[i].active) {
      chosen = i;
      break;
    }
  }
  if (chosen < 0) {
    // Full: a fading voice makes room, else the oldest one-shot; sources' own voices are never
    // stolen.
    std::uint64_t oldest = UINT64_MAX;
    for (int i = 0; i < kMaxVoices; ++i) {
      const bool stealable = voices_[i].released || !voices_[i].main;
      // Ages start at 1, so a fading voice with rank 0 beats any one-shot and the search can stop
      // there.
      const std::uint64_t rank = voices_[i].released ? 0 : voices_[i].age;
      if (stealable && rank < oldest) {
        oldest = rank;
        chosen = i;
        if (rank == 0) break;
      }
    }
    if (chosen < 0) {
      // The clip will not sound, so the command's hold is given back here.
      clip->inFlight_.fetch_sub(1, std::memory_order_acq_rel);
      return -1;
    }
    // The old voice has to leave its source's count and drop its clip before the place is reused.
    EndVoice(chosen);
  }
  Voice& v = voices_[chosen];
  v.active = true;
  voiceEnd_ = std::max(voiceEnd_, chosen + 1);
  v.main = main;
  v.source = source;
  v.clip = clip;  // the command's hold on the clip passes to the voice
  v.position = 0;
  v.scale = scale;
  v.pan = sources_[source].params.pan;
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
  // A released voice has already left its source's count and has source -1, which must not be used
  // as an index.
  if (!v.released) {
    SourceState& s = sources_[v.source];
    if (s.mainVoice == index) s.mainVoice = -1;
    --s.voices;
    publishedVoices_[v.source].store(s.voices, std::memory_order_release);
  }
  // After this the main thread may free the clip, so the voice forgets it right away.
  v.clip->inFlight_.fetch_sub(1, std::memory_order_acq_rel);
  v = Voice{};
}

// Cuts a voice loose from its source so that it can fade out alone. It takes copies of pitch step
// and looping, since the source may change them or be reused before the fade is over.
void AudioEngine::ReleaseVoice(int index) {
  Voice& v = voices_[index];
  if (!v.active || v.released) return;
  const SourceState& s = sources_[v.source];
  const double step = static_cast<double>(s.params.pitch) * v.clip->sampleRate_ / sampleRate_;
  if (v.lastGain <= 0 || step <= 0) {
    EndVoice(index);  // silent or frozen: nothing to fade
    return;
  }
  const bool loop = v.main && s.params.loop;
  // lastGain leaves out a fade-in still under way. With three quarters of it to go, the voice
  // sounds at a quarter of that gain, and the fade-out must start from there to avoid a jump.
  if (v.fadeIn > 0) v.lastGain *= 1.0f - static_cast<float>(v.fadeIn) / static_cast<float>(fadeFrames_);
  // Off the source's books: the source reads as stopped at once.
  SourceState& owner = sources_[v.source];
  if (owner.mainVoice == index) owner.mainVoice = -1;
  --owner.voices;
  publishedVoices_[v.source].store(owner.voices, std::memory_order_release);
  v.released = true;
  v.releasedLoop = loop;
  v.releasedStep = step;
  v.fadeOut = fadeFrames_;
  v.source = -1;
}

// Releases the source's one-shots along with its main voice; voices already fading are left to
// finish.
void AudioEngine::StopSource(int source) {
  DropQueued(source);
  for (int i = 0; i < kMaxVoices; ++i) {
    if (voices_[i].active && !voices_[i].released && voices_[i].source == source) ReleaseVoice(i);
  }
}

// Gives back the queue's hold if there is one, and does no harm on an empty queue.
void AudioEngine::DropQueued(int source) {
  SourceState& s = sources_[source];
  if (s.queued) s.queued->inFlight_.fetch_sub(1, std::memory_order_acq_rel);
  s.queued = nullptr;
  publishedQueued_[source].store(false, std::memory_order_release);
}

namespace {

void AdvanceFade(double seconds, double& elapsed, double duration, float fromDb, float targetDb, float& snapshotDb) {
  // The fade is linear in decibels and stops at its duration: going from -40 to 0 dB in 2 s, it
  // stands at -30 dB after 0.5 s.
  elapsed = std::min(duration, elapsed + seconds);
  const double t = duration > 0 ? elapsed / duration : 1.0;
  snapshotDb = static_cast<float>(fromDb + (targetDb - fromDb) * t);
}

}  // namespace

void AudioEngine::AdvanceGroupFades(int frames) {
  const double step = static_cast<double>(frames) / sampleRate_;
  for (int i = 0; i < groupEnd_; ++i) {
    GroupState& g = groups_[static_cast<std::size_t>(i)];
    if (!g.alive || g.elapsed >= g.duration) continue;
    AdvanceFade(step, g.elapsed, g.duration, g.fromDb, g.targetDb, g.snapshotDb);
  }
}

void AudioEngine::AdvanceGroupFadesByQuanta(int frames) {
  // Groups fade independently: each one's quanta in turn give the sums of quanta by quanta.
  for (int i = 0; i < groupEnd_; ++i) {
    GroupState& g = groups_[static_cast<std::size_t>(i)];
    // The same step sizes as in mixing are added up here, because one long step could round
    // differently.
    for (int left = frames; left > 0 && g.alive && g.elapsed < g.duration; left -= kQuantum) {
      const double step = static_cast<double>(std::min(left, kQuantum)) / sampleRate_;
      AdvanceFade(step, g.elapsed, g.duration, g.fromDb, g.targetDb, g.snapshotDb);
    }
  }
}

void AudioEngine::UpdateGroupGains() {
  // A group's own gain is worked out again only for a new level.
  for (int i = 0; i < groupEnd_; ++i) {
    GroupState& g = groups_[static_cast<std::size_t>(i)];
    if (!g.alive) continue;
    // The volume set directly and the level of the running transition add in decibels. ownGain
    // leaves out the parents, so the order in which groups are visited does not matter.
    float gain = g.ownGain.Of(g.volumeDb + g.snapshotDb, DbToGain);
    // Walk up the chain (bounded, in case of a cycle from a reused slot).
    int parent = g.parent;
    for (int depth = 0; parent >= 0 && depth < kMaxGroups && gain > 0; ++depth) {
      GroupState& p = groups_[static_cast<std::size_t>(parent)];
      // A released parent ends the chain: the gain gathered so far stands.
      if (!p.alive) break;
      gain *= p.ownGain.Of(p.volumeDb + p.snapshotDb, DbToGain);
      parent = p.parent;
    }
    g.gain = gain;
  }
}

void AudioEngine::Prepare(const AudioClip& clip, bool mixing) {
  // Mixing needs the samples; keeping time only the length.
  if (mixing || !clip.lengthKnown()) clip.Made();
}

namespace {

// Adds the clip's frame at `position` (linearly interpolated; `next` is the frame after it).
// `left` and `right` are the pan's gains of the two channels.
inline void AddFrame(const AudioClip& clip, bool stereo, std::size_t index, std::size_t next, float frac, float gain,
                     float left, float right, float* out) {
  // For a streamed clip these two pointers may lie in different blocks; the clip keeps two, so the
  // first stays valid through the second call.
  const float* here = clip.Frame(index);
  const float* after = clip.Frame(next);
  if (stereo) {
    // Pan only scales the two channels of a stereo clip and does not mix one into the other. A
    // mono sample goes to both sides.
    const float l0 = here[0], l1 = after[0];
    const float r0 = here[1], r1 = after[1];
    out[0] += (l0 + (l1 - l0) * frac) * gain * left;
    out[1] += (r0 + (r1 - r0) * frac) * gain * right;
  } else {
    const float a = here[0], b = after[0];
    const float sample = (a + (b - a) * frac) * gain;
    out[0] += sample * left;
    out[1] += sample * right;
  }
}

}  // namespace

// The queued clip takes over the main voice on this very frame, keeping the fraction past the
// old clip's end; the queue's hold on it passes to the voice.
void AudioEngine::TakeQueuedClip(Voice& v, SourceState& s, bool mixing) {
  // The old clip's length is needed here, so this comes before the swap: position 1000.5 in a clip
  // of 1000 frames becomes 0.5 in the next.
  v.position -= static_cast<double>(v.clip->frames_);
  v.clip->inFlight_.fetch_sub(1, std::memory_order_acq_rel);
  v.clip = s.queued;
  Prepare(*v.clip, mixing);
  s.queued = nullptr;
  publishedQueued_[v.source].store(false, std::memory_order_release);
}

// Advances a voice that still belongs to a source by count frames and adds it to out; with a null
// out it only keeps time. The voice may end here, which resets v.
void AudioEngine::MixVoice(Voice& v, float* out, int count) {
  const int index = static_cast<int>(&v - voices_.data());
  SourceState& s = sources_[v.source];
  Prepare(*v.clip, out != nullptr);
  // An empty clip has to end now: wrapping a loop by length 0 would give no valid position.
  if (v.clip->frames_ == 0) {
    EndVoice(index);
    return;
  }
  const bool loop = v.main && s.params.loop;
  float groupGain = 1.0f;
  // A released group silences its sources, unlike having no group, which leaves them at full gain.
  if (s.params.group >= 0) groupGain = groups_[s.params.group].alive ? groups_[s.params.group].gain : 0.0f;
  const float target = s.params.mute ? 0.0f : s.params.volume * v.scale * groupGain * listener_ * pauseLevel_;
  // The main voice follows pan changes, while a one-shot keeps the pan it started with.
  if (v.main) v.pan = s.params.pan;
  const float left = PanLeft(v.pan), right = PanRight(v.pan);
  const float start = v.lastGain < 0 ? target : v.lastGain;
  v.lastGain = target;
  if (s.params.pitch <= 0.0f) return;  // frozen: holds its place, makes no sound

  if (!out) {
    KeepVoiceTime(v, s, loop, count);
    if (v.position >= static_cast<double>(v.clip->frames_) && !loop && !(v.main && s.queued)) EndVoice(index);
    return;
  }
  // The gain climbs evenly and meets target on the step's last frame, so the next step starts
  // where this one ended.
  const float slope = (target - start) / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    const AudioClip* clip = v.clip;
    double length = static_cast<double>(clip->frames_);
    if (v.position >= length) {
      // Looping is tested before the queue, so a queued clip waits for as long as the loop is on.
      // fmod keeps the fraction and copes with a step longer than the clip: 2300.5 in 1000 frames
      // becomes 300.5.
      if (loop) {
        v.position = std::fmod(v.position, length);
      } else if (v.main && s.queued) {
        TakeQueuedClip(v, s, true);
        clip = v.clip;
        length = static_cast<double>(clip->frames_);
        // An empty queued clip ends the voice after the loop, since its length is 0 and the queue
        // is now clear.
        if (clip->frames_ == 0) break;
      } else {
        break;
      }
    }
    const std::size_t frames = clip->frames_;
    const std::size_t at = static_cast<std::size_t>(v.position);
    const float frac = static_cast<float>(v.position - static_cast<double>(at));
    // At the last frame a loop blends towards frame 0; otherwise the frame is blended with itself,
    // which holds its value.
    const std::size_t next = at + 1 < frames ? at + 1 : (loop ? 0 : at);
    float gain = start + slope * static_cast<float>(i + 1);
    if (v.fadeIn > 0) {
      gain *= 1.0f - static_cast<float>(v.fadeIn) / static_cast<float>(fadeFrames_);
      --v.fadeIn;
    }
    if (out) AddFrame(*clip, clip->channels_ == 2, at, next, frac, gain, left, right, out + i * 2);
    // At pitch 1 a 22050 Hz clip in a 44100 Hz engine moves on by 0.5 frame per output frame.
    v.position += static_cast<double>(s.params.pitch) * clip->sampleRate_ / sampleRate_;
  }
  // With a clip queued the voice stays alive at its end, so that the next step can take the clip
  // over.
  if (v.position >= static_cast<double>(v.clip->frames_) && !loop && !(v.main && s.queued)) EndVoice(index);
}

namespace {

// Clip positions and steps that are whole multiples of 1/1024 frame, with sums below 2^40
// frames, add up exactly in a double: many steps at once land bit for bit where the same steps
// one by one would.
constexpr double kStepGrid = 1024.0;
constexpr std::int64_t kGridLimit = std::int64_t{1} << 50;

bool OnStepGrid(double x, std::int64_t& units) {
  const double scaled = x * kStepGrid;
  if (!(scaled >= 0 && scaled < static_cast<double>(kGridLimit)) || scaled != std::floor(scaled)) return false;
  units = static_cast<std::int64_t>(scaled);
  return true;
}

}  // namespace

void AudioEngine::KeepVoiceTime(Voice& v, SourceState& s, bool loop, int count) {
  // The mixing loop above, step for step, less the samples and gains; the steps between the
  // clip's ends are taken all at once where that is exact.
  const AudioClip* clip = v.clip;
  double length = static_cast<double>(clip->frames_);
  double step = static_cast<double>(s.params.pitch) * clip->sampleRate_ / sampleRate_;
  int i = 0;
  auto takeSteps = [&v](int steps, double to) {
    // The fade-in runs down as in mixing, so a voice released later starts its fade-out from the
    // same gain.
    v.fadeIn = std::max(0, v.fadeIn - steps);
    v.position = to;
  };
  while (i < count) {
    if (v.position >= length) {
      if (loop) {
        v.position = std::fmod(v.position, length);
      } else if (v.main && s.queued) {
        TakeQueuedClip(v, s, false);
        clip = v.clip;
        length = static_cast<double>(clip->frames_);
        step = static_cast<double>(s.params.pitch) * clip->sampleRate_ / sampleRate_;
        if (clip->frames_ == 0) break;
      } else {
        break;
      }
      // The step of the frame that met the end, whatever the position is now.
      takeSteps(1, v.position + step);
      ++i;
      continue;
    }
    // Below the end: steps until the position reaches it, or the frames run out.
    std::int64_t at = 0, by = 0, end = 0;
    if (step > 0 && OnStepGrid(v.position, at) && OnStepGrid(step, by) && OnStepGrid(length, end)) {
      // Division rounded up: with 1000 units to go and 300 a step, (1000 + 299) / 300 gives 4
      // steps, ending at 1200, the first position past the end. The step is positive and exact, so
      // by is at least 1.
      const std::int64_t toEnd = (end - at + by - 1) / by;
      const int steps = static_cast<int>(std::min<std::int64_t>(toEnd, count - i));
      // Checks by division that the final position stays below the grid limit, without risking an
      // overflow in the product.
      if (steps <= (kGridLimit - 1 - at) / by) {
        takeSteps(steps, static_cast<double>(at + steps * by) / kStepGrid);
        i += steps;
        continue;
      }
    }
    // Steps that are off the grid are added one at a time, so that rounding builds up just as it
    // does in mixing.
    do {
      takeSteps(1, v.position + step);
      ++i;
    } while (i < count && v.position < length);
  }
}

// Plays out the tail of a voice that has left its source. Later changes to volume, mute, group or
// listener do not reach it: lastGain already contains them as they stood in its last step.
void AudioEngine::MixReleased(Voice& v, float* out, int count) {
  const AudioClip& clip = *v.clip;
  Prepare(clip, out != nullptr);
  const std::size_t frames = clip.frames_;
  const double length = static_cast<double>(frames);
  for (int i = 0; i < count && v.fadeOut > 0; ++i, --v.fadeOut) {
    if (v.position >= length) {
      if (!v.releasedLoop) break;
      v.position = std::fmod(v.position, length);
    }
    const std::size_t at = static_cast<std::size_t>(v.position);
    const float frac = static_cast<float>(v.position - static_cast<double>(at));
    const std::size_t next = at + 1 < frames ? at + 1 : (v.releasedLoop ? 0 : at);
    // Falls in a straight line to 0 on the fade's last frame: from gain 0.8 over 100 frames, the
    // first is at 0.792.
    const float gain = v.lastGain * static_cast<float>(v.fadeOut - 1) / static_cast<float>(fadeFrames_);
    if (out) AddFrame(clip, clip.channels_ == 2, at, next, frac, gain, PanLeft(v.pan), PanRight(v.pan), out + i * 2);
    v.position += v.releasedStep;
  }
  // A clip that runs out before the fade does ends the voice early, unless it was looping when
  // released.
  if (v.fadeOut <= 0 || (v.position >= length && !v.releasedLoop)) EndVoice(static_cast<int>(&v - voices_.data()));
}

}  // namespace engine

// Mixing a busy scene: three music loops and a crowd of pitched one-shots through the mixer
// groups, and the start-up cost of synthesising the clip library.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SynthClips.h"

namespace {

// Players, mixer and clip names are set up before the timed loop, so an iteration costs only its
// one-shot starts, an occasional snapshot change, one 1024-frame render and one engine update. At
// 44100 Hz that block is about 23 ms of sound.
void BM_MixBusyScene(benchmark::State& state) {
  const int oneShots = static_cast<int>(state.range(0));
  engine::AudioEngine engine(44100);
  auto mixer = engine::AudioMixer::Create(
      "Bench", {{"Master", "", "Master"}, {"BGM", "Master", "BGM"}, {"SE", "Master", "SE"}}, engine);
  mixer->AddSnapshot("Normal", {});
  mixer->AddSnapshot("Quiet", {{"BGM", -15.0f}});

  std::vector<std::unique_ptr<engine::AudioPlayer>> music;
  for (const char* name : {engine::clips::kBgm01, engine::clips::kBgm02, engine::clips::kBgm03}) {
    auto p = std::make_unique<engine::AudioPlayer>(engine);
    p->SetClip(engine::ClipLibrary::Get(name));
    p->SetLoop(true);
    p->SetOutputAudioMixerGroup(mixer->FindGroup("BGM"));
    p->Play();
    music.push_back(std::move(p));
  }
  // Music clips are left out, so the one-shots draw on effects alone; the modulo below needs at
  // least one name here.
  std::vector<std::string> names;
  for (const std::string& name : engine::ClipLibrary::Names())
    if (!engine::ClipLibrary::IsMusic(name)) names.push_back(name);
  std::vector<std::unique_ptr<engine::AudioPlayer>> effects;
  for (int i = 0; i < 16; ++i) {
    auto p = std::make_unique<engine::AudioPlayer>(engine);
    p->SetOutputAudioMixerGroup(mixer->FindGroup("SE"));
    // Pitches climb in steps of 0.02, from 0.90 on the first player to 1.20 on the sixteenth.
    p->SetPitch(0.9f + 0.02f * static_cast<float>(i));
    effects.push_back(std::move(p));
  }

  // Two floats for each of the 1024 frames rendered per iteration.
  std::vector<float> out(1024 * 2);
  int tick = 0;
  for (auto _ : state) {
    // Keep the crowd topped up, as a level with explosions and goal voices would.
    for (int i = 0; i < oneShots / 8; ++i) {
      // Both indices slide by one each tick: with two starts, tick 0 uses entries 0 and 1, tick 1
      // uses 1 and 2, wrapping at the end of each list.
      const std::string& name = names[static_cast<std::size_t>(tick + i) % names.size()];
      effects[static_cast<std::size_t>(tick + i) % effects.size()]->PlayOneShot(engine::ClipLibrary::Get(name), 0.7f);
    }
    // Tick 0 asks for Normal, 64 for Quiet, 128 for Normal again; 64 blocks hold about 1.49 s of
    // audio, longer than the 1 s transition.
    if (tick % 64 == 0) mixer->FindSnapshot(tick % 128 ? "Quiet" : "Normal")->TransitionTo(1.0f);
    engine.Render(out.data(), 1024);
    engine.Update();
    ++tick;
    benchmark::DoNotOptimize(out.data());
  }
  // Items are sample frames, so items per second divided by 44100 gives the multiple of real time.
  state.SetItemsProcessed(state.iterations() * 1024);
  // Read once after the loop: the count at the end, not an average.
  state.counters["voices"] = engine.activeVoiceCount();
}
// An eighth of the argument starts per iteration: 2, 8 and 16.
BENCHMARK(BM_MixBusyScene)->Arg(16)->Arg(64)->Arg(128);

void BM_SynthesiseMusicLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::synth::Music(static_cast<int>(state.range(0))));
}
// The range includes both ends, so five loops are timed separately.
BENCHMARK(BM_SynthesiseMusicLoop)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The reported time is the sum of all four effects.
void BM_SynthesiseEffects(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::synth::KittyGoal());
    benchmark::DoNotOptimize(engine::synth::Failure());
    benchmark::DoNotOptimize(engine::synth::Explosion());
    benchmark::DoNotOptimize(engine::synth::StarGet());
  }
}
BENCHMARK(BM_SynthesiseEffects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

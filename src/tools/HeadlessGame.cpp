/*
 * Brings the game up in one fixed order: process-wide switches and seeds first, then the engine,
 * audio, and the game's registration and startup.
 */
#include "src/tools/HeadlessGame.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/StoreDatabase.h"
#include "src/play/LevelLinks.h"
#include "src/scenes/GameBoot.h"

namespace ZEB::tools {

HeadlessGame::HeadlessGame() {
  engine::Application::SetHeadless(true);
  engine::Log::SetConsoleEnabled(false);  // the tools print their own findings
  engine::StoreDatabase::KeepSharedInMemory();
  engine::Random::InitState(0);
  engine::SetGuidDeterministic(true, 0);
  engine_ = std::make_unique<engine::Engine>();
  engine::Audio::Init(true);
  engine_->GetSystem<engine::AudioPump>();
  RegisterGame();
  LevelLinks::GameStartup();  // as `pawbridge --replay` starts the game before its play
}

HeadlessGame::~HeadlessGame() {
  // Reset by hand because members are destroyed only after this body, which would leave the engine
  // alive through the audio shutdown.
  engine_.reset();
  engine::Audio::Shutdown();
}

}  // namespace ZEB::tools

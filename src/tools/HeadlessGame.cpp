#include "src/tools/HeadlessGame.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/StoreDatabase.h"
#include "src/play/LevelLinks.h"
#include "src/play/level/LevelSource.h"
#include "src/scenes/GameBoot.h"

namespace ZEB::tools {

HeadlessGame::HeadlessGame() {
  engine::Application::SetHeadless(true);
  engine::Log::SetConsoleEnabled(false);  // the tools print their own findings
  engine::StoreDatabase::KeepSharedInMemory();
  LevelSource::SetSandbox(true);  // the plays leave no records, analytics or ads
  engine::Audio::Init(true);
  Start();
}

void HeadlessGame::Start() {
  engine::Random::InitState(0);
  engine::SetGuidDeterministic(true, 0);
  engine_ = std::make_unique<engine::Engine>();
  engine_->GetSystem<engine::AudioPump>();
  RegisterGame();
  LevelLinks::GameStartup();  // as `pawbridge --replay` starts the game before its play
}

void HeadlessGame::Restart() {
  engine_.reset();
  Start();
}

HeadlessGame::~HeadlessGame() {
  engine_.reset();
  LevelSource::SetSandbox(false);
  engine::Audio::Shutdown();
}

}  // namespace ZEB::tools

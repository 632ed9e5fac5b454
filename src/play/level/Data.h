#pragma once
// The game's one configuration record, the data asset "so--Data" (assets/so--Data.json). Every
// tuning value of the play is a field of it. Audio clips, sprites and templates are held by
// their names. Every field must be in the file, within its range (docs/configuration.md): one
// missing, of the wrong type or out of range fails the load with an error naming it. The
// defaults below are those of a record made in code.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace ZEB {

// The per-stage record of the stage select.
struct StageParams {
  std::string name;   // the stage's title
  std::string image;  // sprite name of the stage's picture
};

class Data : public engine::Asset {
 public:
  static constexpr const char* Kitty_Tag = "Kitty";
  // The solid body of a stretch animal, which the kittens walk on and can be pressed by.
  static constexpr const char* StretchBody_Tag = "StretchBody";
  static constexpr const char* GoalBox_LayerName = "GoalBox";
  static constexpr const char* RESOURCE_NAME = "so--Data";

  // The loaded record, loaded on first use and kept for the run; null (with an error logged)
  // when the asset is missing or broken.
  static Data* Ins();
  // Why the record did not load ("so--Data.json: field 'bodyHeight': missing"); empty when it did.
  static std::string LoadProblem();
  // Level 1 follows the splash and the home scene in the scene list.
  static constexpr int kLevel0001BuildIndex = 2;

  std::string Level0001_Name = "Level0001_k1c1_TheFirst";
  int Level0001_BuildIndex = 2;
  bool BGM = false;  // music and sound on, for this run (not stored)
  std::vector<std::string> backGrounMusic;
  // The track of each world (a level file's "world" indexes it); a level without a world, or
  // of a world without a track here, plays the random sequence of backGrounMusic.
  std::vector<std::string> worldMusic;
  float volumeScale = 1;  // 0..1
  std::string goalVoice;
  std::string failureSound;
  float baseScreenWidth = 1242;
  float inputStretchCoeff = 0.01f;
  float inputStretch_MaxSpeed = 1200;
  float inputStretch_Ease = 0.7f;
  float faceUpDelay_First = 0;
  float faceUpDelay_Each = 0;
  float faceUpDy = 0;
  float faceUpDuration = 0;
  float tiltNeckCutely_SpaceDuration = 0;
  float tiltNeckCutely_Degree = 8;
  float tiltNeckCutely_Duration = 0;
  float bodyColliderExtension = 0;
  float bodyHeight = 0.674f;
  float facePosition_Right = 0.23f;
  float facePosition_Left = -0.23f;
  float kittySpeed_Low = 150;
  float kittySpeed_Normal = 200;
  float kittySpeed_High = 300;
  float explodeBox_SpeedCor = 0.33f;
  float explodeBox_Force = 30;
  std::string sa_dog;     // template of the dog that replaces each stretch animal in dog mode
  std::string kitty_dog;  // template of the kitten that replaces each kitten in dog mode
  bool isDogMode = false;
  int ignoreAdCount = 3;
  // The skins, index = skin number (0 the default): names of templates whose root carries a
  // ModelParams component.
  std::vector<std::string> modelParams;
  std::vector<StageParams> stageParamsList;

  // Scenes in the scene list after the first level's position.
  int NumberOfLevel() const;
  bool isNotCatMode() const { return isDogMode; }
  const std::string& stretchAnimal() const { return sa_dog; }
  const std::string& kitty() const { return kitty_dog; }

  bool Deserialize(const nlohmann::json& json, std::string& error) override;

 private:
  static inline engine::Ref<Data> ins_;
};

}  // namespace ZEB

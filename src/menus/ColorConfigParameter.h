#pragma once
// The colour themes chosen: the background's and the stage's palette entry. They are kept in the
// preference store, so a choice lasts across levels and runs.
#include "src/framework/Singleton.h"

namespace ZEB {

class ColorConfigParameter : public SingletonComponent<ColorConfigParameter> {
 public:
  static constexpr const char* BG_COLOR_KEY = "SelectBGColor";
  static constexpr const char* STAGE_COLOR_KEY = "SelectStageColor";

  int _selectBGColor = 0;
  int _selectStageColor = 0;
  int SelectBGColor() const { return _selectBGColor; }
  void SetSelectBGColor(int v);
  int SelectStageColor() const { return _selectStageColor; }
  void SetSelectStageColor(int v);
  // Whether the player has chosen a colour (stored, entry 0 among them): a new scene applies it.
  bool BGColorChosen() const { return bgColorChosen_; }
  bool StageColorChosen() const { return stageColorChosen_; }

 protected:
  // Reads the stored choices (a negative one counts as the first entry).
  void OnCreate() override;

 private:
  bool bgColorChosen_ = false, stageColorChosen_ = false;
};

}  // namespace ZEB

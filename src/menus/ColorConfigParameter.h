#pragma once
// The colour themes chosen, held in memory only: the background's and the stage's palette entry.
#include "src/framework/Singleton.h"

namespace ZEB {

class ColorConfigParameter : public SingletonComponent<ColorConfigParameter> {
 public:
  int _selectBGColor = 0;
  int _selectStageColor = 0;
  int SelectBGColor() const { return _selectBGColor; }
  void SetSelectBGColor(int v) { _selectBGColor = v; }
  int SelectStageColor() const { return _selectStageColor; }
  void SetSelectStageColor(int v) { _selectStageColor = v; }

 protected:
  void OnCreate() override {}
};

}  // namespace ZEB

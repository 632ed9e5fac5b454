#pragma once
// The level's goal boxes: each joins at its start; at clear every box lines up its kittens.
#include "src/framework/Singleton.h"
#include "src/play/props/GoalBox.h"
#include "src/util/QuickArray255.h"

namespace ZEB {

class GoalBoxManager : public SingletonComponent<GoalBoxManager> {
 public:
  KW::QuickArray255<GoalBox> list;

  int Add(GoalBox* e) { return list.Add(e); }
  void OnGameClear();

 protected:
  void OnCreate() override {}
};

}  // namespace ZEB

#pragma once
// The level's kittens: each joins at its start; the manager starts them all at the first drag,
// tells the level-end observer whether every kitten that counts has ended, and hosts the
// face-up at clear (src/play/props/StKittyGoalAnim).
#include "engine/core/Routine.h"
#include "src/framework/Singleton.h"
#include "src/play/kitty/Kitty.h"
#include "src/util/QuickArray255.h"

namespace ZEB {

class KittyManager : public SingletonComponent<KittyManager> {
 public:
  // The face-up waits, read from Data once per run at the first manager's creation.
  static inline bool staticInit = false;
  static inline float faceUpDelay_First = 0;
  static inline float faceUpDelay_Each = 0;
  static inline float faceUpDuration = 0;
  static inline float tiltNeckCutely_SpaceDuration = 0;

  const KW::QuickArray255<Kitty>& RList() const { return list; }
  int Count() const { return list.Count(); }
  int Add(Kitty* e) { return list.Add(e); }
  bool Remove(Kitty* e) { return list.Remove(e); }

  void Begin();
  bool IsAllEnd() const;

 protected:
  void OnCreate() override;

 private:
  KW::QuickArray255<Kitty> list;
};

}  // namespace ZEB

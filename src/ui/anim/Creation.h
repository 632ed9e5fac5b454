#pragma once
// The "creation" family: objects made from a source asset, each closed type with its own
// registry of at most 255 live entries and its own source. Creation<> is the common base;
// Creation<Self, Owner, TA, TB, TC> the generic frame (TA..TC are value slots, Empty when
// unused). No creation type of the game exists yet.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "src/framework/Bases.h"
#include "src/framework/settings/PublishLevel.h"
#include "src/util/QuickArray255.h"

namespace KW {

struct Empty {};

class CreationSourceParameter {};

class CreationSource : public MirafuAsset {
 public:
  int pKey = 0;
  int mainId = 0;
  int subId = 0;
  engine::SpritePtr sprite;
  int rarity = 0;
  int priorityInCatalog = 0;
  PublishLevel publishLevel = PublishLevel::通常品;

  const std::string& title() const { return title_; }
  const std::string& desc() const { return desc_; }
  // title = the translation of "<key>/<pKey, 5 digits>/name", desc = that of ".../desc".
  void TranslateTexts(const std::string& key);
  bool Deserialize(const nlohmann::json& json, std::string& error) override;

 private:
  std::string title_, desc_;
};

template <class T_Self = void, class T_Owner = void, class TA = Empty, class TB = Empty, class TC = Empty>
class Creation;

class ICreation {
 public:
  virtual ~ICreation() = default;
  virtual void OnAdd() = 0;
  virtual void OnRemove() = 0;
  virtual void OnManagerDestroy() = 0;
  virtual int ListCount() const = 0;
  virtual std::vector<const Creation<>*> ListForEditor() const = 0;
};

// The common base.
template <>
class Creation<void, void, Empty, Empty, Empty> : public engine::Object {
 public:
  ~Creation() override = default;
};

template <class T_Self, class T_Owner, class TA, class TB, class TC>
class Creation : public Creation<>, public ICreation {
 public:
  static const T_Owner* source() { return source_; }
  static void SetOwnerSource(const T_Owner* value) { source_ = value; }
  static T_Self* Ins() { return ins_.get(); }
  static const QuickArray255<T_Self>& list() { return array_; }
  static int Count() { return array_.Count(); }
  // A source is set and at least one entry lives.
  static bool IsActive() { return source_ != nullptr && array_.Count() > 0; }

  virtual TA X() const = 0;
  virtual TB Y() const = 0;
  virtual TC Z() const = 0;

  // Registers this entry (the latest one added is Ins); removing forgets it; the manager's end
  // empties the registry and forgets the source.
  void OnAdd() override {
    array_.Add(static_cast<T_Self*>(this));
    ins_ = static_cast<T_Self*>(this);
  }
  void OnRemove() override {
    array_.Remove(static_cast<T_Self*>(this));
    if (ins_.raw() == static_cast<T_Self*>(this)) ins_.Reset();
  }
  void OnManagerDestroy() override {
    array_.Clear();
    ins_.Reset();
    source_ = nullptr;
  }
  int ListCount() const override { return array_.Count(); }
  std::vector<const Creation<>*> ListForEditor() const override {
    std::vector<const Creation<>*> out;
    for (T_Self* e : array_)
      if (e) out.push_back(e);
    return out;
  }

 private:
  static inline const T_Owner* source_ = nullptr;
  static inline QuickArray255<T_Self> array_;
  static inline engine::Ref<T_Self> ins_;
};

}  // namespace KW

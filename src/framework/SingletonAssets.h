#pragma once
// Singletons that are not scene components: data assets registered by hand or found among the
// loaded assets, and plain objects made on first access.
#include <memory>
#include <stdexcept>

#include "engine/core/Resources.h"
#include "src/framework/Bases.h"
#include "src/framework/log/Assert.h"

namespace KW {

// A data asset that registers itself as its type's instance when asked (see
// ManualSingletonResistee).
class MSSO : public MirafuAsset {
 public:
  virtual void OnResister() = 0;
};

template <class T>
class ManualSingletonAsset : public MSSO {
 public:
  static T* Ins() { return ins_.get(); }
  // Stores this asset taken as a T (an asset of another type stores an empty reference).
  void OnResister() override { ins_ = dynamic_cast<T*>(static_cast<MSSO*>(this)); }

 private:
  static inline engine::Ref<T> ins_;
};

template <class T>
class AutoSingletonAsset : public MirafuAsset {
 public:
  // The one loaded asset of type T. Exactly one is expected; another count is reported, and
  // with none loaded the access fails with std::out_of_range.
  static T* Ins() {
    if (!ins_) {
      auto all = engine::Resources::LoadedAssetsOfType<T>();
      Assert::IsTrue(all.size() == 1);
      if (all.empty()) throw std::out_of_range("no loaded asset of the requested type");
      ins_ = all.front();
    }
    return ins_.get();
  }

 private:
  static inline engine::Ref<T> ins_;
};

class ObjectSingletonBase {
 public:
  virtual ~ObjectSingletonBase() = default;
  virtual void Destroy() = 0;
};

// A plain object made on first access; Reset (or Destroy) forgets it, and the next access makes
// a new one. Callers that keep the shared pointer keep their instance alive.
template <class T>
class ObjectSingleton : public ObjectSingletonBase {
 public:
  static std::shared_ptr<T> Ins() {
    if (!ins_) {
      ins_ = std::make_shared<T>();
      static_cast<ObjectSingleton&>(*ins_).OnGenerate();
    }
    return ins_;
  }
  static void Reset() { ins_.reset(); }
  void Destroy() override {
    auto keep = ins_;  // this instance lives to the end of the call
    Reset();
  }

 protected:
  virtual void OnGenerate() = 0;

 private:
  static inline std::shared_ptr<T> ins_;
};

}  // namespace KW

#pragma once
// A horizontal pager over an integer range that recycles three element objects: the page in
// view and its two neighbours. A flick turns the page; a slow release turns it when dragged
// more than PagingThreshold of a page, and the pager then centres on the page.
#include <array>
#include <limits>
#include <string>

#include <glm/vec3.hpp>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiEvent.h"
#include "src/framework/Bases.h"
#include "src/framework/EnumValues.h"

namespace ZEB {

class IScrollElement {
 public:
  virtual ~IScrollElement() = default;
  virtual int id() const = 0;
  virtual void SetId(int id) = 0;
  virtual engine::ui::RectTransform* rectTransform() const = 0;
  // A copy of this element as a child of `owner`.
  virtual IScrollElement* Inst(engine::Transform& owner) = 0;
};

// The plain element: a stored id; copies are made from the template named `templateName`.
class ScrollElement : public ZebComponent, public IScrollElement {
 public:
  std::string templateName;
  engine::Ref<engine::ui::RectTransform> _rectTransform;
  engine::ui::UiEvent<int> onSetId;  // what the element shows follows its id

  int id() const override { return id_; }
  void SetId(int id) override {
    id_ = id;
    onSetId.Invoke(id);
  }
  engine::ui::RectTransform* rectTransform() const override { return _rectTransform.get(); }
  IScrollElement* Inst(engine::Transform& owner) override;

 private:
  int id_ = std::numeric_limits<int>::min();  // no page yet: the first refresh sets it
};

class HorizontalLoop_ScrollRectContent : public ZebComponent {
 public:
  enum class Mode { Centerized = 0, Flicking = 1, Inertia = 2, Centerizing = 3 };
  static constexpr float PagingThreshold = 0.2f;
  static constexpr float DampRate = 0.13f;
  static inline const glm::vec3 FarAwary{1000000, 1000000, 1000000};

  engine::Ref<engine::ui::ScrollRect> owner;
  engine::Ref<engine::ui::RectTransform> viewPort;
  engine::Ref<engine::ui::RectTransform> rectTransform;
  IScrollElement* templateScrollElement = nullptr;
  engine::ui::UiEvent<int> onChangeId;
  float inertiaEndSpeedThreshold = 2.5f;
  float flickedDetectionSpeedThreshold = 0;
  std::array<IScrollElement*, 3> elements{};
  bool isInited = false;
  int lastIndex = 0;
  int flickStartIndex = 0;
  Mode mode = Mode::Centerized;
  float width = 0;
  int min = 1;
  int max = 10;

  void Init(int index, int min, int max);
  bool TryRefreshLooks();
  int currentIndex() const { return _currentIndex; }

  void Update() override;

 private:
  void SetCurrentIndex(int value);
  float hPosition() const;
  void SetHPosition(float value);
  void TryInit();
  void FRefreshLooks();
  IScrollElement* Slot(int index) const;
  static int Nearest(float x);

  int _currentIndex = 0;
};

}  // namespace ZEB

template <>
struct KW::EnumValues<ZEB::HorizontalLoop_ScrollRectContent::Mode> {
  using M = ZEB::HorizontalLoop_ScrollRectContent::Mode;
  static constexpr std::array<M, 4> values{M::Centerized, M::Flicking, M::Inertia, M::Centerizing};
};

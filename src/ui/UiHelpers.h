#pragma once
// Small UI helpers of the common library: a group of text labels shown one at a time, a text
// label made as a fast instance, a pointer-down receiver that hides detail texts (it does nothing
// yet), a billboard that turns toward the camera, and an object that follows another's position.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Text.h"
#include "src/framework/Bases.h"
#include "src/util/FastInstObject.h"

namespace KW {

class TextLabelHandler : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::Text>> textLabelArray;
  engine::Ref<engine::Animator> animator;
  std::int32_t fontSize = 36;

  engine::Animator* Animator() const { return animator.get(); }
  void SetText(const std::string& text);
  engine::ui::Text* Get(int i) const;
  void Refresh();
  void SetActive(int index);
};

// A text label copied through the fast-instance registry; never released by itself.
class FastInstTextLabel : public FastInstObject {
 public:
  FastInstTextLabel() { autoDestroy_sec = -1.f; }
  engine::Ref<engine::ui::Text> text;
};

class DetailTextHider : public MirafuBehaviour, public engine::ui::IPointerDownHandler {
 public:
  void OnPointerDown(engine::ui::PointerEventData& /*eventData*/) override {}
  void OnDisable() override {}
};

class Billboard : public engine::Component {
 public:
  bool unholdY = false;
  engine::Ref<engine::Transform> m_CameraTransform;

  void Init();
  void LookAtMainCamera();
  void LookInInspector() {
    Init();
    LookAtMainCamera();
  }
  void Start() override { Init(); }
  void LateUpdate() override { LookAtMainCamera(); }

 private:
  engine::Ref<engine::Transform> transform_;
};

class ObjectChaser : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  void Update() override;
};

}  // namespace KW

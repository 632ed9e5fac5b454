#pragma once
// The developer's tools: a debug panel opened by six quick taps alternating between two hidden
// targets, debug text lines, a screenshot to the capture folder, and a transform reset.
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/framework/Singleton.h"
#include "src/menus/DeferredView.h"

namespace ZEB {

class DebugUI : public SingletonComponent<DebugUI> {
 public:
  engine::Ref<engine::GameObject> button1;
  engine::Ref<engine::GameObject> button2;
  engine::Ref<engine::GameObject> view;
  std::vector<engine::Ref<engine::GameObject>> disabledObjects;
  DeferredView viewContents;  // the panel's tools, made on the first opening
  float limit = 1.5f;
  float t = 0;
  int c = 0;
  bool isOpen = false;

  void OnClickButton1();
  void OnClickButton2();
  void OpenDebugUI();
  void OnCloseDebugUI();

  void Update() override;

 protected:
  void OnCreate() override;
};

class DebugTextManager : public SingletonComponent<DebugTextManager> {
 public:
  std::vector<engine::Ref<engine::ui::Text>> texts;

  // Line `index` (empty when there is no such line).
  std::string Get(int index) const;
  void Set(int index, const std::string& text);
  // Sets a line when a manager exists; otherwise nothing.
  static void SetText(int index, const std::string& text);

 protected:
  void OnCreate() override;
};

class CaptureTool : public engine::Component {
 public:
  // The file a capture taken at that local time goes to.
  static std::string CapturePath(const std::string& dataPath, std::chrono::system_clock::time_point now);
  // Starts the capture at the end of this frame; the outcome is logged.
  void Caputure();

 private:
  engine::Routine ErCapture();
};

struct TransformExtension {
  static void Reset(engine::Transform& transform, bool isLocal);
};

}  // namespace ZEB

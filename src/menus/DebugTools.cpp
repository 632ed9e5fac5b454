/*
 * The two tap handlers hide the target just hit, show the other and raise a count shared with
 * Update, which opens the panel or starts the count afresh. Text lines are set through a static
 * call that finds the single manager. A capture is a routine that waits for the frame's end,
 * builds a path from the clock and has the render system save there. The transform reset keeps no
 * state.
 */
#include "src/menus/DebugTools.h"

#include <ctime>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace ZEB {

void DebugUI::OnCreate() {
  c = 0;
  t = 0;
  isOpen = false;
}

void DebugUI::OnClickButton1() {
  if (button1) button1->SetActive(false);
  if (button2) button2->SetActive(true);
  ++c;
}

void DebugUI::OnClickButton2() {
  if (button2) button2->SetActive(false);
  if (button1) button1->SetActive(true);
  ++c;
}

void DebugUI::Update() {
  if (isOpen || c <= 0) return;
  // The sixth tap takes c to 6 and opens the panel. The clock t runs from the first tap and later
  // taps do not restart it, so all six must fit in about `limit` seconds. The count is tested
  // before the time, so a sixth tap still counts in the frame where time runs out.
  if (c > 5) {
    c = 0;
    t = 0;
    OpenDebugUI();
  } else if (t > limit) {
    c = 0;
    t = 0;
  } else {
    t += engine::Time::deltaTime();
  }
}

void DebugUI::OpenDebugUI() {
  viewContents.Ensure();
  isOpen = true;
  if (view) view->SetActive(true);
  for (const auto& go : disabledObjects)
    if (go) go->SetActive(false);
}

void DebugUI::OnCloseDebugUI() {
  isOpen = false;
  if (view) view->SetActive(false);
  for (const auto& go : disabledObjects)
    if (go) go->SetActive(true);
}

void DebugTextManager::OnCreate() { gameObject().SetActive(false); }

std::string DebugTextManager::Get(int index) const {
  if (index < 0 || index >= static_cast<int>(texts.size()) || !texts[static_cast<std::size_t>(index)]) return {};
  return texts[static_cast<std::size_t>(index)]->text();
}

void DebugTextManager::Set(int index, const std::string& text) {
  if (index < 0 || index >= static_cast<int>(texts.size())) {
    engine::Log::Warning("DebugTextManager: no line " + std::to_string(index));
    return;
  }
  // An empty slot inside the range is skipped silently; only an index outside it is logged.
  if (engine::ui::Text* label = texts[static_cast<std::size_t>(index)].get()) label->SetText(text);
}

void DebugTextManager::SetText(int index, const std::string& text) {
  if (DebugTextManager* ins = Ins()) ins->Set(index, text);
}

std::string CaptureTool::CapturePath(const std::string& dataPath, std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The remainder of the epoch milliseconds is the part within the second, so a capture at
  // 12:00:05.042 ends in "-120005-042.png".
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return fmt::format("{}/../Capture/{:04}{:02}{:02}-{:02}{:02}{:02}-{:03}.png", dataPath, local.tm_year + 1900,
                     local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, ms);
}

void CaptureTool::Caputure() { StartRoutine(ErCapture()); }

engine::Routine CaptureTool::ErCapture() {
  co_await engine::EndOfFrame();
  const std::string path = CapturePath(engine::Application::persistentDataPath(), std::chrono::system_clock::now());
  std::string error;
  // The folder is not made here: without it the capture fails and writes nothing.
  if (engine::Engine::Current().GetSystem<engine::RenderSystem>().SaveScreenshot(path, &error)) {
    engine::Log::Info("CaptureTool: saved " + path);
  } else {
    engine::Log::Error("CaptureTool: " + error);
  }
}

void TransformExtension::Reset(engine::Transform& transform, bool isLocal) {
  if (isLocal) {
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform.SetLocalScale({1, 1, 1});
    return;
  }
  transform.SetPosition({0, 0, 0});
  transform.SetRotation(glm::quat(1, 0, 0, 0));
  const glm::vec3 world = transform.lossyScale();
  const glm::vec3 local = transform.localScale();
  // Dividing by the world scale cancels the parents' scale: with a parent at 2 and a local scale
  // of 3, the world scale is 6, and 3 / 6 = 0.5 brings it back to 1.
  transform.SetLocalScale({local.x / world.x, local.y / world.y, local.z / world.z});
}

}  // namespace ZEB

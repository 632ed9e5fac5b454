/*
 * Turns scene events that carry one string into log, instantiate and scene calls. Logger::Error
 * does not test isLogEnabled, so both error methods write even with logging switched off.
 */
#include "src/framework/log/EventTester.h"

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "src/framework/log/SDebug.h"

namespace KW {

void EventTester::WriteError(const std::string& text) { SDebug::Error(SLog::Event, text); }
void EventTester::WriteError_Temporary(const std::string& text) { SDebug::Error(SLog::Temporary, text); }
void EventTester::Instantiate(const std::string& templateName) { engine::Templates::Instantiate(templateName); }
void EventTester::LoadScene_Add(const std::string& name) {
  engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive);
}
// Only this load is asynchronous; LoadScene_Add uses the plain LoadScene call.
void EventTester::LoadScene_Replace(const std::string& name) {
  engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Single);
}

}  // namespace KW

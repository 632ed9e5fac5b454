#pragma once
// Components for scene authors: event bindings that log or load scenes, and a memo.
#include <string>

#include "src/framework/Bases.h"

namespace KW {

class EventTester : public engine::Component {
 public:
  void WriteError(const std::string& text);
  void WriteError_Temporary(const std::string& text);
  void Instantiate(const std::string& templateName);  // a copy at the scene root
  void LoadScene_Add(const std::string& name);
  void LoadScene_Replace(const std::string& name);
  void SayHello() {}
  void SayGoodBye() {}
  void SayILoveYou() {}
  void WriteLog(const std::string&) {}
  void WriteLog_Temporary(const std::string&) {}
};

class WarningComponent : public MirafuBehaviour {
 public:
  std::string memo;
  void MoveTop() {}
};

}  // namespace KW

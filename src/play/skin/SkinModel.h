#pragma once
// What the two placeholder resetters (CatModelResetter, KittyModelResetter) share: the skin's
// model made from its template, and the placeholder retired once the model stands in its place.
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "src/play/skin/SkinTable.h"

namespace ZEB::SkinModel {

// The T made at `at` by the template that skin `index`'s entry names in `templateField`, marked
// as a skin model; null with an error naming the skin and the template (`noun` says what the
// template should have made) when there is no such skin or the template makes no T.
template <class T>
T* Make(int index, std::string SkinTable::Entry::*templateField, glm::vec3 at, const char* noun) {
  const SkinTable::Entry* skin = SkinTable::Get(index);
  if (!skin) return nullptr;
  const std::string& name = skin->*templateField;
  engine::GameObject* copy = engine::Templates::Instantiate(name, at, glm::quat(1, 0, 0, 0));
  T* model = copy ? copy->GetComponent<T>() : nullptr;
  if (!model) {
    engine::Log::Error("skin " + std::to_string(index) + ": the template '" + name + "' makes no " + noun);
    if (copy) engine::Destroy(copy);
    return nullptr;
  }
  model->isSkin = true;
  return model;
}

// The placeholder leaves its manager's list, and the resetter's object (the placeholder's) goes.
template <class Manager, class T>
void Retire(engine::Component& resetter, T* placeholder) {
  if (Manager* manager = Manager::Ins()) manager->Remove(placeholder);
  resetter.gameObject().SetActive(false);
}

}  // namespace ZEB::SkinModel

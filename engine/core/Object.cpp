/*
 * Gives objects their identity and their end. Each object takes the next id and holds a LifeToken
 * that handles also hold, so flipping the token once makes them all read as none.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace engine {
namespace {
std::uint64_t g_nextId = 1;
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(g_nextId++) {}
Object::Object(std::shared_ptr<LifeToken> sharedLife) : life_(std::move(sharedLife)), id_(g_nextId++) {}
// Harmless after an earlier MarkObjectDestroyed: the count rises only when the token was still
// alive.
Object::~Object() { MarkDestroyed(); }

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : type.name();
  std::free(demangled);
  // Drop template arguments' namespaces last; keep only the final scope of the outer name.
  const auto templ = name.find('<');
  // The search stops at the first '<', so "engine::Ref<engine::Object>" becomes
  // "Ref<engine::Object>", not "Object>".
  const auto scope = name.rfind("::", templ == std::string::npos ? std::string::npos : templ);
  if (scope != std::string::npos) name = name.substr(scope + 2);
  return name;
}

void MarkObjectDestroyed(Object& object) { object.MarkDestroyed(); }

std::string Object::TypeName() const { return ShortTypeName(typeid(*this)); }
std::string Object::DisplayText() const { return TypeName(); }

}  // namespace engine

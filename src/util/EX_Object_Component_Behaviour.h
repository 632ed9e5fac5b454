#pragma once
// The game's object and component chores: the same operations, with the same behaviour, as
// the common library's UtilObject offers for scene objects, components, timelines and UI
// colours.
#include "src/util/ObjectChores.h"

namespace ZEB {
struct EX_Object_Component_Behaviour : KW::detail::ObjectChores {};
}  // namespace ZEB

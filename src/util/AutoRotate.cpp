/*
 * Scaling by frame time keeps the turning speed independent of the frame rate.
 */
#include "src/util/AutoRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace ZEB {

void AutoRotate::Update() { transform().Rotate(speed * engine::Time::deltaTime(), engine::Space::Self); }

}  // namespace ZEB

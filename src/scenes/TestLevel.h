#pragma once
// A level built in code: floors either side of a gap, a cat lying before it facing right and a
// second cat on the far side facing left, and a crate dropped on the first cat. One drag
// stretches both; the first becomes a bridge over the gap, or a wall.
namespace engine {
struct Scene;
}

namespace ZEB {

inline constexpr const char* TEST_LEVEL_SCENE = "Level0001_TestBridge";

void BuildTestLevel(engine::Scene scene);

}  // namespace ZEB

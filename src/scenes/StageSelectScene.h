#pragma once
// The "StageSelect" scene: the back control and a pager of the game's cats (their skins) at the
// top, and below it the numbered stage cards in a grid of three columns, scrolled by dragging
// and opened scrolled to the stage to play next.
namespace ZEB {

// Builds the scene into the scene being built.
void BuildStageSelectScene();

}  // namespace ZEB

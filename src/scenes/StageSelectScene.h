#pragma once
// The "StageSelect" scene: a pager of the game's cats (their skins) at the top, and below it
// the stage buttons in a grid of three columns, scrolled by dragging.
namespace ZEB {

// Builds the scene into the scene being built.
void BuildStageSelectScene();

}  // namespace ZEB

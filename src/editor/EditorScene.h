#pragma once
// The editor's scenes, registered outside the numbered list: the editor itself ("LevelEditor")
// and the player's own levels ("MyLevels"). The stage select reaches them by name.
namespace ZEB::editor {

// The editor scene (call from a scene builder): the level being made in its world, the
// toolbar, the palette, the properties, the checks.
void BuildEditorScene();
// Registers both scenes with the running engine, once.
void RegisterEditorScenes();

}  // namespace ZEB::editor

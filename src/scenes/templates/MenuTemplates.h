#pragma once
// Every template of the menus: the skins and their models, and the stage select's parts.
namespace ZEB {

// Call once per engine, after the animal and kitten templates are registered.
void RegisterMenuTemplates();

}  // namespace ZEB

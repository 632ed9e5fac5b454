#pragma once
// The layers below reach the ones above them only through handler sets they name themselves:
// the play's (LevelLinks, EndLinks) and the records' (AdLinks). This fills them in with the
// menus, the ads and the records.
namespace ZEB {

// Idempotent: RegisterGame and every level frame call it.
void LinkGameLayers();

}  // namespace ZEB

#pragma once
// The layers below reach the ones above them only through handler sets they name themselves:
// the play's (LevelLinks, EndLinks) and the records' (AdLinks). This fills them in with the
// menus, the ads and the records.
#include "src/play/level/LevelSource.h"

namespace ZEB {

// What a level from elsewhere or the sandbox writes nothing of: the play counters (and the
// analytics and ad pacing they carry), the shipped cleared levels and the skins that shipped
// levels unlock. A level from elsewhere keeps only its own cleared mark; the sandbox not even that.
void LinkGameLayers(LevelRecords records);
// With the records of the levels being played (LevelSource::Records); RegisterGame calls it.
void LinkGameLayers();

}  // namespace ZEB

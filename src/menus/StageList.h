#pragma once
// The stages the stage select shows: the levels being played, in level order (the shipped ones
// with the configuration's names and pictures, or those of a --levels folder with their files'
// names and pictures drawn from them), and which of them the player has cleared.
#include <string>
#include <vector>

namespace ZEB {

struct StageEntry {
  std::string levelName;   // the scene's name ("Level0001")
  std::string title;       // as the card shows it
  std::string picture;     // the sprite of its picture (drawn by src/scenes/StagePictures)
  std::string contentKey;  // a level from elsewhere: what its cleared mark is kept by; shipped: empty
  int world = -1;          // the level's own world; -1: the world of its place in the list
};

std::vector<StageEntry> StageEntries();
// The level ids (from 1) of the entries the player has cleared.
std::vector<int> ClearedStageIds(const std::vector<StageEntry>& entries);

}  // namespace ZEB

#pragma once
// Where the level files come from: the shipped assets/levels/ (the default), another folder of
// files named as there (`--levels DIR`), one level file alone (the solver), or one level held
// in memory (a shared level's code, the editor's level). The levels are
// the files in name order; level 1 is the first. The choice is process-wide and is made before
// the game registers its scenes.
#include <memory>
#include <string>
#include <vector>

namespace ZEB {

struct LevelFile;
struct Replay;

// What a level scene writes into the player's records.
enum class LevelRecords {
  Shipped,    // everything: play counters, cleared levels, skins, ads, analytics
  OwnClears,  // a level from elsewhere: only its own cleared mark, by its content (LevelFileClears)
  None,       // the sandbox (the level tools, the editor's test play): nothing at all
};

class LevelSource {
 public:
  // Which levels are played, to put back later (the editor's test-play plays its one level and
  // then returns to the levels the player had).
  struct Choice {
    int kind = 0;
    std::string path;
    std::shared_ptr<const LevelFile> level;
    std::shared_ptr<const Replay> replay;
    bool sandbox = false;
  };
  static Choice Chosen();
  static void Use(const Choice& choice);

  static void UseShipped();
  // The level files of `dir`: LevelNNNN.json, in name order.
  static void UseFolder(const std::string& dir);
  // The one file, as level 1.
  static void UseFile(const std::string& path);
  // The one level, as level 1; `label` is how messages name it ("the level code"). `replay`,
  // when given, is its solution (a shared level's, which its code carries).
  static void UseLevel(const LevelFile& level, const std::string& label,
                       std::shared_ptr<const Replay> replay = nullptr);

  // The level names ("Level0001") in level order.
  static std::vector<std::string> Names();
  // The file of a level as messages name it: "assets/levels/Level0001.json", "DIR/Level0001.json".
  static std::string FilePath(const std::string& name);
  // Where the file of a level lies on disk (the assets folder for the shipped levels).
  static std::string DiskPath(const std::string& name);
  // Reads and checks a level file; false with a message naming the file, object and field.
  static bool Load(const std::string& name, LevelFile& out, std::string& error);
  // A start reads its level's file once: what the start has read and checked is handed over
  // to the scene that builds the level (LoadForScene takes it; a later load reads the file).
  static void HandOver(const std::string& name, const LevelFile& level);
  static bool LoadForScene(const std::string& name, LevelFile& out, std::string& error);
  // The level handed over for `name`, if any (still to be taken).
  static const LevelFile* HandedOver(const std::string& name);
  // The solution replay of a level: assets/replays/<name>.json for the shipped levels, else
  // <name>.replay.json next to the level file.
  static std::string ReplayPath(const std::string& name);
  // The replay next to a level file: <stem>.replay.json.
  static std::string ReplayBeside(const std::string& levelFile);
  // The solution replay held in memory with a level (UseLevel's), if any.
  static const Replay* HeldReplay(const std::string& name);
  // The replay of a level with stars that takes every one of them: assets/replays/<name>.stars.json,
  // else <name>.stars.replay.json next to the level file.
  static std::string StarsReplayPath(const std::string& name);
  // Where the levels are, as messages name it: "assets/levels/", the folder, or the file.
  static std::string Where();
  // A message when the folder or file given cannot be read at all (empty when it can).
  static std::string Problem();

  // The shipped levels are the ones whose ids the records keep.
  static bool IsShipped();
  // The sandbox: levels played leave no records, analytics or ads (the level tools set it).
  static void SetSandbox(bool sandbox);
  static LevelRecords Records();
  // What a level from elsewhere is known by in the records: a hash of its content, written as
  // the writer writes it (so a file laid out anew keeps its cleared mark).
  static std::string ContentKey(const LevelFile& level);
};

}  // namespace ZEB

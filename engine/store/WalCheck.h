#pragma once
// Looks into a database's write-ahead log before SQLite opens it. SQLite keeps the commits of
// the log up to the first frame that fails its checksum and drops the rest without a word;
// this finds such a frame when a later commit was built on it, or a frame wiped to zeros that
// later commits follow (frames of a write that never
// committed, also when a later write went over part of them, and the stale tail of a log that
// was started over, are no damage).
#include <optional>
#include <string>

namespace engine {

// What is damaged in the log at `walPath` ("frame 3 of 7 fails its checksum; the commits from
// it on are lost"), or none when it is sound, empty or absent.
std::optional<std::string> FindDroppedCommits(const std::string& walPath);

}  // namespace engine

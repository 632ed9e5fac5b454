#pragma once
// Looks into a database's write-ahead log before SQLite opens it. SQLite keeps the commits of
// the log up to the first frame that fails its checksum and drops the rest without a word;
// this finds such a frame when a later commit was built on it, or a frame wiped to zeros that
// later commits follow (frames of a write that never committed, also when a later write went
// over part of them, and the stale tail of a log that was started over, are no damage), and
// reads the pages of every commit that can still be read, those past the damage included.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct JournalReading {
  // What is damaged ("frame 3 of 7 fails its checksum; SQLite would drop the commits from it
  // on"), or none when the log is sound, empty or absent.
  std::optional<std::string> fault;
  // Commits after the damage that still read (none when the header itself is damaged).
  int laterCommits = 0;
  std::uint32_t pageSize = 0;
  std::uint32_t databasePages = 0;  // the database's size in pages after the last commit read
  // The page number and the offset in `log` of each page of those commits, in the log's order.
  std::vector<std::pair<std::uint32_t, std::size_t>> pages;
  std::vector<unsigned char> log;
};

JournalReading ReadJournal(const std::string& walPath);
// ReadJournal's fault alone.
std::optional<std::string> FindDroppedCommits(const std::string& walPath);

// Writes the pages of every commit `journal` read into `database` (a copy of the database
// file, made when absent), as a checkpoint would; false when there was nothing to write or it
// could not be written.
bool WriteEveryReadableCommit(const JournalReading& journal, const std::string& database);

}  // namespace engine

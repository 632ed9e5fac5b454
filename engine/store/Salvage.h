#pragma once
// Carries what still reads of a damaged database into a fresh one: every row of the tables
// named, read past the damage where SQLite lets it (forwards, backwards, then row by row
// between the two). The damaged files themselves are never opened for writing: copies are read.
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace engine {

struct SalvagedTable {
  std::string name;
  std::string schema;  // CREATE TABLE IF NOT EXISTS ...
};

// The rows carried over into `fresh` (made there with each table's schema), by table; tables
// of which no row could be read are left out. `laterJournalCommits`: the journal's commits past
// its damage are read too (WalCheck.h), and their rows come first.
std::vector<std::pair<std::string, int>> CarryOver(const std::string& damaged, sqlite3* fresh,
                                                   const std::vector<SalvagedTable>& tables,
                                                   bool laterJournalCommits = false);

}  // namespace engine

#include "engine/store/WalCheck.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
constexpr std::uint32_t kMagicLittleEndian = 0x377f0682, kMagicBigEndian = 0x377f0683;

std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The log's running checksum: pairs of 32-bit words in the byte order the magic names.
struct Checksum {
  bool bigEndianWords;
  std::uint32_t s1 = 0, s2 = 0;
  void Words(const unsigned char* p, std::uint32_t& x0, std::uint32_t& x1) const {
    if (bigEndianWords) {
      x0 = BigEndian32(p);
      x1 = BigEndian32(p + 4);
    } else {
      x0 = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
      x1 = std::uint32_t{p[4]} | std::uint32_t{p[5]} << 8 | std::uint32_t{p[6]} << 16 | std::uint32_t{p[7]} << 24;
    }
  }
  void Add(const unsigned char* p, std::size_t n) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
      std::uint32_t x0, x1;
      Words(p + i, x0, x1);
      s1 += x0 + s2;
      s2 += x1 + s1;
    }
  }
  // Takes the words back out, last first: the sums as they were before Add(p, n).
  void Remove(const unsigned char* p, std::size_t n) {
    for (std::size_t i = n / 8 * 8; i >= 8; i -= 8) {
      std::uint32_t x0, x1;
      Words(p + i - 8, x0, x1);
      s2 -= x1 + s1;
      s1 -= x0 + s2;
    }
  }
  bool Matches(const unsigned char* p) const { return BigEndian32(p) == s1 && BigEndian32(p + 4) == s2; }
};

// The running sums as a frame's header `p` holds them, in the byte order of `like`.
Checksum Stored(const Checksum& like, const unsigned char* p) {
  return {like.bigEndianWords, BigEndian32(p), BigEndian32(p + 4)};
}

}  // namespace

JournalReading ReadJournal(const std::string& walPath) {
  JournalReading reading;
  // Only a regular file is read: a directory or a FIFO of that name is the opener's to refuse.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(walPath, ec)) return reading;
  std::ifstream in(walPath, std::ios::binary);
  if (!in) return reading;
  std::vector<unsigned char> log;
  try {
    log.assign(std::istreambuf_iterator<char>(in), {});
  } catch (const std::exception&) {
    return reading;  // unreadable now: SQLite meets the same fault and reports it
  }
  if (log.empty()) return reading;
  if (log.size() < kHeaderBytes) return reading.fault = "the log is shorter than its header", reading;
  const unsigned char* h = log.data();
  const std::uint32_t magic = BigEndian32(h), pageSize = BigEndian32(h + 8);
  if (magic != kMagicLittleEndian && magic != kMagicBigEndian)
    return reading.fault = "the log's header is not one of a log", reading;
  Checksum sum{magic == kMagicBigEndian};
  sum.Add(h, 24);
  if (!sum.Matches(h + 24)) return reading.fault = "the log's header fails its checksum", reading;
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
    return reading.fault = "the log's page size is not one", reading;
  reading.pageSize = pageSize;

  const std::size_t frameBytes = kFrameHeaderBytes + pageSize;
  const std::size_t frames = (log.size() - kHeaderBytes) / frameBytes;
  auto frame = [&](std::size_t i) { return log.data() + kHeaderBytes + i * frameBytes; };
  auto ofThisLog = [&](const unsigned char* f) {
    return BigEndian32(f + 8) == BigEndian32(h + 16) && BigEndian32(f + 12) == BigEndian32(h + 20);
  };
  // The running sums once frame `f` is added to `sum`.
  auto summed = [&](Checksum sums, const unsigned char* f) {
    sums.Add(f, 8);
    sums.Add(f + kFrameHeaderBytes, pageSize);
    return sums;
  };
  // Whether the frames from `from` on chain on from `seed` up to a frame that commits.
  auto commitFollows = [&](Checksum seed, std::size_t from) {
    for (std::size_t j = from; j < frames; ++j) {
      const unsigned char* f = frame(j);
      seed = summed(seed, f);
      if (!ofThisLog(f) || !seed.Matches(f + 16)) return false;
      if (BigEndian32(f + 4) != 0) return true;
    }
    return false;
  };
  // The sums before frame `j`, from those its header holds once it is added.
  auto before = [&](std::size_t j) {
    const unsigned char* f = frame(j);
    Checksum sums = Stored(sum, f + 16);
    sums.Remove(f + kFrameHeaderBytes, pageSize);
    sums.Remove(f, 8);
    return sums;
  };
  auto where = [&](std::size_t i) { return "frame " + std::to_string(i + 1) + " of " + std::to_string(frames); };
  std::vector<std::size_t> uncommitted;  // frames of the transaction not committed yet
  for (std::size_t i = 0; i < frames;) {
    const unsigned char* f = frame(i);
    const Checksum next = summed(sum, f);
    if (ofThisLog(f) && next.Matches(f + 16)) {
      sum = next;
      uncommitted.push_back(i);
      if (const std::uint32_t pages = BigEndian32(f + 4); pages != 0) {
        for (std::size_t u : uncommitted)
          reading.pages.emplace_back(BigEndian32(frame(u)), kHeaderBytes + u * frameBytes + kFrameHeaderBytes);
        uncommitted.clear();
        reading.databasePages = pages;
        reading.laterCommits += reading.fault.has_value();
      }
      ++i;
      continue;
    }
    // The chain breaks here; the frames after it go on only when a commit was built on it.
    std::optional<std::size_t> resume;
    if (!ofThisLog(f)) {
      // SQLite never writes a frame header of zeros: such a frame was wiped, and when frames
      // of this log after it chain on to a commit, those commits are lost with it. Any other
      // frame is the stale tail of an earlier log.
      if (!std::all_of(f, f + kFrameHeaderBytes, [](unsigned char b) { return b == 0; })) break;
      std::size_t j = i + 1;
      while (j < frames && !ofThisLog(frame(j))) ++j;
      if (j == frames || !commitFollows(before(j), j)) break;
      if (!reading.fault) reading.fault = where(i) + " is wiped; SQLite would drop the commits after it";
      sum = before(j);
      resume = j;
    } else {
      // Frames beyond it that bear this log's salts need not be lost commits: SQLite writes the
      // next transaction over the frames of one that never finished, so a write cut short can
      // leave older, unfinished frames behind it. Damage is a commit that was built on this very
      // frame: the frames after it chain on from its checksum (as its header holds it, or as
      // its bytes add up now) to a frame that commits. The frame's own page is not read.
      for (const Checksum& seed : {Stored(sum, f + 16), next})
        if (!resume && commitFollows(seed, i + 1)) {
          sum = seed;
          resume = i + 1;
        }
      if (!resume) break;
      if (!reading.fault) reading.fault = where(i) + " fails its checksum; SQLite would drop the commits from it on";
    }
    i = *resume;
  }
  reading.log = std::move(log);
  return reading;
}

std::optional<std::string> FindDroppedCommits(const std::string& walPath) { return ReadJournal(walPath).fault; }

bool WriteEveryReadableCommit(const JournalReading& journal, const std::string& database) {
  if (journal.pageSize == 0 || journal.databasePages == 0) return false;
  // Every page of the database is in the file or in the log: a larger size is no database's.
  std::error_code ec;
  const std::uintmax_t filePages =
      std::filesystem::exists(database, ec) ? std::filesystem::file_size(database, ec) / journal.pageSize : 0;
  if (ec || journal.databasePages > filePages + journal.pages.size()) return false;
  std::fstream out(database, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) out.open(database, std::ios::binary | std::ios::out | std::ios::trunc);
  for (const auto& [number, page] : journal.pages) {
    if (number == 0 || number > journal.databasePages) continue;
    out.seekp(static_cast<std::streamoff>(number - 1) * journal.pageSize);
    out.write(reinterpret_cast<const char*>(journal.log.data() + page), journal.pageSize);
  }
  out.close();
  std::filesystem::resize_file(database, std::uintmax_t{journal.databasePages} * journal.pageSize, ec);
  return !out.fail() && !ec;
}

}  // namespace engine

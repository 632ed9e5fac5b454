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

std::optional<std::string> FindDroppedCommits(const std::string& walPath) {
  // Only a regular file is read: a directory or a FIFO of that name is the opener's to refuse.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(walPath, ec)) return std::nullopt;
  std::ifstream in(walPath, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> log;
  try {
    log.assign(std::istreambuf_iterator<char>(in), {});
  } catch (const std::exception&) {
    return std::nullopt;  // unreadable now: SQLite meets the same fault and reports it
  }
  if (log.empty()) return std::nullopt;
  if (log.size() < kHeaderBytes) return "the log is shorter than its header";
  const unsigned char* h = log.data();
  const std::uint32_t magic = BigEndian32(h), pageSize = BigEndian32(h + 8);
  if (magic != kMagicLittleEndian && magic != kMagicBigEndian) return "the log's header is not one of a log";
  Checksum sum{magic == kMagicBigEndian};
  sum.Add(h, 24);
  if (!sum.Matches(h + 24)) return "the log's header fails its checksum";
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return "the log's page size is not one";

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
  for (std::size_t i = 0; i < frames; ++i) {
    const unsigned char* f = frame(i);
    if (!ofThisLog(f)) {
      // SQLite never writes a frame header of zeros: such a frame was wiped, and when frames
      // of this log after it chain on to a commit, those commits are lost with it.
      if (std::all_of(f, f + kFrameHeaderBytes, [](unsigned char b) { return b == 0; }))
        for (std::size_t j = i + 1; j < frames; ++j)
          if (ofThisLog(frame(j)))
            return commitFollows(before(j), j)
                       ? std::optional<std::string>("frame " + std::to_string(i + 1) + " of " + std::to_string(frames) +
                                                    " is wiped; the commits after it are lost")
                       : std::nullopt;
      return std::nullopt;  // the stale tail of an earlier log
    }
    const Checksum next = summed(sum, f);
    if (next.Matches(f + 16)) {
      sum = next;
      continue;
    }
    // The chain breaks here. Frames beyond it that bear this log's salts need not be lost
    // commits: SQLite writes the next transaction over the frames of one that never finished,
    // so a write cut short can leave older, unfinished frames behind it. Damage is a commit that
    // was built on this very frame: the frames after it chain on from its checksum (as its
    // header holds it, or as its bytes add up now) to a frame that commits.
    for (const Checksum& seed : {Stored(sum, f + 16), next})
      if (commitFollows(seed, i + 1))
        return "frame " + std::to_string(i + 1) + " of " + std::to_string(frames) +
               " fails its checksum; the commits from it on are lost";
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace engine

#pragma once
// One entry per reader of outside data, fed arbitrary bytes. The libFuzzer programs
// (tests/fuzz/main) call them under Clang's sanitizers; the normal tests replay the seed corpus
// and every input that once crashed through the same entries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

int LevelFile(const std::uint8_t* data, std::size_t size);
int ReplayFile(const std::uint8_t* data, std::size_t size);
// First byte: 0 the rest is a save file's text, 1 the rest makes an encrypt-decrypt round trip,
// else the rest is the decrypted JSON of a saved object.
int SaveFile(const std::uint8_t* data, std::size_t size);
int BuildSettings(const std::uint8_t* data, std::size_t size);
// First byte: 0 the rest is the whole database file, else the rest is a stored value's text.
int StoredValues(const std::uint8_t* data, std::size_t size);

// A sound store, with its journal, damaged by the input: byte 0 chooses the file (even: the
// database, odd: the journal) and whether the last patch cuts it short there (bit 1); every
// further 4 bytes are a patch, a 24-bit offset and a byte to xor there. The store is opened,
// read and written as the game does; the damaged file must be kept aside exactly as it was.
int StoreDamage(const std::uint8_t* data, std::size_t size);
// The configuration record "so--Data": accepted only whole and in range, refused with a
// message naming the file.
int Configuration(const std::uint8_t* data, std::size_t size);

struct NamedTarget {
  const char* name;  // the folder of its corpus: tests/fuzz/corpus/<name>, tests/fuzz/regressions/<name>
  Target target;
};
const std::vector<NamedTarget>& AllTargets();

}  // namespace fuzz

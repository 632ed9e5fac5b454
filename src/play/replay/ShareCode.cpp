/*
 * Packs a level, and optionally its replay, into a short text code and unpacks it again. Make
 * turns the level into JSON, has Writer lay down the bytes, appends the checksum and encodes the
 * result as text. Read undoes those steps in reverse, testing the checksum before Reader parses
 * the content, then hands the rebuilt JSON and replay text to the ordinary file parsers. Both
 * directions take the order of kinds and fields from Kinds(), so changing that order changes what
 * existing codes mean. The writing and reading functions come in pairs that must agree byte for
 * byte.
 */
#include "src/play/replay/ShareCode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/play/level/LevelKinds.h"

namespace ZEB {
namespace {

using nlohmann::json;

// The compact form: the name (length, bytes), the world + 1, the number of objects, then each
// object as its kind's place in the table, a bit per field of the kind (in the kind's order)
// saying which are given, and the given values. Whole numbers and booleans are varints; a
// number that thousandths hold exactly is a varint of twice its thousandths (zigzagged), any
// other one a flag and its four bytes. A version-2 code adds the replay: its screen's width and
// height, the number of events, then each event as the frames since the one before, its type and
// a bit per part it has (position, key, text, touch) in one varint, and those parts; a position
// in whole pixels is a varint of twice each pixel (zigzagged), any other one a flag and two
// numbers. Last comes a CRC-32 of the code's prefix and the rest.
constexpr char kPrefixV1[] = "PB1";
constexpr char kPrefix[] = "PB2";
// `sizeof` counts the closing null, so this is 3. Both prefixes have that length, which lets Read
// cut the prefix off before it knows the version.
constexpr std::size_t kPrefixLength = sizeof kPrefix - 1;

enum class FieldType { Number, Integer, Bool, Choice };
struct Field {
  std::string key;
  FieldType type;
  std::vector<std::string> names;  // a choice's
};

// The fields of a kind, in order, as its Fields visits them.
class FieldList {
 public:
  void Position(const char* key, float&, bool) { Add(key, FieldType::Number); }
  void Number(const char* key, float&, bool, double, double) { Add(key, FieldType::Number); }
  void Integer(const char* key, int&, bool, int, int) { Add(key, FieldType::Integer); }
  void Bool(const char* key, bool&, bool) { Add(key, FieldType::Bool); }
  void Choice(const char* key, int&, std::initializer_list<const char*> names) {
    if (Add(key, FieldType::Choice)) fields.back().names.assign(names.begin(), names.end());
  }
  void Check(bool, const char*, const std::string&) {}
  std::vector<Field> fields;

 private:
  // A key visited twice keeps its first entry, so each key owns one bit. False tells Choice to
  // leave the names alone, as `fields.back()` might then be another field.
  bool Add(const char* key, FieldType type) {
    for (const Field& f : fields)
      if (f.key == key) return false;
    fields.push_back({key, type, {}});
    return true;
  }
};

struct KindFields {
  std::string name;
  std::vector<Field> fields;
};

// Built on the first call and kept. A kind's place in this list is the number written for it, so a
// kind inserted before others shifts the numbers of those after it.
const std::vector<KindFields>& Kinds() {
  static const std::vector<KindFields> kinds = [] {
    std::vector<KindFields> out;
    level_kinds::ForEach([&](auto kindOf) {
      using K = decltype(kindOf);
      FieldList list;
      if constexpr (level_kinds::IsList<K>) {
        typename K::Object o{};
        K::Fields(list, o);
      } else {
        LevelFile level;
        K::Fields(list, level);
      }
      out.push_back({std::string(K::kName), std::move(list.fields)});
    });
    return out;
  }();
  return kinds;
}

std::uint32_t Crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string ToBase64Url(std::string_view bytes) {
  std::string out;
  // Three bytes make 24 bits, read out as four groups of six. A short last group is filled with
  // zero bits and gives one character more than it has bytes, with no padding sign: one byte gives
  // two characters, two give three.
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t n = 0;
    const std::size_t take = std::min<std::size_t>(3, bytes.size() - i);
    for (std::size_t k = 0; k < 3; ++k) n = (n << 8) | (k < take ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < take + 1; ++k) out += kAlphabet[(n >> (18 - 6 * k)) & 63];
  }
  return out;
}

bool FromBase64Url(std::string_view text, std::string& out) {
  // A remainder of one character holds only six bits, too few for a byte, and ToBase64Url does not
  // produce it.
  if (text.size() % 4 == 1) return false;
  std::uint32_t n = 0;
  int bits = 0;
  for (char ch : text) {
    const char* at = std::strchr(kAlphabet, ch);
    // `strchr` also finds the alphabet's closing null, so a null character has to be refused by
    // itself.
    if (ch == '\0' || !at) return false;
    n = (n << 6) | static_cast<std::uint32_t>(at - kAlphabet);
    if ((bits += 6) >= 8) {
      bits -= 8;
      out += static_cast<char>((n >> bits) & 0xFF);
    }
  }
  return true;
}

class Writer {
 public:
  void Varint(std::uint64_t v) {
    // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02. The body runs before the test, so zero still takes one byte.
    do {
      bytes += static_cast<char>((v & 0x7F) | (v > 0x7F ? 0x80 : 0));
      v >>= 7;
    } while (v);
  }
  // Zigzag puts small negative numbers next to small positive ones, which keeps both short: 0, -1,
  // 1, -2 become 0, 1, 2, 3. The shift by 63 gives all ones for a negative number.
  void Signed(std::int64_t v) { Varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
  void Number(double d) {
    const float f = static_cast<float>(d);
    const double thousandths = std::round(static_cast<double>(f) * 1000);
    // The short form is taken only if it gives back the same float: 1.5 is 1500 thousandths and is
    // written as Signed(3000). Doubling keeps the value even, which leaves the odd 1 free as the
    // flag for raw bytes. NaN fails the first comparison and so takes the raw form.
    if (std::abs(thousandths) < 1e12 && static_cast<float>(thousandths / 1000) == f) {
      Signed(static_cast<std::int64_t>(thousandths) * 2);
      return;
    }
    Signed(1);
    char raw[4];
    std::memcpy(raw, &f, 4);
    bytes.append(raw, 4);
  }
  void Pixels(glm::vec2 p) {
    // Both coordinates must be whole, because one flag in front decides for the pair: (640, 360)
    // is written as Signed(1280) and Signed(720), while (640.5, 360) is the flag 1 and two
    // Numbers.
    if (p.x == std::floor(p.x) && p.y == std::floor(p.y) && std::abs(p.x) < 1e9f && std::abs(p.y) < 1e9f) {
      Signed(static_cast<std::int64_t>(p.x) * 2);
      Signed(static_cast<std::int64_t>(p.y) * 2);
      return;
    }
    Signed(1);
    Number(p.x);
    Number(p.y);
  }
  void Text(const std::string& s) {
    Varint(s.size());
    bytes += s;
  }
  std::string bytes;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool Varint(std::uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (at_ >= bytes_.size()) return false;
      const auto b = static_cast<unsigned char>(bytes_[at_++]);
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  bool Signed(std::int64_t& v) {
    std::uint64_t u;
    if (!Varint(u)) return false;
    v = static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
    return true;
  }
  bool Number(json& out) {
    std::int64_t v;
    if (!Signed(v)) return false;
    // An even value is twice the thousandths, so 3000 gives 1.5. Writer produces no odd value but
    // 1, and the return in this branch refuses the others.
    if (v != 1) {
      const std::int64_t thousandths = v / 2;
      out = static_cast<double>(thousandths) / 1000;
      return v % 2 == 0;
    }
    if (bytes_.size() - at_ < 4) return false;
    float f;
    std::memcpy(&f, bytes_.data() + at_, 4);
    at_ += 4;
    if (!std::isfinite(f)) return false;
    out = static_cast<double>(f);
    return true;
  }
  bool Pixels(glm::vec2& p) {
    std::int64_t x, y;
    if (!Signed(x)) return false;
    if (x == 1) {
      json fx, fy;
      if (!Number(fx) || !Number(fy)) return false;
      p = {fx.get<float>(), fy.get<float>()};
      return true;
    }
    if (x % 2 != 0 || !Signed(y) || y % 2 != 0) return false;
    p = {static_cast<float>(x) / 2, static_cast<float>(y) / 2};
    return true;
  }
  bool Text(std::string& s) {
    std::uint64_t n;
    // The length is compared with what is left rather than added to `at_`, so a huge one cannot
    // wrap round and pass.
    if (!Varint(n) || n > bytes_.size() - at_) return false;
    s.assign(bytes_.substr(at_, n));
    at_ += n;
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

void WriteValue(Writer& w, const Field& f, const json& v) {
  switch (f.type) {
    case FieldType::Number: w.Number(v.get<double>()); break;
    case FieldType::Integer: w.Signed(v.get<std::int64_t>()); break;
    case FieldType::Bool: w.Varint(v.get<bool>() ? 1 : 0); break;
    case FieldType::Choice:
      for (std::size_t i = 0; i < f.names.size(); ++i)
        if (f.names[i] == v.get<std::string>()) w.Varint(i);
      break;
  }
}

bool ReadValue(Reader& r, const Field& f, json& out) {
  std::uint64_t u;
  std::int64_t s;
  switch (f.type) {
    case FieldType::Number: return r.Number(out);
    case FieldType::Integer:
      if (!r.Signed(s)) return false;
      out = s;
      return true;
    case FieldType::Bool:
      if (!r.Varint(u) || u > 1) return false;
      out = u == 1;
      return true;
    case FieldType::Choice:
      if (!r.Varint(u) || u >= f.names.size()) return false;
      out = f.names[u];
      return true;
  }
  return false;
}

// The compact form back as the level file's JSON; false when it is cut short or malformed.
bool Expand(Reader& r, json& out) {
  std::string name;
  std::uint64_t world, count;
  if (!r.Text(name) || !r.Varint(world) || !r.Varint(count) || count > LevelFile::kMaxObjects) return false;
  out = json::object();
  out["name"] = name;
  // Zero means that no world is given. Make writes world + 1, so a world of -1 travels as 0 and is
  // left out here, while 3 travels as 4.
  if (world > 0) out["world"] = world - 1;
  json objects = json::array();
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t kind, given;
    if (!r.Varint(kind) || kind >= Kinds().size() || !r.Varint(given)) return false;
    const KindFields& k = Kinds()[kind];
    // A bit beyond the kind's fields is refused: with three fields, 5 gives the first and third,
    // while 8 leaves 1 after the shift.
    if (given >> k.fields.size()) return false;
    json object = {{"kind", k.name}};
    for (std::size_t f = 0; f < k.fields.size(); ++f)
      if ((given >> f) & 1)
        if (!ReadValue(r, k.fields[f], object[k.fields[f].key])) return false;
    objects.push_back(std::move(object));
  }
  out["objects"] = std::move(objects);
  return true;
}

// The parts an event of a code's replay has.
constexpr std::uint64_t kEventPosition = 1, kEventKey = 2, kEventText = 4, kEventTouch = 8, kEventParts = 15;
constexpr std::uint64_t kEventTypes = static_cast<std::uint64_t>(engine::InputEventType::Wheel) + 1;

void WriteReplay(Writer& w, const Replay& replay) {
  w.Varint(static_cast<std::uint64_t>(std::max(replay.screenWidth, 0)));
  w.Varint(static_cast<std::uint64_t>(std::max(replay.screenHeight, 0)));
  w.Varint(replay.events.size());
  int frame = 0;
  for (const ReplayEvent& e : replay.events) {
    // Frames never go back in the code: an event earlier than the one before gets gap 0, so frames
    // 10, 12, 11 are written as 10, 2, 0 and read back as 10, 12, 12.
    w.Varint(static_cast<std::uint64_t>(std::max(e.frame - frame, 0)));
    frame = std::max(e.frame, frame);
    const std::uint64_t parts = (e.event.position != glm::vec2{0.f} ? kEventPosition : 0u) |
                                (e.event.key != engine::Key::Unknown ? kEventKey : 0) |
                                (!e.event.text.empty() ? kEventText : 0) | (e.event.touch ? kEventTouch : 0);
    // The parts fill the low four bits and the type lies above them: type 2 with a position and
    // touch is 2 * 16 + 9 = 41. Touch has no data after it, as the bit is the value.
    w.Varint(static_cast<std::uint64_t>(e.event.type) << 4 | parts);
    if (parts & kEventPosition) w.Pixels(e.event.position);
    if (parts & kEventKey) w.Varint(static_cast<std::uint64_t>(e.event.key));
    if (parts & kEventText) w.Text(e.event.text);
  }
}

// The compact replay back; false when it is cut short or malformed (its frames, screen and
// number of events are checked as a replay file's, by the caller).
bool ExpandReplay(Reader& r, Replay& out) {
  std::uint64_t width, height, count;
  if (!r.Varint(width) || !r.Varint(height) || !r.Varint(count)) return false;
  if (width > Replay::kMaxScreenSide || height > Replay::kMaxScreenSide || count > Replay::kMaxEvents) return false;
  out = Replay{};
  out.screenWidth = static_cast<int>(width);
  out.screenHeight = static_cast<int>(height);
  std::uint64_t frame = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t gap, typeAndParts;
    if (!r.Varint(gap) || !r.Varint(typeAndParts)) return false;
    const std::uint64_t type = typeAndParts >> 4, parts = typeAndParts & kEventParts;
    // `frame` never exceeds INT32_MAX, so the subtraction cannot wrap, and the sum still fits the
    // int it is cast to.
    if (gap > INT32_MAX - frame || type >= kEventTypes) return false;
    frame += gap;
    ReplayEvent e;
    e.frame = static_cast<int>(frame);
    e.event.type = static_cast<engine::InputEventType>(type);
    if ((parts & kEventPosition) && !r.Pixels(e.event.position)) return false;
    std::uint64_t key;
    if (parts & kEventKey) {
      if (!r.Varint(key) || key == 0 || key >= static_cast<std::uint64_t>(engine::Key::Count)) return false;
      e.event.key = static_cast<engine::Key>(key);
    }
    if ((parts & kEventText) && !r.Text(e.event.text)) return false;
    e.event.touch = (parts & kEventTouch) != 0;
    out.events.push_back(std::move(e));
  }
  return true;
}

}  // namespace

std::string ShareCode::Make(const LevelFile& level, const Replay* replay) {
  LevelFile shared = level;
  shared.comment.clear();
  // Working from the JSON means that fields ToJson leaves out are left out of the code too, and
  // that the values already have the form Expand rebuilds.
  const json file = json::parse(shared.ToJson());
  Writer w;
  w.Text(shared.name);
  w.Varint(static_cast<std::uint64_t>(shared.world + 1));
  const json& objects = file.at("objects");
  w.Varint(objects.size());
  for (const json& o : objects) {
    const std::string kind = o.at("kind").get<std::string>();
    std::size_t index = 0;
    while (Kinds()[index].name != kind) ++index;
    const KindFields& k = Kinds()[index];
    std::uint64_t given = 0;
    for (std::size_t f = 0; f < k.fields.size(); ++f)
      if (o.contains(k.fields[f].key)) given |= std::uint64_t{1} << f;
    w.Varint(index);
    w.Varint(given);
    for (const Field& f : k.fields)
      if (o.contains(f.key)) WriteValue(w, f, o.at(f.key));
  }
  if (replay) WriteReplay(w, *replay);
  const std::string prefix = replay ? kPrefix : kPrefixV1;
  // The checksum covers the prefix too, so a code whose version digit was altered is refused. It
  // is stored lowest byte first, as Read collects it.
  const std::uint32_t crc = Crc32(prefix + w.bytes);
  for (int i = 0; i < 4; ++i) w.bytes += static_cast<char>((crc >> (8 * i)) & 0xFF);
  return prefix + ToBase64Url(w.bytes);
}

bool ShareCode::Read(const std::string& code, LevelFile& out, std::string& error, std::optional<Replay>* replay) {
  out = LevelFile{};
  if (replay) replay->reset();
  auto refuse = [&](const std::string& why) {
    error = "the level code " + why;
    return false;
  };
  if (code.size() > kMaxCodeChars)
    return refuse("is too long to be one (" + std::to_string(code.size()) + " characters)");
  if (code.size() < kPrefixLength || code.compare(0, 2, "PB") != 0)
    return refuse("is not one: a level code starts with \"" + std::string(kPrefixV1) + "\" or \"" + kPrefix + "\"");
  const std::string prefix = code.substr(0, kPrefixLength);
  if (prefix != kPrefix && prefix != kPrefixV1)
    return refuse("is of another version than this game reads (versions 1 to " + std::to_string(kVersion) + ")");
  std::string bytes;
  if (!FromBase64Url(std::string_view(code).substr(kPrefixLength), bytes) || bytes.size() < 4)
    return refuse("is damaged: it holds characters that no level code has, or is cut short");
  std::uint32_t crc = 0;
  for (int i = 0; i < 4; ++i)
    crc |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[bytes.size() - 4 + i])) << (8 * i);
  // The checksum is cut off before Reader takes its view of `bytes`, so AtEnd means the end of the
  // content.
  bytes.resize(bytes.size() - 4);
  if (Crc32(prefix + bytes) != crc) return refuse("is damaged: its checksum does not match");
  Reader r(bytes);
  json file;
  const bool hasReplay = prefix == kPrefix;
  // A version-1 code must end with the level. In a version-2 code the replay follows, so the end
  // is tested after ExpandReplay instead.
  if (!Expand(r, file) || (!hasReplay && !r.AtEnd())) return refuse("is damaged: its level is cut short or malformed");
  Replay solution;
  if (hasReplay && (!ExpandReplay(r, solution) || !r.AtEnd()))
    return refuse("is damaged: its replay is cut short or malformed");
  // Read as the file it stands for, with a file's checks (its name must be UTF-8 text, too).
  std::string text;
  try {
    text = file.dump();
  } catch (const json::exception&) {
    return refuse("is damaged: its level's name is not text");
  }
  if (!LevelFile::Parse(text, "the level code", out, error)) return false;
  if (!hasReplay) return true;
  Replay checked;
  // The replay is checked even when the caller did not ask for it, and a bad one fails the whole
  // code, so the level already read into `out` is emptied again.
  if (!Replay::Parse(solution.Text(), "the level code's replay", checked, error)) {
    out = LevelFile{};
    return false;
  }
  if (replay) *replay = std::move(checked);
  return true;
}

}  // namespace ZEB

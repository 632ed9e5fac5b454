/*
 * Splits marked-up text into runs of one style in a single pass. ParseRichText copies plain
 * characters into the current run, and at each '<' asks ReadTag whether a valid tag starts there.
 * Opening tags push a style on a stack and matching closing tags pop it; each change first closes
 * the run, then rebuilds the style from the stack.
 */
#include "engine/ui/RichText.h"

#include "engine/core/NumberText.h"

namespace engine::ui {

namespace {

enum class TagKind { Color, Bold, Italic, Size };

// One open tag's effect. An empty colour or size leaves the value of the enclosing tags in force.
struct Style {
  TagKind kind;
  std::optional<Color> color;
  bool bold = false, italic = false;
  std::optional<float> size;
};

struct Tag {
  bool closing = false;
  TagKind kind = TagKind::Bold;
  std::optional<Color> color;
  std::optional<float> size;
  std::size_t length = 0;  // characters from '<' to '>' inclusive
};

// Names must match exactly, in lower case.
std::optional<TagKind> KindOf(std::string_view name) {
  if (name == "color") return TagKind::Color;
  if (name == "b") return TagKind::Bold;
  if (name == "i") return TagKind::Italic;
  if (name == "size") return TagKind::Size;
  return std::nullopt;
}

// Reads a tag at text[0] == '<'.
std::optional<Tag> ReadTag(std::string_view text) {
  const std::size_t end = text.find('>');
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view body = text.substr(1, end - 1);
  Tag tag;
  // For "<b>" the '>' is at 2, so the length is 3.
  tag.length = end + 1;
  if (!body.empty() && body[0] == '/') {
    tag.closing = true;
    auto kind = KindOf(body.substr(1));
    if (!kind) return std::nullopt;
    tag.kind = *kind;
    return tag;
  }
  const std::size_t eq = body.find('=');
  // Without '=' `eq` is npos and the name is the whole body.
  std::string_view name = body.substr(0, eq);
  auto kind = KindOf(name);
  if (!kind) return std::nullopt;
  tag.kind = *kind;
  std::string_view value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
  // Needs two characters, so that a lone quote is not taken as both the opening and the closing
  // one.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  switch (tag.kind) {
    case TagKind::Color:
      tag.color = Color::FromName(value);
      if (!tag.color) return std::nullopt;
      break;
    case TagKind::Size: {
      float v = 0;
      if (!ParseNumber(value, v) || v <= 0) return std::nullopt;
      tag.size = v;
      break;
    }
    case TagKind::Bold:
    case TagKind::Italic:
      // Bold and italic take no value, so "<b=1>" stays visible text.
      if (eq != std::string_view::npos) return std::nullopt;
      break;
  }
  return tag;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, bool rich) {
  std::vector<TextRun> runs;
  if (!rich) {
    if (!text.empty()) runs.push_back({std::string(text), std::nullopt, false, false, std::nullopt});
    return runs;
  }
  std::vector<Style> stack;
  TextRun current;
  auto flush = [&] {
    if (!current.text.empty()) runs.push_back(current);
    current.text.clear();
  };
  // Replaying the stack from the outermost tag lets inner values win and brings outer ones back
  // after a pop: in "<size=20>a<size=30>b</size>c</size>" the sizes are 20, 30 and 20.
  auto restyle = [&] {
    current.color.reset();
    current.size.reset();
    current.bold = current.italic = false;
    for (const Style& s : stack) {
      if (s.color) current.color = s.color;
      if (s.size) current.size = s.size;
      current.bold = current.bold || s.bold;
      current.italic = current.italic || s.italic;
    }
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      if (auto tag = ReadTag(text.substr(i))) {
        if (!tag->closing) {
          // Must come before the push, since the text collected so far belongs to the old style.
          flush();
          stack.push_back({tag->kind, tag->color, tag->kind == TagKind::Bold, tag->kind == TagKind::Italic, tag->size});
          restyle();
          i += tag->length;
          continue;
        }
        // In "<b>x<i>y</b>" the innermost open tag is italic, so "</b>" falls through and is
        // copied as text.
        if (!stack.empty() && stack.back().kind == tag->kind) {
          flush();
          stack.pop_back();
          restyle();
          i += tag->length;
          continue;
        }
      }
    }
    current.text += text[i];
    ++i;
  }
  flush();
  return runs;
}

// Uses the same parser as the display, so malformed tags stay in the result just as they stay
// visible.
std::string StripRichText(std::string_view text) {
  std::string out;
  for (const TextRun& r : ParseRichText(text)) out += r.text;
  return out;
}

}  // namespace engine::ui

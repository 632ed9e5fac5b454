/*
 * Turns tagged text into lines, and on request into textured quads. The text is split into runs
 * with a font each, the runs into words, spaces and newlines, and these are placed on lines in
 * whole pixels; truncation, alignment and rasterising follow in that order. BuildText goes the
 * whole way, while TextExtent stops once the size is known and remembers it. Work is done in
 * pixels and divided by the scale on the way out, so callers see layout units.
 */
#include "engine/ui/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/Image.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

namespace {

// Tags add to the label's style and cannot take from it: an italic tag in a Bold label gives
// BoldAndItalic.
FontStyle Combine(FontStyle base, bool bold, bool italic) {
  const bool b = bold || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
  const bool i = italic || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
  return b && i ? FontStyle::BoldAndItalic : b ? FontStyle::Bold : i ? FontStyle::Italic : FontStyle::Normal;
}

// Size 14 at scale 1.5 opens the face at 21 pixels; a product that rounds to 0 is raised to 1.
int PixelSize(float size, float scale) { return std::max(1, static_cast<int>(std::lround(size * scale))); }

int WidthPx(TTF_Font* font, std::string_view s) {
  if (!font || s.empty()) return 0;
  // SDL_ttf reads up to a terminating zero, which a view into the middle of the plain text does
  // not have, hence the copy.
  const std::string copy(s);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Steps over UTF-8 continuation bytes (10xxxxxx), so a cut cannot split a character: from the
// start of a two-byte letter at 0 it returns 2. It moves on by at least one byte, which lets the
// loops that call it end.
std::size_t NextCodePoint(std::string_view s, std::size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

struct Piece {
  enum Kind { Word, Space, Newline } kind;
  int run;
  std::size_t begin, end;  // bytes of the plain text
};

// A stretch of one run on one line. It ends where the run ends because font and colour belong to
// the run.
struct Segment {
  int run;
  std::size_t begin, end;
  int x;  // pixels from the line's start
};

struct Line {
  std::vector<Segment> segments;
  int width = 0;  // without trailing spaces
  int ascent = 0, height = 0;
  std::size_t begin = 0, end = 0;
};

struct RunFont {
  TTF_Font* font;
  std::optional<Color> color;
};

}  // namespace

// Measures at the size the text is rasterised at, then scales back, so that carets agree with the
// drawn glyphs. pixelScale must be above 0, as it divides the result.
float MeasureText(std::string_view text, FontStyle style, float fontSize, float pixelScale) {
  TTF_Font* font = Fonts::ForText(style, PixelSize(fontSize, pixelScale), text);
  return static_cast<float>(WidthPx(font, text)) / pixelScale;
}

namespace {

// Lays the text out, and rasterises it unless only its extent is wanted.
TextMesh LayOut(std::string_view text, const TextSettings& st, TexturePtr reuse, bool rasterise) {
  TextMesh mesh;
  const float scale = st.pixelScale > 0 ? st.pixelScale : 1.f;
  const std::vector<TextRun> runs = ParseRichText(text, st.richText);
  std::vector<RunFont> fonts;
  std::vector<Piece> pieces;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const TextRun& run = runs[r];
    fonts.push_back({Fonts::ForText(Combine(st.style, run.bold, run.italic),
                                    PixelSize(run.size.value_or(st.fontSize), scale), run.text),
                     run.color});
    // Pieces count bytes in the joined plain text, not in their run: after a first run "ab ", the
    // word "cd" of the second covers bytes 3 to 5.
    const std::size_t base = mesh.plain.size();
    mesh.plain += run.text;
    std::size_t i = 0;
    while (i < run.text.size()) {
      const char ch = run.text[i];
      if (ch == '\n') {
        pieces.push_back({Piece::Newline, static_cast<int>(r), base + i, base + i + 1});
        ++i;
      } else if (ch == ' ' || ch == '\t') {
        std::size_t j = i;
        while (j < run.text.size() && (run.text[j] == ' ' || run.text[j] == '\t')) ++j;
        pieces.push_back({Piece::Space, static_cast<int>(r), base + i, base + j});
        i = j;
      } else {
        std::size_t j = i;
        while (j < run.text.size() && run.text[j] != ' ' && run.text[j] != '\t' && run.text[j] != '\n') ++j;
        pieces.push_back({Piece::Word, static_cast<int>(r), base + i, base + j});
        i = j;
      }
    }
  }
  TTF_Font* baseFont = Fonts::Get(st.style, PixelSize(st.fontSize, scale));
  // Without the base face the mesh carries the plain text but no lines, quads or size.
  if (!baseFont) return mesh;
  // Taken after the last append, since growing the string could move its bytes and leave the view
  // dangling.
  const std::string_view plain = mesh.plain;
  // In pixels, rounded to nearest; 0 stands for no wrapping. A box 100.4 wide at scale 1.5 gives
  // 151.
  const int boxW = st.wrap && st.box.x > 0 ? static_cast<int>(std::floor(st.box.x * scale + 0.5f)) : 0;

  std::vector<Line> lines(1);
  int x = 0;
  bool wrapped = false;  // the current line began at a break, not at a newline
  auto place = [&](int run, std::size_t b, std::size_t e, int w) {
    Line& line = lines.back();
    // Neighbouring pieces of one run grow into one segment, so the words and the spaces between
    // them are rendered as a single picture. A change of run starts a new segment at the current
    // x.
    if (!line.segments.empty() && line.segments.back().run == run && line.segments.back().end == b) {
      line.segments.back().end = e;
    } else {
      line.segments.push_back({run, b, e, x});
    }
    x += w;
  };
  auto breakLine = [&](bool byWrap) {
    lines.emplace_back();
    x = 0;
    wrapped = byWrap;
  };
  for (const Piece& p : pieces) {
    TTF_Font* f = fonts[p.run].font;
    const std::string_view s = plain.substr(p.begin, p.end - p.begin);
    switch (p.kind) {
      case Piece::Newline: breakLine(false); break;
      case Piece::Space:
        if (wrapped && lines.back().segments.empty()) break;  // the space a line was broken at
        place(p.run, p.begin, p.end, WidthPx(f, s));
        break;
      case Piece::Word: {
        int w = WidthPx(f, s);
        // With a box of 100 and x at 80, a word of 20 still fits and one of 30 moves down. At x 0
        // there is no break, which would leave an empty line behind.
        if (boxW > 0 && x + w > boxW && x > 0) {
          breakLine(true);
        }
        if (boxW > 0 && w > boxW) {
          // A word longer than a line: cut it between characters.
          std::size_t start = p.begin;
          while (start < p.end) {
            // The first character is accepted unmeasured, so a box narrower than one character
            // still gets one per line and the loop moves forward.
            std::size_t cut = NextCodePoint(plain, start);
            while (cut < p.end) {
              const std::size_t next = NextCodePoint(plain, cut);
              // The slice is measured as a whole because kerning can make it differ from the sum
              // of its characters.
              if (x + WidthPx(f, plain.substr(start, next - start)) > boxW) break;
              cut = next;
            }
            place(p.run, start, cut, WidthPx(f, plain.substr(start, cut - start)));
            start = cut;
            if (start < p.end) breakLine(true);
          }
        } else {
          place(p.run, p.begin, p.end, w);
        }
        break;
      }
    }
    // Track each line's bytes and the width up to its last visible character.
    Line& line = lines.back();
    // A space moves x but not the width: a word of 30 and a space of 5 leave x at 35 and the width
    // at 30, so right alignment brings the last letter to the edge, not the space.
    if (p.kind == Piece::Word) line.width = x;
  }

  // Vertical metrics per line: the tallest face on it.
  float totalPx = 0;
  std::size_t cursor = 0;
  for (Line& line : lines) {
    // An empty line is as tall as the base face. A line with segments is measured by its own faces
    // alone, so one set wholly in a smaller size is lower.
    int ascent = TTF_FontAscent(baseFont), skip = TTF_FontLineSkip(baseFont);
    if (!line.segments.empty()) {
      ascent = 0;
      skip = 0;
      for (const Segment& s : line.segments) {
        if (!fonts[s.run].font) continue;
        ascent = std::max(ascent, TTF_FontAscent(fonts[s.run].font));
        skip = std::max(skip, TTF_FontLineSkip(fonts[s.run].font));
      }
      line.begin = line.segments.front().begin;
      line.end = line.segments.back().end;
    } else {
      line.begin = line.end = cursor;
    }
    cursor = line.end;
    line.ascent = ascent;
    // Whole pixels keep the following lines on the pixel grid: a skip of 17 at spacing 1.5 becomes
    // 26.
    line.height = static_cast<int>(std::lround(skip * st.lineSpacing));
    totalPx += static_cast<float>(line.height);
  }
  const float boxHpx = st.box.y * scale;
  if (st.truncate && st.box.y > 0) {
    float used = 0;
    std::size_t keep = 0;
    for (; keep < lines.size(); ++keep) {
      // Half a pixel of tolerance absorbs the rounding of heights. Three lines of 17 need 51: a
      // box of 50.6 keeps all three, one of 50.4 keeps two. If the first line is too tall, none is
      // left.
      if (used + lines[keep].height > boxHpx + 0.5f) break;
      used += static_cast<float>(lines[keep].height);
    }
    lines.resize(keep);
    totalPx = used;
  }

  int widest = 0;
  // Runs after truncation, so dropped lines do not widen the text.
  for (const Line& l : lines) widest = std::max(widest, l.width);
  mesh.size = {static_cast<float>(widest) / scale, totalPx / scale};
  if (!rasterise) return mesh;
  // An axis on which the box has no size takes the text's own extent, which leaves no slack to
  // align in vertically and aligns lines against the widest one horizontally.
  const float areaW = st.box.x > 0 ? st.box.x * scale : static_cast<float>(widest);
  const float areaH = st.box.y > 0 ? boxHpx : totalPx;
  const int col = static_cast<int>(st.alignment) % 3, row = static_cast<int>(st.alignment) / 3;
  // Text taller than the box gives a negative top: 60 pixels in 40 start at -10 when centred and
  // at -20 when set low, spilling over the top edge.
  float top = row == 0 ? 0.f : row == 1 ? (areaH - totalPx) * 0.5f : areaH - totalPx;
  top = std::round(top);

  // Rasterise every visible segment, stacked in one picture.
  struct Shot {
    engine::Image image;
    RectF dst;  // pixels
    std::optional<Color> color;
  };
  std::vector<Shot> shots;
  int atlasW = 1, atlasH = 0;
  for (const Line& line : lines) {
    const float lineX = std::round(col == 0 ? 0.f : col == 1 ? (areaW - line.width) * 0.5f : areaW - line.width);
    // Recorded even for a line with nothing visible on it, so that carets can stand there.
    mesh.lines.push_back({lineX / scale, top / scale, line.height / scale, line.begin, line.end});
    for (const Segment& seg : line.segments) {
      const RunFont& rf = fonts[seg.run];
      const std::string s(plain.substr(seg.begin, seg.end - seg.begin));
      // Blank segments need no picture; the segments after them already have their own x.
      if (!rf.font || s.find_first_not_of(" \t") == std::string::npos) continue;
      SDL_Surface* surface = TTF_RenderUTF8_Blended(rf.font, s.c_str(), SDL_Color{255, 255, 255, 255});
      if (!surface) continue;
      engine::Image img = engine::Image::FromSurface(surface);
      SDL_FreeSurface(surface);
      // Puts all faces of a line on one baseline: on a line with ascent 20, a run with ascent 12
      // is drawn 8 pixels lower.
      const float y = top + static_cast<float>(line.ascent - TTF_FontAscent(rf.font));
      shots.push_back({std::move(img), RectF{lineX + seg.x, y, 0, 0}, rf.color});
      Shot& shot = shots.back();
      shot.dst.w = static_cast<float>(shot.image.width());
      shot.dst.h = static_cast<float>(shot.image.height());
      atlasW = std::max(atlasW, shot.image.width());
      // The spare row keeps texture filtering from mixing neighbouring pictures. Heights 17 and 20
      // land at y 0 and 18, in an atlas 39 high; the blit loop below has to step by the same
      // amount.
      atlasH += shot.image.height() + 1;
    }
    top += static_cast<float>(line.height);
  }
  // The texture stays null here, which Text::Draw takes as nothing to draw.
  if (shots.empty()) return mesh;
  engine::Image atlas(atlasW, std::max(1, atlasH));
  int y = 0;
  for (Shot& shot : shots) {
    atlas.Blit(shot.image, 0, y);
    const RectF uv{0.f, static_cast<float>(y) / atlas.height(), shot.dst.w / atlas.width(),
                   shot.dst.h / atlas.height()};
    const RectF dst{shot.dst.x / scale, shot.dst.y / scale, shot.dst.w / scale, shot.dst.h / scale};
    mesh.quads.push_back({dst, uv, shot.color});
    y += shot.image.height() + 1;
  }
  if (reuse) {
    // Refills the caller's texture object, so whatever else holds that pointer sees the new
    // picture too.
    reuse->SetImage(std::move(atlas));
    mesh.texture = std::move(reuse);
  } else {
    mesh.texture = std::make_shared<Texture>(std::move(atlas), "text");
  }
  return mesh;
}

}  // namespace

TextMesh BuildText(std::string_view text, const TextSettings& settings, TexturePtr reuse) {
  return LayOut(text, settings, std::move(reuse), true);
}

glm::vec2 TextExtent(std::string_view text, const TextSettings& settings) {
  // Menus measure the same labels on every level load: the sizes are kept, by text and
  // settings, for as long as the faces stay open.
  static std::unordered_map<std::string, glm::vec2> known;
  static std::uint64_t generation = 0;
  constexpr std::size_t kMostKept = 4096;
  // Emptied in one go when the fonts' generation changes, as old sizes may no longer hold, or on
  // reaching 4096 entries, which bounds the memory.
  if (generation != Fonts::generation() || known.size() >= kMostKept) {
    known.clear();
    generation = Fonts::generation();
  }
  std::string key(text);  // then the settings' fields, each of a fixed size
  // Fields are added one by one because the struct's padding bytes have no defined value and could
  // make equal settings miss.
  const auto add = [&key](const auto& field) { key.append(reinterpret_cast<const char*>(&field), sizeof field); };
  add(settings.fontSize);
  add(settings.pixelScale);
  add(settings.style);
  add(settings.alignment);
  add(settings.wrap);
  add(settings.truncate);
  add(settings.lineSpacing);
  add(settings.richText);
  add(settings.box.x);
  add(settings.box.y);
  if (const auto it = known.find(key); it != known.end()) return it->second;
  const glm::vec2 size = LayOut(text, settings, nullptr, false).size;
  known.emplace(std::move(key), size);
  return size;
}

}  // namespace engine::ui

// Which face draws a text: DejaVu for what it has glyphs for, the Japanese face for Japanese
// (which DejaVu draws as empty boxes), the bold face for a style whose face is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "tests/support/EngineFixture.h"

namespace engine::ui {
namespace {

// The alpha of a one-line text drawn at 40 px, as it lands in its texture.
std::string Ink(const std::string& text) {
  TextSettings settings;
  settings.fontSize = 40;
  settings.style = FontStyle::Bold;
  settings.wrap = false;
  const TextMesh mesh = BuildText(text, settings);
  if (!mesh.texture) return {};
  const engine::Image& image = mesh.texture->image();
  std::string alpha;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) alpha += static_cast<char>(image.at(x, y).a);
  return alpha;
}

TEST(TextFaces, JapaneseIsDrawnInTheJapaneseFaceAndLatinInDejaVu) {
  for (const FontStyle style : {FontStyle::Normal, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldAndItalic}) {
    EXPECT_EQ(Fonts::ForText(style, 30, "LEVEL 12 \u00e9\u2026"), Fonts::Get(style, 30));
    TTF_Font* japanese = Fonts::ForText(style, 30, "\u30ec\u30d9\u30eb 12");  // "レベル 12"
    ASSERT_NE(japanese, nullptr) << "no Japanese face at " << Fonts::JapaneseFilePath();
    EXPECT_NE(japanese, Fonts::Get(style, 30));
  }
  // A character neither face has stays with DejaVu, which shows its box.
  EXPECT_EQ(Fonts::ForText(FontStyle::Bold, 30, "\ue000"), Fonts::Get(FontStyle::Bold, 30));
}

TEST(TextFaces, JapaneseCharactersAreRealGlyphsNotTheEmptyBox) {
  const std::string box = Ink("\ue000");                     // private use: DejaVu's empty box
  const std::string ne = Ink("\u306d"), ko = Ink("\u3053");  // "ね", "こ"
  ASSERT_FALSE(box.empty());
  ASSERT_FALSE(ne.empty());
  EXPECT_NE(ne, box);
  EXPECT_NE(ko, box);
  EXPECT_NE(ne, ko);  // boxes would all look alike
}

// The browser's page carries the bold face only: the other styles are drawn in it.
TEST(TextFaces, AStyleWithoutItsFaceIsDrawnInTheBoldOne) {
  const std::string original = Fonts::directory();
  const std::string dir = testing_support::FreshTestDir("faces");
  std::filesystem::copy_file(Fonts::FilePath(FontStyle::Bold), dir + "/DejaVuSans-Bold.ttf");
  Fonts::SetDirectory(dir);
  TTF_Font* bold = Fonts::Get(FontStyle::Bold, 24);
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(Fonts::Get(FontStyle::Normal, 24), bold);
  EXPECT_EQ(Fonts::Get(FontStyle::Italic, 24), bold);
  Fonts::SetDirectory(original);
}

}  // namespace
}  // namespace engine::ui

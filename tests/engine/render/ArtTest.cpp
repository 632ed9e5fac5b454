// The procedural picture set: every name the game looks up exists, is visible, and the
// sliced pieces carry their borders. Set PB_ART_SHEET=<file.png> to also get a picture of
// a small course drawn with them, for looking at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/art/ArtCanvas.h"
#include "engine/render/art/ProceduralArt.h"
#include "tests/support/ContentHash.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Checks the painted picture atlas by name, size, pixel content and hash, then draws a small scene
// with it. The list built here is the yardstick for the name test: 13 skin suffixes with 11 parts
// each give 143 names, and the other loops bring the total to 196. Tests that need a reference
// call Build() for an atlas of their own, while the others read the one behind Shared(). That one
// is painted on demand, so a test that reads its pixels first calls PaintShared() or PaintInUse().
// The scene test goes through the engine fixture and counts the draws.
std::vector<std::string> ExpectedNames() {
  std::vector<std::string> names;
  for (const std::string skin : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "enemy"}) {
    for (const char* part : {"body", "head", "face", "ear", "leg_front", "leg_back", "tail"})
      names.push_back("cat_" + std::string(part) + "_" + skin);
    for (const char* part : {"body", "head", "leg", "tail"}) names.push_back("kitty_" + std::string(part) + "_" + skin);
  }
  for (const char* part : {"body", "head", "ear", "leg_front", "leg_back", "tail"})
    names.push_back("dog_" + std::string(part));
  for (const char* look : {"sleep", "close", "open", "limit", "scornful", "determination", "wink"})
    names.push_back("eye_" + std::string(look));
  for (const char* n :
       {"goalbox_back", "goalbox_front", "floor", "flipbox", "explodebox", "explodebox_fuse_spark", "explosion",
        "smoke", "star", "star_glow", "sparkle", "tutorial_hand", "shadow", "ui_white", "ui_round_rect", "ui_circle"})
    names.push_back(n);
  for (const char* world : {"meadow", "beach", "snow", "town", "night"})
    names.push_back("scenery_" + std::string(world));
  for (const char* world : {"beach", "snow", "town", "night"}) names.push_back("floor_" + std::string(world));
  for (const char* wall : {"wall", "wall_beach", "wall_snow", "wall_town", "wall_night"}) names.push_back(wall);
  for (const char* icon :
       {"retry", "home", "skin", "palette", "sound_on", "sound_off", "close", "lock", "check", "back"})
    names.push_back("icon_" + std::string(icon));
  return names;
}

TEST(ProceduralArt, EveryPictureExistsAndShowsSomething) {
  ProceduralArt::PaintShared();
  const SpriteAtlas& atlas = ProceduralArt::Shared();
  // Counts the numbered skins 0 to 11; the "enemy" set in the expected names comes on top of these
  // twelve.
  EXPECT_EQ(ProceduralArt::SkinCount(), 12);
  for (const std::string& name : ExpectedNames()) {
    SCOPED_TRACE(name);
    SpritePtr s = atlas.Find(name);
    // A fatal check, because the lines below dereference the sprite; the first missing name
    // therefore ends the test, and the trace tells which one it was.
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->texture);
    const Image& img = s->texture->image();
    int visible = 0;
    for (int y = static_cast<int>(s->rect.y); y < static_cast<int>(s->rect.yMax()); ++y)
      for (int x = static_cast<int>(s->rect.x); x < static_cast<int>(s->rect.xMax()); ++x)
        visible += img.at(x, y).a > 16;  // glows are faint by design
    // More than a twentieth of the rectangle must show: a 100 by 100 picture needs over 500 pixels
    // with alpha above 16.
    EXPECT_GT(visible, s->rect.w * s->rect.h * 0.05f);
  }
  // The listed names are distinct and all were found above, so equal counts mean the atlas holds
  // nothing else. A new picture has to be added to ExpectedNames() too, or this fails.
  EXPECT_EQ(atlas.size(), ExpectedNames().size());
}

TEST(ProceduralArt, SizesFollowTheWorldScale) {
  const SpriteAtlas& atlas = ProceduralArt::Shared();
  // Sizes are in world units. The course test below gives its tiled body this same height, 0.674,
  // and its floor 0.5.
  EXPECT_NEAR(atlas.Find("cat_body_0")->size().y, 0.674f, 0.01f);
  EXPECT_NEAR(atlas.Find("cat_head_0")->size().x, 0.8f, 0.01f);
  EXPECT_NEAR(atlas.Find("floor")->size().y, 0.5f, 0.01f);
  // The body's ends are its round caps: half its height each; the floor's ends and grass too.
  const auto body = atlas.Find("cat_body_0");
  // Border x is the left end and z the right, in texture pixels like the rectangle, so both may be
  // compared with half its height.
  EXPECT_NEAR(body->border.x, body->rect.h / 2, 1);
  EXPECT_NEAR(body->border.z, body->rect.h / 2, 1);
  EXPECT_GT(atlas.Find("floor")->border.w, 0);
  EXPECT_TRUE(atlas.Find("ui_round_rect")->sliced());
}

TEST(ProceduralArt, UnknownNamesGiveNoSpriteAndOneWarning) {
  Log::SetConsoleEnabled(false);
  // The count below covers the whole log, so entries left by earlier tests must go first. Only the
  // console is silenced; the warning is still recorded.
  Log::ClearEntries();
  const SpriteAtlas& atlas = ProceduralArt::Shared();
  EXPECT_EQ(atlas.Find("no_such_sprite"), nullptr);
  EXPECT_EQ(atlas.Find("no_such_sprite"), nullptr);
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(Log::Contains("no_such_sprite"));
}

TEST(ProceduralArt, TheSameDrawingEveryRun) {
  const auto a = ProceduralArt::Build(), b = ProceduralArt::Build();
  ASSERT_EQ(a->pages().size(), b->pages().size());
  for (std::size_t i = 0; i < a->pages().size(); ++i) {
    const Image &x = a->pages()[i]->image(), &y = b->pages()[i]->image();
    // Must hold before std::equal, which takes its length from the first image alone and would
    // read past the end of a smaller second one.
    ASSERT_EQ(x.width() * x.height(), y.width() * y.height());
    EXPECT_TRUE(std::equal(x.data(), x.data() + x.width() * x.height(), y.data()));
  }
}

// The whole picture set, bit for bit: every page's pixels and every sprite's place, pivot and
// borders. A change of art on purpose records the new value here; nothing else may move it.
std::uint64_t AtlasHash(const SpriteAtlas& atlas) {
  testing_support::ContentHash h;
  for (const TexturePtr& page : atlas.pages()) {
    const Image& img = page->image();
    // The dimensions go in ahead of the bytes, so that a 2 by 8 page and a 4 by 4 page with the
    // same bytes do not hash alike.
    h.Value(img.width()).Value(img.height()).Bytes(img.data(), sizeof(Rgba8) * img.width() * img.height());
  }
  for (const std::string& name : atlas.Names()) {
    const SpritePtr s = atlas.Find(name);
    // Hashes the page's index rather than its pointer, which differs from one build to the next. A
    // texture that is on none of the pages gives the page count as its index.
    std::size_t page = 0;
    while (page < atlas.pages().size() && atlas.pages()[page] != s->texture) ++page;
    // The fields and their order are part of the recorded value: adding, dropping or swapping one
    // changes the hash even when the art stays the same.
    h.Text(name).Value(page).Value(s->rect).Value(s->pivot).Value(s->pixelsPerUnit).Value(s->border);
  }
  return h.value();
}

// Compared with a fresh Build() and, further down, with the shared atlas after PaintShared(), so
// both ways of painting have to agree on one value.
constexpr std::uint64_t kRecordedPictureSet = 0xa3c25e34d10c019aull;

TEST(ProceduralArt, ThePictureSetIsDrawnAsRecorded) {
  EXPECT_EQ(AtlasHash(*ProceduralArt::Build()), kRecordedPictureSet);
}

// Laid out without painting, every sprite already has its place; the game's atlas, painted
// when first drawn, is the same picture set.
TEST(ProceduralArt, LaidOutFirstAndPaintedLaterTheSame) {
  std::shared_ptr<SpriteAtlas> laidOut;
  {
    // Works for as long as it lives. The block ends it before the next Build(), which would
    // otherwise leave its pages empty as well.
    art::LayoutOnly layoutOnly;
    laidOut = ProceduralArt::Build();
  }
  const auto built = ProceduralArt::Build();
  ASSERT_EQ(laidOut->pages().size(), built->pages().size());
  for (const TexturePtr& page : laidOut->pages()) EXPECT_TRUE(page->image().empty());
  for (const std::string& name : built->Names()) {
    SCOPED_TRACE(name);
    // Stops at a missing name before the lines below dereference what Find() returns.
    ASSERT_TRUE(laidOut->Has(name));
    EXPECT_EQ(laidOut->Find(name)->rect, built->Find(name)->rect);
    EXPECT_EQ(laidOut->Find(name)->pivot, built->Find(name)->pivot);
    EXPECT_EQ(laidOut->Find(name)->border, built->Find(name)->border);
  }
  // Paints whatever is still missing, so the hash covers the complete set however much was painted
  // before.
  ProceduralArt::PaintShared();
  EXPECT_EQ(AtlasHash(ProceduralArt::Shared()), kRecordedPictureSet);
}

// Before a frame is drawn, what it looks up is painted, picture by picture, in the pixels
// the whole set has at that place.
TEST(ProceduralArt, WhatIsLookedUpIsPaintedBeforeItIsDrawn) {
  const auto built = ProceduralArt::Build();
  for (const char* name : {"cat_head_0", "scenery_meadow", "icon_retry"}) {
    SCOPED_TRACE(name);
    const SpritePtr shared = ProceduralArt::Shared().Find(name);
    ASSERT_TRUE(shared);
    // Has to come after the Find() above, since it is the lookup that marks a picture as in use.
    ProceduralArt::PaintInUse();
    const SpritePtr whole = built->Find(name);
    ASSERT_EQ(shared->rect, whole->rect);
    const Image &a = shared->texture->image(), &b = whole->texture->image();
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    // Takes in two pixels beyond each side, so the surroundings must match as well: a rectangle
    // from 10 to 30 is compared from 8 to 31. The picture must lie at least two pixels from the
    // page's edge.
    for (int y = static_cast<int>(whole->rect.y) - 2; y < static_cast<int>(whole->rect.yMax()) + 2; ++y)
      for (int x = static_cast<int>(whole->rect.x) - 2; x < static_cast<int>(whole->rect.xMax()) + 2; ++x)
        ASSERT_TRUE(a.at(x, y) == b.at(x, y)) << x << "," << y;
  }
}

// A suite of its own, because GoogleTest does not let TEST and TEST_F share a suite name.
class ArtScene : public testing_support::EngineTest {};

TEST_F(ArtScene, ACourseDrawsWithEveryKindOfPiece) {
  auto* cam = CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->orthographicSize = 2.5f;
  // Returns the renderer so that the caller can still set its draw mode, size or mirroring.
  auto put = [](const std::string& sprite, glm::vec3 at, int order = 0, float angle = 0) {
    auto* go = CreateGameObject(sprite);
    go->transform().SetPosition(at);
    go->transform().SetLocalEulerAngles({0, 0, angle});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(sprite);
    r->sortingOrder = order;
    return r;
  };
  auto* floor = put("floor", {-0.4f, -1.4f, 0});
  floor->drawMode = SpriteDrawMode::Tiled;
  floor->SetSize({3.2f, 0.5f});
  auto* body = put("cat_body_0", {-0.2f, -0.82f, 0}, 2, 12);
  body->drawMode = SpriteDrawMode::Tiled;
  body->SetSize({2.2f, 0.674f});
  put("cat_leg_back_0", {-1.2f, -1.0f, 0}, 3);
  put("cat_head_0", {0.95f, -0.4f, 0}, 4);
  put("eye_open", {0.8f, -0.42f, 0}, 5);
  put("eye_open", {1.1f, -0.42f, 0}, 5)->flipX = true;
  put("kitty_body_1", {-1.3f, 0.2f, 0}, 2);
  put("kitty_head_1", {-1.15f, 0.38f, 0}, 3);
  put("eye_close", {-1.2f, 0.36f, 0}, 4);
  // The box's back has order 1 and its front 6, so pieces with orders 2 to 5 would appear inside
  // it.
  put("goalbox_back", {1.6f, 0.8f, 0}, 1);
  put("goalbox_front", {1.6f, 0.8f, 0}, 6);
  put("star", {0.2f, 1.2f, 0}, 2);
  put("explodebox", {-0.4f, 0.9f, 0}, 2);
  put("flipbox", {1.0f, 1.6f, 0}, 2);
  put("tutorial_hand", {0.4f, 0.3f, 0}, 9);
  Frames(1);
  const Image shot = RenderSystem::Get().CaptureScreen();
  // One draw for each put() above; a piece that is culled or has no picture would lower the count.
  EXPECT_EQ(RenderSystem::Get().lastDrawCount(), 15);
  EXPECT_EQ(shot.width(), Screen::width());
  if (const char* out = std::getenv("PB_ART_SHEET")) shot.SavePng(out);
}

}  // namespace
}  // namespace engine

#pragma once
// The game's whole picture set, drawn by code at start-up into one atlas. Names:
//   cat_{body,head,ear,leg_front,leg_back,tail}_<skin>   skins "0".."4" and "enemy"
//   dog_{body,head,ear,leg_front,leg_back,tail}
//   kitty_{body,head,leg,tail}_<skin>                    skins "0".."4" and "enemy"
//   eye_{sleep,close,open,limit,scornful,determination,wink}   right eye; mirror for the left
//   floor, floor_<world>, wall, wall_<world>          worlds beach, snow, town, night
//   goalbox_back, goalbox_front, flipbox, explodebox, explodebox_fuse_spark,
//   explosion, smoke, star, star_glow, sparkle, tutorial_hand, shadow
//   icon_{retry,home,skin,palette,sound_on,sound_off,close,lock,check,back}
//   ui_white, ui_round_rect, ui_circle
// The stretch animal's body, the floors and the walls are sliced: their ends keep their shape
// and the middle tiles along the length.
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

class ProceduralArt {
 public:
  // Draws every picture into a new, packed atlas.
  static std::shared_ptr<SpriteAtlas> Build();
  // The atlas of the running game, laid out on first use: every sprite has its final place,
  // size, pivot and borders, but the pixels are painted later, picture by picture, so a run
  // that never draws never paints.
  static SpriteAtlas& Shared();
  // Paints every picture of the shared atlas looked up so far that is not painted yet (or
  // waits for the worker painting it), so that what is drawn is there, the same pixels as
  // Build(). The renderer calls it before it draws.
  static void PaintInUse();
  // Paints the whole shared atlas.
  static void PaintShared();
  // Starts painting the shared atlas on a worker thread, in drawing order, so that frames
  // rarely wait (a window's start-up calls it before the splash). The first frames paint the
  // few pictures they need themselves if the worker has not got to them. From then on the
  // pictures go to the window's renderer one by one (Texture::AddRegion): no page is held
  // here whole.
  static void PaintSharedInBackground();
  // Where there are no threads (the browser): paints the next pictures of the shared atlas in
  // the worker's order for about `seconds`, a slice of the start-up's painting between frames.
  // Returns whether every picture is painted.
  static bool PaintAhead(double seconds);
  // Once every picture is painted and on its page, and `device` holds every page uploaded as
  // it is, frees the pixels of pages painted here whole before PaintSharedInBackground: the
  // window's renderer keeps the only copy. The renderer calls it after a frame.
  static void ReleaseUploadedPages(const RenderDevice& device);
  // The game's icon for desktops, `size`×`size` pixels (from 8).
  static Image AppIcon(int size);
  static int SkinCount();  // skins of the stretch animal, not counting the enemy
};

}  // namespace engine

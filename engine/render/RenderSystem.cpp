/*
 * Draws a frame: each camera's view of the renderers, sorted so that nearer ones cover farther
 * ones, then the overlays on top, after which Render saves requested screenshots and presents.
 * Drawing goes through a Painter tied to the current device, which is either the one given to
 * SetDevice or an offscreen software one sized to Screen. EnsureDevice builds or replaces them on
 * demand, so a reference from painter() must not be kept across a device change or resize.
 * frameReadable_ and lastDrawnFrame_ tell CaptureScreen whether the pixels can still be read or
 * must be drawn again.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/render/art/ProceduralArt.h"

namespace engine {

namespace {

// Holds the sort keys of one renderer for one camera, so the distance is worked out once and not
// in each comparison.
struct DrawItem {
  Renderer* renderer;
  float distance;  // from the camera along its view
  // Place in the search result; settles ties so equal items keep a fixed order.
  std::size_t sequence;
};

// The 2D part of an object's world matrix, in world units.
glm::mat3 Affine2D(const glm::mat4& m) {
  // glm matrices are indexed by column: the first two are the x and y axes, and the translation
  // moves from column 3 to column 2.
  glm::mat3 a(1.f);
  a[0] = {m[0][0], m[0][1], 0};
  a[1] = {m[1][0], m[1][1], 0};
  a[2] = {m[3][0], m[3][1], 1};
  return a;
}

float FogAmount(float distance) {
  if (!RenderSettings::fog()) return 0;
  const float start = RenderSettings::fogStartDistance(), end = RenderSettings::fogEndDistance();
  // With start 10 and end 30, distance 15 gives 0.25. When end is not beyond start, everything is
  // fully fogged, which also avoids dividing by zero.
  return end > start ? std::clamp((distance - start) / (end - start), 0.f, 1.f) : 1.f;
}

}  // namespace

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Get() { return Engine::Current().GetSystem<RenderSystem>(); }

// The device stays the caller's; null goes back to the offscreen one. Dropping the painter flushes
// it into the previous device, which must still exist if triangles are pending.
void RenderSystem::SetDevice(RenderDevice* device) {
  external_ = device;
  painter_.reset();
  painterDevice_ = nullptr;
}

void RenderSystem::EnsureDevice() {
  if (external_ == nullptr) {
    const int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
    if (!offscreen_) {
      offscreen_ = std::make_unique<SoftwareRenderDevice>(w, h);
    } else if (offscreen_->ScreenSize() != glm::ivec2{w, h}) {
      // The painter goes before the resize, so its last flush lands in the frame at its old size.
      // A new one is made below.
      painter_.reset();
      painterDevice_ = nullptr;
      offscreen_->Resize(w, h);
    }
  }
  RenderDevice* d = external_ ? external_ : offscreen_.get();
  if (painterDevice_ != d || !painter_) {
    painter_ = std::make_unique<Painter>(*d);
    painterDevice_ = d;
  }
}

RenderDevice& RenderSystem::device() {
  EnsureDevice();
  return *painterDevice_;
}

Painter& RenderSystem::painter() {
  EnsureDevice();
  return *painter_;
}

void RenderSystem::Render() {
  if (Application::isHeadless() && requests_.empty()) return;
  DrawFrame();
  if (!requests_.empty()) {
    // The list is emptied before any callback runs, so a callback may request another screenshot;
    // that one waits for the next Render.
    std::vector<Request> pending;
    pending.swap(requests_);
    for (Request& r : pending) {
      std::string error;
      const bool ok = SaveScreenshot(r.path, &error);
      if (ok) Log::Info("screenshot written to " + r.path);
      else Log::Error(error);
      if (r.done) r.done(ok, error);
    }
  }
  if (!Application::isHeadless()) {
    device().Present();
    frameReadable_ = false;  // a presented back buffer holds nothing to read
    ProceduralArt::ReleaseUploadedPages(device());
  }
}

void RenderSystem::DrawFrame() {
  ProceduralArt::PaintInUse();
  Painter& p = painter();
  // Also empties the clip stack, so a clip or target left over from earlier drawing cannot affect
  // this frame.
  p.SetRenderTarget(kNoTexture);
  p.ResetTransform();
  lastDrawCount_ = 0;
  const std::vector<Camera*> cameras = Camera::allCameras();
  // Without a camera nothing else would wipe the previous picture.
  if (cameras.empty()) p.Clear(Color::Black());
  for (Camera* cam : cameras) DrawCamera(*cam);
  // The sort is stable, so overlays of equal order are drawn in the order they were added.
  std::stable_sort(overlays_.begin(), overlays_.end(),
                   [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
  // Overlays may add or remove overlays while drawing: walk a copy of the ids.
  std::vector<int> ids;
  for (const Overlay& o : overlays_) ids.push_back(o.id);
  for (int id : ids) {
    // Looked up afresh each time, because an earlier overlay may have removed this one or moved
    // the list in memory. One added during the loop first shows in the next frame.
    auto it = std::find_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; });
    if (it == overlays_.end()) continue;
    // A copy, so an overlay that removes itself does not destroy the function while it runs.
    auto draw = it->draw;
    p.ResetTransform();
    // One failing overlay is reported and the frame goes on with the others.
    try {
      draw(p);
    } catch (const std::exception& e) {
      Log::Exception(std::string("screen overlay ") + std::to_string(id) + " failed: " + e.what());
    }
    while (p.clip()) p.PopClip();
    // Runs after a failed overlay too, so a clip or target it left behind does not reach the next
    // one.
    if (p.device().renderTarget() != kNoTexture) p.SetRenderTarget(kNoTexture);
  }
  p.ResetTransform();
  p.Flush();
  lastDrawnFrame_ = Time::frameCount();
  frameReadable_ = true;
}

void RenderSystem::DrawCamera(Camera& camera) {
  Painter& p = painter();
  const glm::ivec2 target = p.TargetSize();
  const RectF screen{0, 0, static_cast<float>(target.x), static_cast<float>(target.y)};
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox: {
      const MaterialPtr sky = RenderSettings::skybox();
      p.Clear(sky->bottomColor);
      // One pixel larger than the screen on each side, which keeps the soft edge of the fill out
      // of view.
      p.FillRectGradient({-1, -1, screen.w + 2, screen.h + 2}, sky->color, sky->bottomColor);
      break;
    }
    case CameraClearFlags::SolidColor: p.Clear(camera.backgroundColor); break;
    case CameraClearFlags::Nothing: break;
  }

  const glm::mat3 worldToPixels = camera.WorldToPixels(target);
  const glm::vec3 camPos = camera.transform().position();
  std::vector<DrawItem> items;
  std::size_t sequence = 0;
  for (Renderer* r : FindObjectsOfType<Renderer>()) {
    ++sequence;
    if (!camera.Sees(r->gameObject().layer())) continue;
    items.push_back({r, r->transform().position().z - camPos.z, sequence});
  }
  // Later items cover earlier ones, and sortingOrder outranks distance. Distances are compared
  // exactly: a tolerance could make the order inconsistent, which the sort does not allow.
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.renderer->sortingOrder != b.renderer->sortingOrder)
      return a.renderer->sortingOrder < b.renderer->sortingOrder;
    if (a.distance != b.distance) return a.distance > b.distance;  // farther first
    return a.sequence < b.sequence;
  });

  DrawContext context;
  context.fogColor = RenderSettings::fogColor();
  for (const DrawItem& item : items) {
    Renderer& r = *item.renderer;
    const RectF b = r.LocalBounds();
    if (b.w <= 0 || b.h <= 0) continue;
    // Read from right to left: local to world, then world to target pixels.
    const glm::mat3 m = worldToPixels * Affine2D(r.transform().localToWorldMatrix());
    // Cull what lies wholly off the target.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // All four corners are needed, since under rotation any of them can be the outermost.
    for (glm::vec2 c : {glm::vec2{b.x, b.y}, {b.xMax(), b.y}, {b.x, b.yMax()}, {b.xMax(), b.yMax()}}) {
      const glm::vec3 q = m * glm::vec3(c, 1.f);
      x0 = std::min(x0, q.x);
      y0 = std::min(y0, q.y);
      x1 = std::max(x1, q.x);
      y1 = std::max(y1, q.y);
    }
    if (x1 < 0 || y1 < 0 || x0 > screen.w || y0 > screen.h) continue;
    context.distance = item.distance;
    context.fog = FogAmount(item.distance);
    // The matrix is handed to Draw instead, and a transform set by the previous renderer must not
    // carry over.
    p.ResetTransform();
    r.Draw(p, m, context);
    ++lastDrawCount_;
  }
}

// Ids count up and are not reused, so an old id cannot remove a newer overlay. The position in the
// list does not matter here, as DrawFrame sorts it.
int RenderSystem::AddOverlay(int order, std::function<void(Painter&)> draw) {
  const int id = nextOverlayId_++;
  overlays_.push_back({id, order, std::move(draw)});
  return id;
}

void RenderSystem::RemoveOverlay(int id) {
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; }),
                  overlays_.end());
}

Image RenderSystem::CaptureScreen() {
  // Drawn again when this frame's picture was presented or never drawn: the scene has not
  // moved since the render step, so this is the frame as shown.
  if (!frameReadable_ || lastDrawnFrame_ != Time::frameCount()) DrawFrame();
  Painter& p = painter();
  p.Flush();
  // A capture may come while a render target is bound. The switch goes straight to the device,
  // because the painter's SetRenderTarget would throw away its clip stack.
  const TextureId bound = device().renderTarget();
  if (bound != kNoTexture) device().SetRenderTarget(kNoTexture);
  Image shot = device().ReadPixels();
  if (bound != kNoTexture) device().SetRenderTarget(bound);
  return shot;
}

bool RenderSystem::SaveScreenshot(const std::string& path, std::string* error) {
  const Image shot = CaptureScreen();
  if (shot.empty()) {
    if (error) *error = "cannot write PNG \"" + path + "\": the screen could not be read";
    return false;
  }
  return shot.SavePng(path, error);
}

// Only queues the request. The next Render draws and saves it, even when headless, and then calls
// `done` if one was given.
void RenderSystem::RequestScreenshot(const std::string& path, std::function<void(bool, const std::string&)> done) {
  requests_.push_back({path, std::move(done)});
}

}  // namespace engine

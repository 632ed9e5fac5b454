/*
 * Keeps a list of all existing cameras and converts points between world, drawing pixels, screen
 * and viewport. Constructor and destructor maintain the list; allCameras filters and sorts it
 * afresh on each call, and main searches that result. The conversions share one scale,
 * PixelsPerUnit. Drawing pixels count y downwards from the top, screen points upwards from the
 * bottom, and viewport points are screen points divided by the screen size.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace engine {

namespace {
// At least 1 each way, so that aspect and the viewport conversion never divide by zero.
glm::ivec2 ScreenPixels() { return {std::max(1, Screen::width()), std::max(1, Screen::height())}; }
}  // namespace

namespace {

// Every camera that exists, so that finding them never walks the whole scene.
std::vector<Camera*>& Made() {
  // Built on first use, so it is ready for whichever camera is constructed first.
  static std::vector<Camera*> cameras;
  return cameras;
}

std::size_t IndexOn(const Camera* c) {
  const auto& list = c->gameObject().components();
  return static_cast<std::size_t>(std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }) -
                                  list.begin());
}

}  // namespace

Camera::Camera() { Made().push_back(this); }
Camera::~Camera() { std::erase(Made(), this); }

// With several tagged cameras the one drawn first wins: the lowest depth, then the earliest
// object.
Camera* Camera::main() {
  for (Camera* c : allCameras())
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cams;
  // The list also holds disabled and unattached cameras, so attached() is tested before
  // gameObject() is used.
  for (Camera* c : Made())
    if (c->IsAlive() && c->enabled() && c->attached() && c->gameObject().IsAlive() &&
        c->gameObject().activeInHierarchy())
      cams.push_back(c);
  // Creation order of their objects, then their place on the object, as a scene walk finds them.
  if (cams.size() > 1)
    std::sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
      const auto ia = a->gameObject().GetInstanceID(), ib = b->gameObject().GetInstanceID();
      return ia != ib ? ia < ib : IndexOn(a) < IndexOn(b);
    });
  // Must be stable to keep the order above among equal depths: A, B, C with depths 1, 0, 1 become
  // B, A, C.
  std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cams;
}

int Camera::pixelWidth() const { return ScreenPixels().x; }
int Camera::pixelHeight() const { return ScreenPixels().y; }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

float Camera::PixelsPerUnit(glm::ivec2 target) const {
  // The target's height spans twice the orthographic size: 1080 pixels at size 5 give 108 per
  // unit. The lower bound guards against a size of zero or less.
  return static_cast<float>(target.y) / (2.f * std::max(orthographicSize, 1e-6f));
}

glm::mat3 Camera::WorldToPixels(glm::ivec2 target) const {
  // World → camera local (undoing the camera's position and rotation; its scale is ignored,
  // as an orthographic camera's size alone sets the zoom).
  const Transform& t = transform();
  const glm::vec3 p = t.position();
  const glm::mat4 rot = glm::mat4_cast(glm::inverse(t.rotation()));
  const float k = PixelsPerUnit(target);
  glm::mat3 toLocal(1.f);
  toLocal[0] = {rot[0][0], rot[0][1], 0};
  toLocal[1] = {rot[1][0], rot[1][1], 0};
  // The camera's position turned into its own axes, so that the camera itself lands on the local
  // origin.
  const glm::vec3 shifted = glm::vec3(rot * glm::vec4(-p, 1.f));
  toLocal[2] = {shifted.x, shifted.y, 1};
  glm::mat3 toPixels(1.f);
  toPixels[0] = {k, 0, 0};
  // Flips y. For an unturned camera at the origin, size 5 and a 1920x1080 target, world (1, 2)
  // lands on (960 + 108, 540 - 216) = (1068, 324).
  toPixels[1] = {0, -k, 0};
  toPixels[2] = {target.x * 0.5f, target.y * 0.5f, 1};
  return toPixels * toLocal;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::ivec2 size = ScreenPixels();
  const glm::vec3 px = WorldToPixels(size) * glm::vec3(world.x, world.y, 1.f);
  // The pixel matrix ignores world z, so the depth comes from the full 3D rotation.
  const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  return {px.x, static_cast<float>(size.y) - px.y, local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const glm::ivec2 size = ScreenPixels();
  const float k = PixelsPerUnit(size);
  // Undoes WorldToScreenPoint: screen (1068, 756) gives ((1068 - 960) / 108, (756 - 540) / 108) =
  // (1, 2) in the example above.
  const glm::vec3 local{(screen.x - size.x * 0.5f) / k, (screen.y - size.y * 0.5f) / k, screen.z};
  return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
  // (0, 0) is the bottom-left corner and (1, 1) the top-right; z passes through as a distance.
  return ScreenToWorldPoint({v.x * pixelWidth(), v.y * pixelHeight(), v.z});
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec3 s = WorldToScreenPoint(world);
  return {s.x / pixelWidth(), s.y / pixelHeight(), s.z};
}

}  // namespace engine

#pragma once
// Everything that is drawn goes through a Painter: textured quads with a colour and a
// transform, anti-aliased filled and outlined shapes, gradients, clipping rectangles and
// render targets. It batches triangles per texture and hands them to the RenderDevice.
// Coordinates are pixels of the current target, y down, after the painter's transform.
#include <array>
#include <optional>
#include <span>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/render/RenderDevice.h"

namespace engine {

class Painter {
 public:
  explicit Painter(RenderDevice& device);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  RenderDevice& device() { return device_; }
  glm::ivec2 TargetSize() const { return device_.TargetSize(); }

  // An affine transform (pixels to pixels) applied to every coordinate given afterwards.
  void SetTransform(const glm::mat3& transform) { transform_ = transform; }
  const glm::mat3& transform() const { return transform_; }
  void ResetTransform() { transform_ = glm::mat3(1.f); }

  // Clipping: each pushed rectangle (in target pixels, not transformed) is intersected with
  // the one around it.
  void PushClip(const RectI& rect);
  void PopClip();
  std::optional<RectI> clip() const;

  // Draws into a render target (kNoTexture: the screen); the clip stack starts empty there.
  void SetRenderTarget(TextureId target);
  void Clear(Color color);
  // Sends the batched triangles to the device. Reading pixels or presenting needs it first.
  void Flush();

  // The device's texture for a Texture. A changed texture is uploaded again, after the
  // triangles batched so far are drawn with its old pixels.
  TextureId Use(const Texture& texture);

  // Textured quads. `uv` is the part of the texture in 0..1 coordinates; corners are given
  // top-left, top-right, bottom-right, bottom-left.
  void DrawQuad(TextureId texture, const RectF& uv, const std::array<glm::vec2, 4>& corners,
                Color tint = Color::White());
  void DrawTexture(TextureId texture, const RectF& uv, const RectF& dst, Color tint = Color::White());
  // A part of a Texture (`src` in its pixels), optionally mirrored.
  void DrawTexture(const Texture& texture, const RectF& src, const RectF& dst, Color tint = Color::White(),
                   bool flipX = false, bool flipY = false);
  void DrawTextureAt(const Texture& texture, const RectF& dst, Color tint = Color::White());

  // Anti-aliased shapes.
  void FillRect(const RectF& rect, Color color);
  void FillRectGradient(const RectF& rect, Color top, Color bottom);
  void StrokeRect(const RectF& rect, float thickness, Color color);
  void FillRoundedRect(const RectF& rect, float radius, Color color);
  void StrokeRoundedRect(const RectF& rect, float radius, float thickness, Color color);
  void FillCircle(glm::vec2 center, float radius, Color color);
  void StrokeCircle(glm::vec2 center, float radius, float thickness, Color color);
  void FillConvexPolygon(std::span<const glm::vec2> points, Color color);
  void StrokePolyline(std::span<const glm::vec2> points, float thickness, Color color, bool closed);
  void DrawLine(glm::vec2 a, glm::vec2 b, float thickness, Color color);

  // Triangles as they are (positions go through the transform).
  void DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices);

 private:
  glm::vec2 Apply(glm::vec2 p) const;
  void Bind(TextureId texture);
  int AddVertex(glm::vec2 screenPos, Color color, glm::vec2 uv = {0, 0});
  void AddTriangle(int a, int b, int c);
  // Both take points already in target pixels.
  void FillConvexScreen(std::span<const glm::vec2> points, std::span<const Color> colors);
  void StrokeScreen(std::span<const glm::vec2> points, float thickness, Color color, bool closed);
  void RoundedRectPath(const RectF& rect, float radius, std::vector<glm::vec2>& out) const;
  void CirclePath(glm::vec2 center, float radius, std::vector<glm::vec2>& out) const;
  int Segments(float radiusPixels) const;

  RenderDevice& device_;
  glm::mat3 transform_{1.f};
  std::vector<RectI> clips_;
  TextureId batchTexture_ = kNoTexture;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<glm::vec2> path_;
};

}  // namespace engine

#pragma once
// Draws procedural art into an Image: shapes are signed distance functions in pixels
// (negative inside), painted with exact per-pixel coverage, so every edge is anti-aliased
// and the result is the same on every machine. `Blob` paints the house style: a dark outline,
// a flat fill and one lighter band along the top.
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Image.h"

namespace engine::art {

struct Shape {
  RectF bounds;                              // pixels that can be inside (a superset is fine)
  std::function<float(glm::vec2)> distance;  // signed distance in pixels, y down
};

// Primitives (all sizes in pixels).
Shape Circle(glm::vec2 centre, float radius);
Shape Ellipse(glm::vec2 centre, glm::vec2 radii);
Shape RoundBox(glm::vec2 centre, glm::vec2 halfSize, float radius, float angleDegrees = 0);
Shape Capsule(glm::vec2 a, glm::vec2 b, float radius);
Shape Polygon(std::vector<glm::vec2> points);                  // any simple polygon
Shape Stroke(std::vector<glm::vec2> points, float halfWidth);  // a round-capped polyline
// An arc of a circle as a stroke, angles in degrees (0 = +x, 90 = down, since y is down).
Shape Arc(glm::vec2 centre, float radius, float fromDegrees, float toDegrees, float halfWidth);
Shape StarShape(glm::vec2 centre, float outerRadius, float innerRadius, int points, float rotationDegrees = -90);

// Combinations.
Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Grow(Shape s, float pixels);  // positive grows, negative shrinks
Shape Offset(Shape s, glm::vec2 by);
// Copies of `s` every `period` pixels along x (a pattern that tiles), inside `bounds`; the
// copy drawn at [0, period) appears at [phase, phase + period).
Shape RepeatX(Shape s, float period, RectF bounds, float phase = 0);
// The part of `s` whose point `depth` pixels higher lies outside it: a band along the top.
Shape TopBand(const Shape& s, float depth);

struct BlobStyle {
  Color fill;
  Color outline;
  float outlineWidth = 0;     // pixels
  float bandDepth = 0;        // pixels of the lighter top band (0: none)
  float bandLighten = 0.25f;  // opacity of the white band
};

// While one is alive on a thread, the canvases made there keep only their size and paint
// nothing: the drawing code then gives every picture's size, pivot and borders at almost no
// cost, for laying out an atlas whose pixels are painted later (or never, headless).
class LayoutOnly {
 public:
  LayoutOnly();
  ~LayoutOnly();
  LayoutOnly(const LayoutOnly&) = delete;
  LayoutOnly& operator=(const LayoutOnly&) = delete;
  static bool active();

 private:
  bool outer_;
};

class ArtCanvas {
 public:
  ArtCanvas(int width, int height);

  // Empty when the canvas was made for layout only.
  Image& image() { return image_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool painting() const { return !image_.empty(); }

  // Paints a shape, composited over what is there. `opacity` (0..1) scales the coverage.
  void Paint(const Shape& shape, Color color, float opacity = 1.f);
  // A radial glow: full `color` at the centre fading to clear at `radius`.
  void Glow(glm::vec2 centre, float radius, Color color);
  // Composites a finished picture over the canvas, its top-left corner at (left, top),
  // mirrored left to right if asked.
  void Place(const Image& picture, int left, int top, bool mirrored = false);
  // Outline, fill, the optional pattern (given the fill's shape, inside the outline), then
  // the band over both. Returns the fill's shape.
  Shape Blob(const Shape& shape, const BlobStyle& style, const std::function<void(const Shape&)>& pattern = {});

 private:
  int width_, height_;
  Image image_;
};

Color Lighten(Color c, float amount);
Color Darken(Color c, float amount);

}  // namespace engine::art

/*
 * Measures the spline once, at construction, as a table of summed straight distances between
 * samples, and later searches that table to turn a share of the length into a curve parameter.
 * PointAtParameter serves both sides: it supplies the samples and gives the final point.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

// A resolution below 1 is raised to 1, since it is used as a divisor.
CatmullRomPath::CatmullRomPath(std::vector<glm::vec3> points, int resolution)
    : points_(std::move(points)), resolution_(std::max(1, resolution)) {
  const int segments = segmentCount();
  lengths_.push_back(0.f);
  if (segments == 0) return;
  glm::vec3 prev = points_.front();
  // Sample i lies at parameter i / resolution_, so 3 points at resolution 10 give 2 segments and
  // 21 table entries.
  for (int i = 1; i <= segments * resolution_; ++i) {
    const glm::vec3 p = PointAtParameter(static_cast<float>(i) / static_cast<float>(resolution_));
    lengths_.push_back(lengths_.back() + glm::distance(prev, p));
    prev = p;
  }
}

glm::vec3 CatmullRomPath::PointAtParameter(float u) const {
  if (points_.empty()) return glm::vec3(0.f);
  const int segments = segmentCount();
  if (segments == 0) return points_.front();
  u = std::clamp(u, 0.f, static_cast<float>(segments));
  // The last point belongs to the last segment at t = 1: with 3 points, u = 2 gives i = 1 and not
  // a segment beyond the end.
  int i = std::min(static_cast<int>(std::floor(u)), segments - 1);
  const float t = u - static_cast<float>(i);
  const glm::vec3& p1 = points_[static_cast<std::size_t>(i)];
  const glm::vec3& p2 = points_[static_cast<std::size_t>(i + 1)];
  const glm::vec3 p0 = i > 0 ? points_[static_cast<std::size_t>(i - 1)] : 2.f * p1 - p2;
  const glm::vec3 p3 = i + 2 <= segments ? points_[static_cast<std::size_t>(i + 2)] : 2.f * p2 - p1;
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                 (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3);
}

glm::vec3 CatmullRomPath::PointAtFraction(float fraction) const {
  if (points_.empty()) return glm::vec3(0.f);
  const float total = length();
  if (fraction <= 0.f || total <= 0.f) return points_.front();
  if (fraction >= 1.f) return points_.back();
  const float d = fraction * total;
  // d is at least 0 and below the total, so the search stops after entry 0 and before the end.
  const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
  const std::size_t k = static_cast<std::size_t>(it - lengths_.begin());  // sample after d
  const float a = lengths_[k - 1], b = lengths_[k];
  const float within = b > a ? (d - a) / (b - a) : 0.f;
  // With resolution 10, lengths 2 and 3 at samples 4 and 5 and d = 2.5, k is 5, within is 0.5 and
  // u is 0.45.
  const float u = (static_cast<float>(k - 1) + within) / static_cast<float>(resolution_);
  return PointAtParameter(u);
}

}  // namespace engine

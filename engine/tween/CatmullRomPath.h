#pragma once
// A Catmull-Rom spline through a list of points (uniform parameterisation, the end tangents
// mirrored), travelled at constant speed: a table of `resolution` samples per segment maps a
// fraction of the whole length to the point there.
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class CatmullRomPath {
 public:
  CatmullRomPath() = default;
  CatmullRomPath(std::vector<glm::vec3> points, int resolution);

  // u runs from 0 (the first point) to segmentCount() (the last); whole numbers hit the points.
  glm::vec3 PointAtParameter(float u) const;
  // The point at a fraction of the path's length (0: the first point, 1: the last).
  glm::vec3 PointAtFraction(float fraction) const;

  int segmentCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }
  float length() const { return lengths_.empty() ? 0.f : lengths_.back(); }
  const std::vector<glm::vec3>& points() const { return points_; }

 private:
  std::vector<glm::vec3> points_;
  int resolution_ = 10;
  std::vector<float> lengths_;  // cumulative length at every sample, lengths_[0] = 0
};

}  // namespace engine

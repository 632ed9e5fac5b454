// A sensor pair stays in Box2D's contact list while the fattened boxes of its fixtures overlap,
// and each step its shapes are tested with the distance algorithm (GJK) from scratch: a tenth of
// a level's simulation. Most of those answers are plain: the shapes are a millimetre or more
// apart, or one's centre lies a millimetre or more inside the other, far beyond any rounding of
// that algorithm at the sizes of a level (metres, a few hundred at most), so its answer is known.
// Those pairs answer at once; every other pair is tested exactly as before, so every answer, and
// every simulation, is the same.
#include "SensorOverlap.h"

#include <cmath>

#include "box2d/b2_circle_shape.h"
#include "box2d/b2_polygon_shape.h"
#include "box2d/b2_shape.h"

namespace {

constexpr float kPlain = 1e-3f;

enum class Answer { Apart, Overlap, Unsure };

Answer CirclesOverlap(const b2CircleShape& a, const b2Transform& xfA, const b2CircleShape& b, const b2Transform& xfB) {
  const float between = b2Distance(b2Mul(xfA, a.m_p), b2Mul(xfB, b.m_p));
  const float reach = a.m_radius + b.m_radius;
  if (between > reach + kPlain) return Answer::Apart;
  if (between < reach - kPlain) return Answer::Overlap;
  return Answer::Unsure;
}

// The circle's centre against the polygon's faces: inside them all by the margin is an overlap;
// beyond one of them by more than both radii is apart (a face's plane is never nearer than the
// polygon itself).
Answer PolygonCircleOverlap(const b2PolygonShape& polygon, const b2Transform& xfPolygon, const b2CircleShape& circle,
                            const b2Transform& xfCircle) {
  const b2Vec2 centre = b2MulT(xfPolygon, b2Mul(xfCircle, circle.m_p));
  float separation = -b2_maxFloat;
  for (int32 i = 0; i < polygon.m_count; ++i) {
    separation = b2Max(separation, b2Dot(polygon.m_normals[i], centre - polygon.m_vertices[i]));
  }
  if (separation > polygon.m_radius + circle.m_radius + kPlain) return Answer::Apart;
  if (separation < -kPlain) return Answer::Overlap;
  return Answer::Unsure;
}

// Any other pair: the boxes that hold the two shapes now, radii included, a millimetre apart.
Answer BoxesOverlap(const b2Shape& a, int32 indexA, const b2Transform& xfA, const b2Shape& b, int32 indexB,
                    const b2Transform& xfB) {
  b2AABB boxA;
  b2AABB boxB;
  a.ComputeAABB(&boxA, xfA, indexA);
  b.ComputeAABB(&boxB, xfB, indexB);
  const bool apart = boxB.lowerBound.x - boxA.upperBound.x > kPlain || boxA.lowerBound.x - boxB.upperBound.x > kPlain ||
                     boxB.lowerBound.y - boxA.upperBound.y > kPlain || boxA.lowerBound.y - boxB.upperBound.y > kPlain;
  return apart ? Answer::Apart : Answer::Unsure;
}

Answer PlainAnswer(const b2Shape& a, int32 indexA, const b2Transform& xfA, const b2Shape& b, int32 indexB,
                   const b2Transform& xfB) {
  const b2Shape::Type typeA = a.GetType();
  const b2Shape::Type typeB = b.GetType();
  if (typeA == b2Shape::e_circle && typeB == b2Shape::e_circle) {
    return CirclesOverlap(static_cast<const b2CircleShape&>(a), xfA, static_cast<const b2CircleShape&>(b), xfB);
  }
  if (typeA == b2Shape::e_polygon && typeB == b2Shape::e_circle) {
    return PolygonCircleOverlap(static_cast<const b2PolygonShape&>(a), xfA, static_cast<const b2CircleShape&>(b), xfB);
  }
  if (typeA == b2Shape::e_circle && typeB == b2Shape::e_polygon) {
    return PolygonCircleOverlap(static_cast<const b2PolygonShape&>(b), xfB, static_cast<const b2CircleShape&>(a), xfA);
  }
  return BoxesOverlap(a, indexA, xfA, b, indexB, xfB);
}

}  // namespace

bool SensorShapesOverlap(const b2Shape* shapeA, int32 indexA, const b2Shape* shapeB, int32 indexB,
                         const b2Transform& xfA, const b2Transform& xfB) {
  switch (PlainAnswer(*shapeA, indexA, xfA, *shapeB, indexB, xfB)) {
    case Answer::Apart: return false;
    case Answer::Overlap: return true;
    case Answer::Unsure: break;
  }
  return b2TestOverlap(shapeA, indexA, shapeB, indexB, xfA, xfB);
}

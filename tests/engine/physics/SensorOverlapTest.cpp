// The sensor pairs' shape test compiled in beside Box2D answers exactly as Box2D's own
// b2TestOverlap, on random pairs and on pairs set at the very edge of touching.
#ifdef PB_BOX2D_COMPILED_IN

#include "third_party/box2d/SensorOverlap.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "box2d/b2_circle_shape.h"
#include "box2d/b2_edge_shape.h"
#include "box2d/b2_polygon_shape.h"

namespace {

struct Shapes {
  b2CircleShape small;
  b2CircleShape offCentre;
  b2PolygonShape box;
  b2PolygonShape turnedBox;
  b2PolygonShape triangle;
  b2EdgeShape edge;
  Shapes() {
    small.m_radius = 0.3f;
    offCentre.m_radius = 1.1f;
    offCentre.m_p.Set(0.4f, -0.2f);
    box.SetAsBox(1.5f, 0.5f);
    turnedBox.SetAsBox(0.7f, 2.0f, b2Vec2(0.3f, 0.1f), 0.6f);
    const b2Vec2 corners[3] = {{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.2f, 1.4f}};
    triangle.Set(corners, 3);
    edge.SetTwoSided(b2Vec2(-2.0f, 0.0f), b2Vec2(2.0f, 0.5f));
  }
  std::vector<const b2Shape*> All() const { return {&small, &offCentre, &box, &turnedBox, &triangle, &edge}; }
};

void ExpectSameAnswer(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB) {
  ASSERT_EQ(SensorShapesOverlap(&a, 0, &b, 0, xfA, xfB), b2TestOverlap(&a, 0, &b, 0, xfA, xfB))
      << "types " << a.GetType() << " and " << b.GetType() << ", B at (" << xfB.p.x << ", " << xfB.p.y << ") turned "
      << xfB.q.GetAngle();
}

TEST(SensorOverlapTest, AnswersAsBox2DOnRandomPairs) {
  const Shapes shapes;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-4.0f, 4.0f);
  std::uniform_real_distribution<float> turn(-3.2f, 3.2f);
  for (const b2Shape* a : shapes.All()) {
    for (const b2Shape* b : shapes.All()) {
      for (int i = 0; i < 4000; ++i) {
        const b2Transform xfA(b2Vec2(place(random) + 100.0f, place(random)), b2Rot(turn(random)));
        const b2Transform xfB(b2Vec2(place(random) + 100.0f, place(random)), b2Rot(turn(random)));
        ExpectSameAnswer(*a, xfA, *b, xfB);
      }
    }
  }
}

// Pairs moved in tiny steps through the moment they start to touch, along several directions:
// where the quick answers' margin matters.
TEST(SensorOverlapTest, AnswersAsBox2DAtTheEdgeOfTouching) {
  const Shapes shapes;
  const b2Transform xfA(b2Vec2(20.0f, -3.0f), b2Rot(0.25f));
  for (const b2Shape* a : shapes.All()) {
    for (const b2Shape* b : shapes.All()) {
      for (float angle = 0.0f; angle < 6.28f; angle += 0.37f) {
        const b2Vec2 direction(std::cos(angle), std::sin(angle));
        // From far out inwards in centimetre steps; where the answer turns, across it in
        // steps of ten micrometres.
        bool wasTouching = false;
        for (float distance = 6.0f; distance > 0.0f; distance -= 0.01f) {
          const b2Transform xfB(xfA.p + distance * direction, b2Rot(angle));
          const bool touching = b2TestOverlap(a, 0, b, 0, xfA, xfB);
          ExpectSameAnswer(*a, xfA, *b, xfB);
          if (touching != wasTouching) {
            for (float fine = -0.003f; fine <= 0.013f; fine += 0.00001f) {
              ExpectSameAnswer(*a, xfA, *b, b2Transform(xfA.p + (distance + fine) * direction, b2Rot(angle)));
            }
          }
          wasTouching = touching;
        }
      }
    }
  }
}

}  // namespace

#endif

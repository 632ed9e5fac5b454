// The shape test of a sensor pair in Box2D's contact update (b2_contact.cpp, whose call the
// build sends here).
#pragma once

#include "box2d/b2_collision.h"

bool SensorShapesOverlap(const b2Shape* shapeA, int32 indexA, const b2Shape* shapeB, int32 indexB,
                           const b2Transform& xfA, const b2Transform& xfB);

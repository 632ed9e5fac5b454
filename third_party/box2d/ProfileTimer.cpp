// Box2D's profiling clock, stopped. b2World::Step and every b2TimeOfImpact read the wall clock
// only to fill b2Profile and the time-of-impact statistics, which nothing here reads: several
// clock reads per step, a tenth of a level's simulation. The simulation never depends on them.
#include "box2d/b2_timer.h"

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }

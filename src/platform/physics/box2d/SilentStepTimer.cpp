// Box2D times every step and every island for its profile (b2World::GetProfile), reading the
// wall clock a few times per island; nothing in the game reads that profile, and the clock reads
// were several percent of a headless run. The shared Box2D calls its timer through the PLT, so
// these definitions in the executable stand in for the library's. Built only against a shared
// Box2D (a static one would define the same symbols twice).
#include <box2d/b2_timer.h>

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.f; }

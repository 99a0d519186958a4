#pragma once
// Every allocation of this test program is counted (AllocationCounter.cpp replaces the global
// allocation functions), so a test can show that a stretch of ticks allocates nothing.

namespace ff::test {

long AllocationCount();

}  // namespace ff::test

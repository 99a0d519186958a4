#pragma once
// Allocations of the whole program, counted by the replaced global allocation functions of
// CountedAllocations.inc, so a test or a benchmark can show that a stretch of work allocates
// nothing.

namespace ff::test {

long AllocationCount();

}  // namespace ff::test

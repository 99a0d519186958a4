// This program's one set of counting allocation functions.
#include "support/CountedAllocations.inc"

#pragma once
// How the C library's allocator treats freed memory, set once for the whole program.
// Printing a long job allocates and frees the same large buffers page after page (the PDF
// writer sets up and frees its compressor and page buffers for each page); handing that
// memory back to the system between pages makes every page fault it in again.

namespace plat {

// Keeps freed memory for reuse: large blocks come from the heap instead of mappings of their
// own, and the heap's free top goes back to the system only above a generous threshold.
// Only the first call in a process changes anything; the designer, the print control and
// the benchmarks all call it.
void TuneAllocator();

// Sets the tuning on or off now (benchmarks show what it is worth); TuneAllocator calls
// after this one change nothing.
void SetAllocatorTuning(bool tuned);

} // namespace plat

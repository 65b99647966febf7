#pragma once
// The printer escapes that still answer on this platform: the physical page size and the
// printing offset, read from a printer context's device capabilities.

namespace plat {

class GdiContext;

enum : int { QUERYESCSUPPORT = 8, GETPHYSPAGESIZE = 12, GETPRINTINGOFFSET = 13 };

// GETPHYSPAGESIZE and GETPRINTINGOFFSET write a Point (device pixels) to output;
// QUERYESCSUPPORT reads the escape asked about from input (an int). Returns a positive
// value when answered, 0 for other escapes or a context that is not a printer's.
int PrinterEscape(const GdiContext* printer, int escape, int inputSize, const char* input, void* output);

} // namespace plat

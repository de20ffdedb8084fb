#pragma once
// The process keeps the memory it frees for its next use instead of handing
// it back to the system: a draw allocates and frees the same buffers (tiles,
// bitmaps, prepared paths) again and again, and each page taken anew from
// the system costs a fault on its first touch. Call once, early in main,
// before any thread starts.
namespace core {

void KeepFreedMemory();

// Hands what the process freed back to the system, in every thread's heap:
// kept memory serves the next draws, but a long session's many heaps each
// keep what they once held, so it grows without a bound. Call when nothing
// has drawn for a while. Any thread.
void ReturnFreedMemory();

} // namespace core

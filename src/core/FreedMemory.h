#pragma once
// The process keeps the memory it frees for its next use instead of handing
// it back to the system: a draw allocates and frees the same buffers (tiles,
// bitmaps, prepared paths) again and again, and each page taken anew from
// the system costs a fault on its first touch. Call once, early in main,
// before any thread starts.
namespace core {

void KeepFreedMemory();

} // namespace core

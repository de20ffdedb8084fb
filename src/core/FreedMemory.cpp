#include "core/FreedMemory.h"

#include <malloc.h>

namespace core {

void KeepFreedMemory() {
#if defined(__GLIBC__)
    // One heap for every thread: a drawing task runs on whichever pool thread
    // is free, and with a heap per thread it would mostly find a cold one.
    mallopt(M_ARENA_MAX, 1);
    // Blocks up to 32 MiB (a full-screen bitmap, a tile) come from the heap,
    // not from a mapping of their own, and the heap's free top is kept.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

} // namespace core

#include "core/FreedMemory.h"

#include <malloc.h>

namespace core {

void KeepFreedMemory() {
#if defined(__GLIBC__)
    // Each thread keeps its own heap: one heap for all made the GUI thread
    // queue behind the drawing threads' allocations at every edit. Blocks up
    // to 32 MiB (a full-screen bitmap, a tile) come from the heap, not from a
    // mapping of their own, and a heap's free top is kept, so repeated draws
    // reuse warm pages instead of faulting fresh ones in.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    // No fast bins: the first large free after thousands of small ones (a
    // page's nodes, then its tile pictures) would merge them all at once, a
    // pause of several milliseconds; the per-thread cache still serves the
    // small blocks.
    mallopt(M_MXFAST, 0);
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace core

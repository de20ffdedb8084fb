#pragma once
// Path data the document benchmarks build their designs from: curves, a shape
// with a hole, and arcs.
namespace bench {

constexpr const char* kShapes[] = {
    "M0 0 C 2 -3 6 -3 8 0 S 14 3 16 0 L 16 8 Q 8 12 0 8 Z",
    "M 0 0 H 12 V 6 H 0 Z M 3 2 L 9 2 L 6 5 Z",
    "M 5 0 A 5 5 0 1 1 5 10 A 5 5 0 1 1 5 0 Z",
};

} // namespace bench

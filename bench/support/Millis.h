#pragma once
// Wall-clock milliseconds one call of work takes: benchmarks that time ours and
// a peer in the same iteration and report the ratio.
#include <chrono>

namespace benchsupport {

template <typename Work>
double Millis(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace benchsupport

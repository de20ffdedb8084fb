#include "shell/helpers/CutAndMonitorPause.h"

#include <atomic>

namespace shell::CutAndMonitorPause {

namespace {
std::atomic<std::int32_t> g_count{0};
} // namespace

std::int32_t Increment(std::int32_t n) { return g_count.fetch_add(n) + n; }

std::int32_t Value() { return g_count.load(); }

} // namespace shell::CutAndMonitorPause

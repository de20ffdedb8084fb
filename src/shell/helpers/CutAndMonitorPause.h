#pragma once
// The send dialog's monitoring pause: while above 0 the dialog pulls nothing
// from the cutter. Process-wide, so a question elsewhere (say, the window's
// close question) can hold it without depending on the editor.
#include <cstdint>

namespace shell::CutAndMonitorPause {

// Adds n in one atomic step; gives the new value.
std::int32_t Increment(std::int32_t n);
std::int32_t Value();

} // namespace shell::CutAndMonitorPause

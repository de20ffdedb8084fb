#pragma once
// Desktop handlers run inside Qt's event filters and signal handlers, which
// nothing may leave by an exception: a failure of what they call is logged
// and reported to the crash reporter with its source.
#include <exception>
#include <functional>

namespace shell {

// False when the handler threw.
bool GuardedCall(const char* source, const std::function<void()>& handler);

// What the guard reports, for a failure caught elsewhere (std::current_exception()).
void ReportHandlerFailure(const char* source, std::exception_ptr failure);

} // namespace shell

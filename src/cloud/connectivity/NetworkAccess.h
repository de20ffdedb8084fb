#pragma once
// The device's network access, as the platform reports it. Only Internet counts as online.

namespace cloud {

enum class NetworkAccess { Unknown, None, Local, ConstrainedInternet, Internet };

} // namespace cloud

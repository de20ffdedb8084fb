#pragma once

namespace shell {

// The theme the platform asks for; unspecified counts as light.
enum class AppTheme { Unspecified, Light, Dark };

} // namespace shell

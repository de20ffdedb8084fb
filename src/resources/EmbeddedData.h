#pragma once
// The embedded data lives in the resource system under these folders.

namespace resources {

inline constexpr const char* RemoteConfigFolder = ":/remoteconfig";
inline constexpr const char* ThemeColorsPath = ":/theme/ThemeColors.json";

// True when the embedded data is linked into this program.
bool HasEmbeddedData();

} // namespace resources

#pragma once
// Configuration values shipped inside the application: one embedded resource
// per key, named "Stitchwork.Resources.RemoteConfigFallback.<key>.<TYPE>".
#include <QHash>
#include <QString>

namespace shell {

namespace RemoteConfigFallback {

inline constexpr const char* ResourceFolder = ":/remoteconfig";
inline constexpr const char* ResourcePrefix = "Stitchwork.Resources.RemoteConfigFallback.";

// The resource text for the key; "" when there is none.
QString Lookup(const QString& key);
// The whole resource as UTF-8 text; "" when it cannot be read.
QString GetResource(const QString& resourcePath);
// Builds a lookup from every matching resource under a folder (the embedded
// one in the application; any folder in tests).
QHash<QString, QString> BuildLookup(const QString& folder);

} // namespace RemoteConfigFallback

} // namespace shell

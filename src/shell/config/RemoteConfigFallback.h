#pragma once
// Configuration values shipped inside the application: one embedded resource
// per key, named "Stitchwork.Resources.RemoteConfigFallback.<key>.<TYPE>".
#include <QHash>
#include <QString>

namespace shell {

class RemoteConfigFallback {
public:
    static constexpr const char* ResourceFolder = ":/remoteconfig";
    static constexpr const char* ResourcePrefix = "Stitchwork.Resources.RemoteConfigFallback.";

    // The resource text for the key; "" when there is none.
    static QString Lookup(const QString& key);
    // The whole resource as UTF-8 text; "" when it cannot be read.
    static QString GetResource(const QString& resourcePath);
    // Builds a lookup from every matching resource under a folder (the embedded
    // one in the application; any folder in tests).
    static QHash<QString, QString> BuildLookup(const QString& folder);
};

} // namespace shell

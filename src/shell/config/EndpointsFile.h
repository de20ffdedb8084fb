#pragma once
// The endpoints file named in STITCHWORK_CLOUD_ENDPOINTS (written by the local
// test server): one JSON object of role to address. The cloud services and the
// web hosts the application opens pages on each read their own roles from it.
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace shell::EndpointsFile {

inline constexpr const char* EnvironmentVariable = "STITCHWORK_CLOUD_ENDPOINTS";

struct Roles {
    std::vector<std::pair<QString, QString>> texts; // role, address
    QStringList notTexts;                           // roles whose value is neither a text nor null
};

// The file's roles, parsed again only when its size or time changes; none
// (with the reason) when it cannot be read or is not a JSON object.
std::optional<Roles> Read(const QString& path, QString* error = nullptr);

} // namespace shell::EndpointsFile

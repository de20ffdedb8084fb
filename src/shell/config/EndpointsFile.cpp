#include "shell/config/EndpointsFile.h"

#include "shell/json/JsonRules.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace shell {

namespace {

// The parsed file, kept while its size and time stay the same: the addresses
// are resolved at every request.
struct EndpointsFileCache {
    QMutex mutex;
    QString path;
    QDateTime modified;
    qint64 size = -1;
    std::optional<EndpointsFile::Roles> roles;
    QString error;
};

std::optional<EndpointsFile::Roles> loadEndpoints(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    const auto json = JsonRules::Parse(file.readAll(), &error);
    if (!json || !json->is_object()) {
        if (json)
            error = QStringLiteral("%1 is not a JSON object").arg(path);
        return std::nullopt;
    }
    EndpointsFile::Roles roles;
    for (const auto& [key, value] : json->items()) {
        const QString role = QString::fromStdString(key);
        if (value.is_string())
            roles.texts.emplace_back(role, QString::fromStdString(value.get<std::string>()));
        else if (!value.is_null())
            roles.notTexts.append(role);
    }
    return roles;
}

} // namespace

std::optional<EndpointsFile::Roles> EndpointsFile::Read(const QString& path, QString* error) {
    static EndpointsFileCache cache;
    const QFileInfo info(path);
    QMutexLocker lock(&cache.mutex);
    if (cache.path != path || cache.modified != info.lastModified() || cache.size != info.size()) {
        cache.path = path;
        cache.modified = info.lastModified();
        cache.size = info.size();
        cache.error.clear();
        cache.roles = loadEndpoints(path, cache.error);
    }
    if (!cache.roles && error)
        *error = cache.error;
    return cache.roles;
}

} // namespace shell

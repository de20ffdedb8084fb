#include "Fixtures.h"

#include <QFile>
#include <QMutex>

#include <map>
#include <string>

namespace cloudtest {

const nlohmann::json& Fixture(const char* fileName) {
    static QMutex mutex;
    static std::map<std::string, nlohmann::json> loaded;
    QMutexLocker lock(&mutex);
    auto it = loaded.find(fileName);
    if (it == loaded.end()) {
        QFile file(QStringLiteral(":/cloud-testserver/fixtures/") + QLatin1String(fileName));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cloud-testserver: fixture %s is not built in", fileName);
        it = loaded.emplace(fileName, nlohmann::json::parse(file.readAll().toStdString())).first;
    }
    return it->second;
}

} // namespace cloudtest

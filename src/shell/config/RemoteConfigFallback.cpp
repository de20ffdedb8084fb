#include "shell/config/RemoteConfigFallback.h"

#include <QDir>
#include <QFile>

namespace shell {

QString RemoteConfigFallback::GetResource(const QString& resourcePath) {
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QHash<QString, QString> RemoteConfigFallback::BuildLookup(const QString& folder) {
    QHash<QString, QString> lookup;
    const QString prefix = QString::fromLatin1(ResourcePrefix);
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        if (!name.startsWith(prefix))
            continue;
        // "<key>.<TYPE>": keys never contain a dot; anything else is skipped.
        const QStringList parts = name.mid(prefix.size()).split(QLatin1Char('.'));
        if (parts.size() != 2)
            continue;
        lookup.insert(parts[0], GetResource(dir.filePath(name)));
    }
    return lookup;
}

QString RemoteConfigFallback::Lookup(const QString& key) {
    // Built once; const afterwards, so concurrent readers need no lock.
    static const QHash<QString, QString> lookup = BuildLookup(QString::fromLatin1(ResourceFolder));
    return lookup.value(key);
}

} // namespace shell

#include "PackageShelf.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace cloudtest {

void PackageShelf::SetFolder(QString folder) {
    QMutexLocker lock(&m_mutex);
    m_folder = std::move(folder);
}

void PackageShelf::SetScheme(QString scheme) {
    QMutexLocker lock(&m_mutex);
    m_scheme = std::move(scheme);
}

QString PackageShelf::Scheme() const {
    QMutexLocker lock(&m_mutex);
    return m_scheme;
}

void PackageShelf::Publish(const QString& kind, Package package) {
    QMutexLocker lock(&m_mutex);
    m_published[kind] = std::move(package);
}

void PackageShelf::Withdraw(const QString& kind) {
    QMutexLocker lock(&m_mutex);
    m_published.erase(kind);
}

std::optional<PackageShelf::Package> PackageShelf::Latest(const QString& kind) const {
    QMutexLocker lock(&m_mutex);
    if (const auto it = m_published.find(kind); it != m_published.end())
        return it->second;
    return fromFolder(kind);
}

std::optional<PackageShelf::Package> PackageShelf::fromFolder(const QString& kind) const {
    if (m_folder.isEmpty())
        return std::nullopt;
    const QDir folder(m_folder);
    QFile version(folder.filePath(kind + QLatin1String(".version")));
    QFile zip(folder.filePath(kind + QLatin1String(".zip")));
    if (!version.open(QIODevice::ReadOnly) || !zip.open(QIODevice::ReadOnly))
        return std::nullopt;
    return Package{QString::fromUtf8(version.readAll()).trimmed(), zip.readAll()};
}

QString PackageShelf::FileName(const QString& kind, const QString& version) {
    return kind + QLatin1Char('-') + QString::fromLatin1(QUrl::toPercentEncoding(version)) + QLatin1String(".zip");
}

} // namespace cloudtest

#pragma once
// The download service's packages: at most one per kind ("cfonts",
// "csamples"), each a version and the bytes of its zip archive. They come
// from a folder (<kind>.zip with its version in <kind>.version) or are
// published by tests; a published one wins. Locked: tests publish from their
// own thread while the listeners serve.
#include <QByteArray>
#include <QMutex>
#include <QString>

#include <map>
#include <optional>

namespace cloudtest {

class PackageShelf {
public:
    struct Package {
        QString version;
        QByteArray zip;
    };

    void SetFolder(QString folder);
    void SetScheme(QString scheme);
    QString Scheme() const;

    void Publish(const QString& kind, Package package);
    void Withdraw(const QString& kind);
    std::optional<Package> Latest(const QString& kind) const;

    // "<kind>-<version>.zip": the address part of a package.
    static QString FileName(const QString& kind, const QString& version);

private:
    std::optional<Package> fromFolder(const QString& kind) const;

    mutable QMutex m_mutex;
    QString m_folder;
    QString m_scheme = QStringLiteral("http");
    std::map<QString, Package> m_published;
};

} // namespace cloudtest

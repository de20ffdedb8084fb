#include "cloud/store/StoreFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace cloud::StoreFiles {
namespace {

std::filesystem::path Native(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

[[noreturn]] void Fail(const QString& what, const QString& path, const QString& why) {
    throw StoreFileError(QStringLiteral("%1 %2: %3").arg(what, QDir::toNativeSeparators(path), why).toStdString());
}

} // namespace

void WriteAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Never fall back to writing the target in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        Fail(QStringLiteral("Cannot write"), path, file.errorString());
    if (file.write(bytes) != bytes.size())
        Fail(QStringLiteral("Cannot write"), path, file.errorString());
    // commit() flushes the data to disk before the rename.
    if (!file.commit())
        Fail(QStringLiteral("Cannot write"), path, file.errorString());
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("Cannot read"), path, file.errorString());
    return file.readAll();
}

void MoveReplacing(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(Native(from), Native(to), error);
    if (error)
        Fail(QStringLiteral("Cannot move to"), to, QString::fromStdString(error.message()));
}

void RemoveIfExists(const QString& path) {
    std::error_code error;
    std::filesystem::remove(Native(path), error);
    if (error)
        Fail(QStringLiteral("Cannot delete"), path, QString::fromStdString(error.message()));
}

bool Exists(const QString& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(Native(path), error);
}

void EnsureFolder(const QString& path) {
    std::error_code error;
    std::filesystem::create_directories(Native(path), error);
    if (error)
        Fail(QStringLiteral("Cannot create"), path, QString::fromStdString(error.message()));
}

bool IsLeftoverTemporary(const QString& fileName) {
    // QSaveFile's temporaries are the target's name with six letters or digits appended.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(?:[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\.(?:kyx|json)|AppClipData\.txt|\.last-account)\.[A-Za-z0-9]{6}$)"));
    return pattern.match(fileName).hasMatch();
}

} // namespace cloud::StoreFiles

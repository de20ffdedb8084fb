#include "editor/packages/PackageExtractor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include <fcntl.h>
#include <stdio.h>

namespace editor {

namespace {

// Copies what folder holds besides the package's names into staging; an error
// text when that fails or a package file would replace a folder.
QString CarryOver(const QString& folder, const QString& staging, const std::set<QString>& names) {
    namespace fs = std::filesystem;
    std::error_code mode;
    fs::permissions(QFile::encodeName(staging).toStdString(),
                    fs::status(QFile::encodeName(folder).toStdString(), mode).permissions(), mode);
    if (mode)
        return QStringLiteral("cannot give the new %1 its permissions").arg(folder);
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const bool replaced = names.count(entry.fileName()) > 0;
        if (replaced && entry.isDir() && !entry.isSymLink())
            return QStringLiteral("a package file would replace the folder %1").arg(entry.filePath());
        if (replaced)
            continue;
        const fs::path from(QFile::encodeName(entry.filePath()).toStdString());
        const fs::path to(QFile::encodeName(QDir(staging).filePath(entry.fileName())).toStdString());
        std::error_code error;
        if (entry.isSymLink()) {
            fs::copy_symlink(from, to, error);
        } else if (entry.isDir()) {
            fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
        } else {
            fs::create_hard_link(from, to, error);
            if (error) {
                error.clear();
                fs::copy_file(from, to, error);
            }
        }
        if (error)
            return QStringLiteral("cannot keep %1: %2").arg(entry.filePath(), QString::fromStdString(error.message()));
    }
    return {};
}

} // namespace

std::optional<QString> PackageExtractor::TargetName(const QString& rawEntryName) {
    const QString name = shell::ZipReader::LastNamePart(rawEntryName);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return std::nullopt;
    const bool control = std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    if (control)
        return std::nullopt;
    return name;
}

ExtractResult PackageExtractor::Extract(const QString& packageFile, const QString& folder,
                                        const ListFileRule& isListFile, const shell::ZipLimits& limits) {
    ExtractResult result;
    const QFileInfo target(folder);
    if (!QDir().mkpath(target.absoluteFilePath())) {
        result.error = QStringLiteral("cannot create %1").arg(folder);
        return result;
    }
    // Beside the target, so the final moves are renames on one file system.
    QTemporaryDir staging(target.absolutePath() + QLatin1String("/.") + target.fileName() + QLatin1String("-staging-XXXXXX"));
    if (!staging.isValid()) {
        result.error = QStringLiteral("cannot create a staging folder beside %1").arg(folder);
        return result;
    }
    std::set<QString> names;
    try {
        const shell::ZipReader archive = shell::ZipReader::FromFile(packageFile, limits);
        for (const shell::ZipReader::Entry& entry : archive.Entries()) {
            const std::optional<QString> name = TargetName(entry.rawName);
            if (!name)
                throw shell::ZipException("refused entry name \"" + entry.rawName.toStdString() + "\"");
            QFile out(staging.filePath(*name));
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw shell::ZipException("cannot write " + name->toStdString());
            archive.CopyTo(entry, out);
            if (!out.flush())
                throw shell::ZipException("cannot write " + name->toStdString());
            names.insert(*name);
            if (isListFile(*name))
                result.listFileFound = true;
        }
    } catch (const std::exception& failure) {
        result.error = QString::fromStdString(failure.what());
        return result;
    }
    if (!result.listFileFound) {
        result.error = QStringLiteral("the package holds no list file");
        return result;
    }
    // The folder's other entries and its permissions come along (hard links
    // where the file system allows), so the staging folder is the whole new
    // content.
    const QString carried = CarryOver(folder, staging.path(), names);
    if (!carried.isEmpty()) {
        result.error = carried;
        return result;
    }
    // One atomic exchange: a reader sees the old folder or the new one, and a
    // failure before it leaves the old one untouched. The old content ends in
    // the staging folder, which goes with it.
    if (::renameat2(AT_FDCWD, QFile::encodeName(staging.path()).constData(), AT_FDCWD,
                    QFile::encodeName(target.absoluteFilePath()).constData(), RENAME_EXCHANGE) != 0) {
        result.error = QStringLiteral("cannot swap the new content into %1: %2")
                           .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        return result;
    }
    result.installed = true;
    return result;
}

} // namespace editor

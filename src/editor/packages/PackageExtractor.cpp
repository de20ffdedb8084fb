#include "editor/packages/PackageExtractor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

namespace editor {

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
    // The list file goes last: a reader that finds the new list finds its files.
    std::vector<QString> order(names.begin(), names.end());
    std::stable_partition(order.begin(), order.end(), [&isListFile](const QString& name) { return !isListFile(name); });
    for (const QString& name : order) {
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(staging.filePath(name)).toStdString(),
                                QFile::encodeName(QDir(folder).filePath(name)).toStdString(), error);
        if (error) {
            result.error = QStringLiteral("cannot move %1 into place: %2").arg(name, QString::fromStdString(error.message()));
            return result;
        }
    }
    result.installed = true;
    return result;
}

} // namespace editor

#include "cloud/files/VaultDownloadFolder.h"

#include "cloud/store/StoreFiles.h"
#include "shell/text/StringHelpers.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace cloud::VaultDownloadFolder {
namespace {

constexpr qsizetype MaxNameBytes = 255;

// The longest prefix of name whose UTF-8 form fits, never splitting a surrogate pair.
QString CutToBytes(const QString& name) {
    QString kept;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const qsizetype length = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const QString piece = name.mid(i, length);
        const qsizetype pieceBytes = piece.toUtf8().size();
        if (bytes + pieceBytes > MaxNameBytes)
            break;
        kept += piece;
        bytes += pieceBytes;
        i += length - 1;
    }
    return kept;
}

} // namespace

QString Path() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QLatin1String(FolderName));
}

QString SafeFileName(const QString& fileName, const QString& untitled) {
    QString name = shell::StringHelpers::RemoveInvalidFileNameChars(fileName);
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    // A leading dot would hide the file, and "." or ".." are no file at all.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    name = CutToBytes(name);
    return name.isEmpty() ? untitled : name;
}

void Clean(const QString& folder) {
    const QDir dir(folder);
    if (!dir.exists())
        return;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(dir.filePath(name));
        if (file.exists() && !file.remove())
            throw StoreFileError("cannot delete the earlier download " + name.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
}

} // namespace cloud::VaultDownloadFolder

#include "shell/platform/FreeFileName.h"

namespace shell {

QString FreeFileName(const QDir& folder, const QString& stem, const QString& extension,
                     const std::function<bool(const QString&)>& taken) {
    // One arg() for all three, so a "%2" in the stem stays as written.
    QString path = folder.filePath(stem + extension);
    for (int n = 2; taken(path); ++n)
        path = folder.filePath(QStringLiteral("%1 (%2)%3").arg(stem, QString::number(n), extension));
    return path;
}

} // namespace shell

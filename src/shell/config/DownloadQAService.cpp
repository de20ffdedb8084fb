#include "shell/config/DownloadQAService.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace shell {

QString DownloadQAService::Path() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return QDir(folder).filePath(QString::fromLatin1(Filename));
}

bool DownloadQAService::IsDeveloperBuild() {
#ifdef STITCHWORK_DEVELOPER_BUILD
    return true;
#else
    return false;
#endif
}

bool DownloadQAService::Evaluate(const QString& markerPath, bool developerBuild) {
    return developerBuild && QFileInfo(markerPath).isFile();
}

bool DownloadQAService::DownloadQA() {
    static const bool downloadQA = Evaluate(Path(), IsDeveloperBuild());
    return downloadQA;
}

} // namespace shell

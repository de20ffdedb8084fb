#include "resources/EmbeddedData.h"

#include <QFileInfo>

namespace resources {

bool HasEmbeddedData() {
    return QFileInfo(QString::fromLatin1(RemoteConfigFolder)).isDir() &&
           QFileInfo::exists(QString::fromLatin1(ThemeColorsPath));
}

} // namespace resources

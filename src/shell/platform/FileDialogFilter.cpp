#include "shell/platform/FileDialogFilter.h"

namespace shell {

QString FileDialogFilter(const QString& fileTypeChoiceName, const QStringList& fileTypeChoices) {
    QStringList patterns;
    for (const QString& extension : fileTypeChoices)
        patterns.append(QLatin1Char('*') + (extension.startsWith(u'.') ? extension : u'.' + extension));
    return QStringLiteral("%1 (%2)").arg(fileTypeChoiceName, patterns.join(u' '));
}

} // namespace shell

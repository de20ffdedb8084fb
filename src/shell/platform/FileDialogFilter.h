#pragma once
// The name filter of a file dialog with one file-type choice: "KYX File (*.kyx)".
#include <QString>
#include <QStringList>

namespace shell {

QString FileDialogFilter(const QString& fileTypeChoiceName, const QStringList& fileTypeChoices);

} // namespace shell

#include "shell/platform/QtOpenFilePicker.h"

#include "shell/platform/FileDialogFilter.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace shell {

std::optional<QString> QtOpenFilePicker::PickOpenFile(const QString& fileTypeChoiceName,
                                                      const QStringList& fileTypeChoices) {
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // No choices: every file can be picked.
    if (!fileTypeChoices.isEmpty())
        dialog.setNameFilter(FileDialogFilter(fileTypeChoiceName, fileTypeChoices));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace shell

#include "shell/platform/QtSaveFilePicker.h"

#include "shell/platform/FileDialogFilter.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace shell {

std::optional<QString> QtSaveFilePicker::PickSaveFile(const QString& suggestedFileName,
                                                      const QString& fileTypeChoiceName,
                                                      const QStringList& fileTypeChoices) {
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.setNameFilter(FileDialogFilter(fileTypeChoiceName, fileTypeChoices));
    if (!fileTypeChoices.isEmpty()) {
        QString suffix = fileTypeChoices.first();
        if (suffix.startsWith(u'.')) suffix.remove(0, 1);
        dialog.setDefaultSuffix(suffix);
    }
    dialog.selectFile(suggestedFileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace shell

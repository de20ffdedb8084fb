#include "shell/platform/QtSaveFilePicker.h"

#include <QFileDialog>

namespace shell {

std::optional<QString> QtSaveFilePicker::PickSaveFile(const QString& suggestedFileName,
                                                      const QString& fileTypeChoiceName,
                                                      const QStringList& fileTypeChoices) {
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const FileDialogSetup setup = m_folders.For(fileTypeChoiceName, fileTypeChoices);
    dialog.setDirectory(setup.folder);
    // The type it saves; every file only where no type is given.
    dialog.setNameFilter(setup.nameFilters.front());
    if (!fileTypeChoices.isEmpty()) {
        QString suffix = fileTypeChoices.first();
        if (suffix.startsWith(u'.')) suffix.remove(0, 1);
        dialog.setDefaultSuffix(suffix);
    }
    dialog.selectFile(suggestedFileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    m_folders.Remember(fileTypeChoices, dialog.selectedFiles().first());
    return dialog.selectedFiles().first();
}

} // namespace shell

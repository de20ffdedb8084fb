#include "shell/platform/QtOpenFilePicker.h"

#include <QFileDialog>

namespace shell {

std::optional<QString> QtOpenFilePicker::PickOpenFile(const QString& fileTypeChoiceName,
                                                      const QStringList& fileTypeChoices) {
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const FileDialogSetup setup = m_folders.For(fileTypeChoiceName, fileTypeChoices);
    dialog.setDirectory(setup.folder);
    dialog.setNameFilters(setup.nameFilters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    m_folders.Remember(fileTypeChoices, dialog.selectedFiles().first());
    return dialog.selectedFiles().first();
}

} // namespace shell

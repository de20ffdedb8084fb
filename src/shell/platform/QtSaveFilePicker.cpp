#include "shell/platform/QtSaveFilePicker.h"

#include <QFileDialog>

namespace shell {

std::optional<QString> QtSaveFilePicker::PickSaveFile(const QString& suggestedFileName,
                                                      const QString& fileTypeChoiceName,
                                                      const QStringList& fileTypeChoices) {
    QFileDialog dialog;
    const FileDialogSetup setup = m_folders.Prepare(dialog, FileDialogFolders::Purpose::Save, fileTypeChoiceName,
                                                    fileTypeChoices, suggestedFileName);
    // The type it saves; every file only where no type is given.
    dialog.setNameFilter(setup.nameFilters.front());
    if (!fileTypeChoices.isEmpty()) {
        QString suffix = fileTypeChoices.first();
        if (suffix.startsWith(u'.')) suffix.remove(0, 1);
        dialog.setDefaultSuffix(suffix);
    }
    dialog.selectFile(setup.fileName);
    return m_folders.Run(dialog, fileTypeChoices);
}

} // namespace shell

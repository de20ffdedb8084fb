#include "shell/platform/QtSaveFilePicker.h"

#include "shell/platform/UserFileWrites.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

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
    for (;;) {
        const std::optional<QString> picked = m_folders.Run(dialog, fileTypeChoices);
        const std::optional<SaveFailureReason> refusal = picked ? UserFileWrites::RefusalOf(*picked) : std::nullopt;
        if (!refusal)
            return picked;
        // The save would refuse it: say so and let the user pick again.
        const QString why = *refusal == SaveFailureReason::NotRegularFile
                                ? QStringLiteral("%1 is not a regular file and cannot be replaced.\n")
                                : QStringLiteral("%1 is write-protected and cannot be replaced.\n");
        QMessageBox::warning(nullptr, dialog.windowTitle(),
                             (why + QStringLiteral("Choose another name or folder.")).arg(QFileInfo(*picked).fileName()));
    }
}

} // namespace shell

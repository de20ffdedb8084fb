#include "shell/platform/QtOpenFilePicker.h"

#include <QFileDialog>

namespace shell {

std::optional<QString> QtOpenFilePicker::PickOpenFile(const QString& fileTypeChoiceName,
                                                      const QStringList& fileTypeChoices) {
    QFileDialog dialog;
    dialog.setNameFilters(
        m_folders.Prepare(dialog, FileDialogFolders::Purpose::Open, fileTypeChoiceName, fileTypeChoices).nameFilters);
    return m_folders.Run(dialog, fileTypeChoices);
}

} // namespace shell

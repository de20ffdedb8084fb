#pragma once
// Saves copies of files where the user picks (through ISaveFilePicker) or into
// an existing file of a known folder. Every write goes through QSaveFile, so a
// failed write leaves the earlier file whole.
#include "shell/IAppFileService.h"

#include <memory>

namespace shell {

class ISaveFilePicker;

class AppFileService final : public IAppFileService {
public:
    explicit AppFileService(std::shared_ptr<ISaveFilePicker> picker);

    QCoro::Task<FileSaveStatus> SaveFile(QString selectedFilePath, QString suggestedFileName,
                                         QString fileTypeChoiceName, QStringList fileTypeChoices) override;
    QCoro::Task<SavedFileLocation> SaveFile(QByteArray data, QString suggestedFileName, QString fileTypeChoiceName,
                                            QStringList fileTypeChoices) override;
    QCoro::Task<FileSaveStatus> SaveFile(QString data, QString pathToSave, QString fileName,
                                         QString fileTypeChoiceName) override;
    QCoro::Task<FileSaveStatus> SaveFile(QString folderPath, QString projectTitle, QString oldFileName) override;

private:
    std::shared_ptr<ISaveFilePicker> m_picker;
};

} // namespace shell

#pragma once
// Saving user-visible copies of files at a place the user picks, or into an
// existing file of a known folder. Failures come back as results.
#include "shell/FileSaveStatus.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QCoro/QCoroTask>

#include <optional>

namespace shell {

// Name (with extension) and folder of the saved file; both none when cancelled
// or failed, and a failed write says which file and why.
struct SavedFileLocation {
    std::optional<QString> first;  // the name
    std::optional<QString> second; // the folder
    std::optional<SaveFailure> failure;
};

class IAppFileService {
public:
    virtual ~IAppFileService() = default;

    // 1: a copy of the readable file selectedFilePath at a picked place.
    virtual QCoro::Task<FileSaveStatus> SaveFile(QString selectedFilePath, QString suggestedFileName,
                                                 QString fileTypeChoiceName, QStringList fileTypeChoices) = 0;
    // 2: data at a picked place; the suggestion may be a full path (the picker starts in its folder).
    virtual QCoro::Task<SavedFileLocation> SaveFile(QByteArray data, QString suggestedFileName,
                                                    QString fileTypeChoiceName, QStringList fileTypeChoices) = 0;
    // 3: data as UTF-8 into the existing file fileName + fileTypeChoiceName (the extension) of pathToSave.
    virtual QCoro::Task<FileSaveStatus> SaveFile(QString data, QString pathToSave, QString fileName,
                                                 QString fileTypeChoiceName) = 0;
    // 4: renaming a project's file in place; this platform has no such operation.
    virtual QCoro::Task<FileSaveStatus> SaveFile(QString folderPath, QString projectTitle, QString oldFileName) = 0;
    // 5: data over the existing file at path, as 3 writes it: none when written,
    // else why not (FileGone: the file is no longer there, its folder is).
    virtual QCoro::Task<std::optional<SaveFailure>> SaveOverFile(QByteArray data, QString path) = 0;
};

} // namespace shell

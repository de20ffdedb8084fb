#include "shell/platform/AppFileService.h"

#include "shell/platform/ISaveFilePicker.h"
#include "shell/platform/UserFileWrites.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace shell {
namespace {

// A plain file name: no folder part, nothing that leaves the folder.
bool isPlainName(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

} // namespace

AppFileService::AppFileService(std::shared_ptr<ISaveFilePicker> picker, std::shared_ptr<core::IPreferences> journal)
    : m_picker(std::move(picker)), m_journal(std::move(journal)) {}

bool AppFileService::WriteWhole(const QString& path, const QByteArray& bytes) const {
    return !WriteWholeOrSayWhy(path, bytes);
}

std::optional<SaveFailure> AppFileService::WriteWholeOrSayWhy(const QString& path, const QByteArray& bytes) const {
    return UserFileWrites::WriteOrSayWhy(path, bytes, m_journal.get(), m_beforeRename);
}

std::optional<SaveFailure> AppFileService::WriteOver(const QString& path, const QByteArray& bytes) const {
    const QFileInfo file(path);
    if (!file.absoluteDir().exists())
        return SaveFailure{path, SaveFailureReason::FolderGone, QString()};
    // What stands there instead of the file (a folder, a pipe) is said as such.
    if (!file.exists())
        return SaveFailure{path, SaveFailureReason::FileGone, QString()};
    return WriteWholeOrSayWhy(path, bytes);
}

QCoro::Task<FileSaveStatus> AppFileService::SaveFile(QString selectedFilePath, QString suggestedFileName,
                                                     QString fileTypeChoiceName, QStringList fileTypeChoices) {
    const std::optional<QString> target = m_picker->PickSaveFile(suggestedFileName, fileTypeChoiceName, fileTypeChoices);
    if (!target) co_return FileSaveStatus::OperationCancelled;
    QFile source(selectedFilePath);
    if (!source.open(QIODevice::ReadOnly)) {
        qWarning() << "saving a copy: cannot read" << selectedFilePath << ":" << source.errorString();
        co_return FileSaveStatus::Failed;
    }
    const QByteArray bytes = source.readAll();
    co_return WriteWhole(*target, bytes) ? FileSaveStatus::Success : FileSaveStatus::Failed;
}

QCoro::Task<SavedFileLocation> AppFileService::SaveFile(QByteArray data, QString suggestedFileName,
                                                        QString fileTypeChoiceName, QStringList fileTypeChoices) {
    const std::optional<QString> target = m_picker->PickSaveFile(suggestedFileName, fileTypeChoiceName, fileTypeChoices);
    if (!target)
        co_return SavedFileLocation{};
    if (std::optional<SaveFailure> failure = WriteWholeOrSayWhy(*target, data))
        co_return SavedFileLocation{std::nullopt, std::nullopt, std::move(failure)};
    const QFileInfo info(*target);
    co_return SavedFileLocation{info.fileName(), info.absolutePath(), std::nullopt};
}

QCoro::Task<FileSaveStatus> AppFileService::SaveFile(QString data, QString pathToSave, QString fileName,
                                                     QString fileTypeChoiceName) {
    const QDir folder(pathToSave);
    if (pathToSave.isEmpty() || !folder.exists()) co_return FileSaveStatus::Failed;
    QString extension = fileTypeChoiceName;
    if (!extension.isEmpty() && !extension.startsWith(u'.')) extension.prepend(u'.');
    const QString name = fileName + extension;
    if (!isPlainName(name)) co_return FileSaveStatus::FileDoesNotExsist;
    // QString::toUtf8 writes no byte-order mark.
    co_return WriteOver(folder.filePath(name), data.toUtf8()) ? FileSaveStatus::FileDoesNotExsist
                                                               : FileSaveStatus::Success;
}

QCoro::Task<std::optional<SaveFailure>> AppFileService::SaveOverFile(QByteArray data, QString path) {
    co_return WriteOver(path, data);
}

QCoro::Task<FileSaveStatus> AppFileService::SaveFile(QString, QString, QString) {
    qWarning() << "saving under a new project name in place is not available on this platform";
    co_return FileSaveStatus::Failed;
}

} // namespace shell

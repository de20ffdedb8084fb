#pragma once
// Saves copies of files where the user picks (through ISaveFilePicker) or into
// an existing file of a known folder. Every write replaces the file whole
// (UserFileWrites), so a failed or killed write leaves the earlier file; the
// preferences, when given, list the temporaries of saves under way.
#include "shell/IAppFileService.h"

#include <functional>
#include <memory>

namespace core {
class IPreferences;
}

namespace shell {

class ISaveFilePicker;

class AppFileService final : public IAppFileService {
public:
    explicit AppFileService(std::shared_ptr<ISaveFilePicker> picker,
                            std::shared_ptr<core::IPreferences> journal = nullptr);
    // Runs in every write once the temporary is whole (tests cut saves short there).
    void SetBeforeRename(std::function<void()> step) { m_beforeRename = std::move(step); }

    QCoro::Task<FileSaveStatus> SaveFile(QString selectedFilePath, QString suggestedFileName,
                                         QString fileTypeChoiceName, QStringList fileTypeChoices) override;
    QCoro::Task<SavedFileLocation> SaveFile(QByteArray data, QString suggestedFileName, QString fileTypeChoiceName,
                                            QStringList fileTypeChoices) override;
    QCoro::Task<FileSaveStatus> SaveFile(QString data, QString pathToSave, QString fileName,
                                         QString fileTypeChoiceName) override;
    QCoro::Task<FileSaveStatus> SaveFile(QString folderPath, QString projectTitle, QString oldFileName) override;
    QCoro::Task<std::optional<SaveFailure>> SaveOverFile(QByteArray data, QString path) override;

private:
    bool WriteWhole(const QString& path, const QByteArray& bytes) const;
    std::optional<SaveFailure> WriteWholeOrSayWhy(const QString& path, const QByteArray& bytes) const;
    std::optional<SaveFailure> WriteOver(const QString& path, const QByteArray& bytes) const;

    std::shared_ptr<ISaveFilePicker> m_picker;
    std::shared_ptr<core::IPreferences> m_journal;
    std::function<void()> m_beforeRename;
};

} // namespace shell

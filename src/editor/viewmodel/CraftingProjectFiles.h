#pragma once
// The editor's project files: identity, autosave, Open, Save, Save As and
// Rename, and leaving the editor for home or ending the application. Every
// edit reaches the local store's working pair 500 ms after the last of a
// burst: the document is cloned here and written by one worker, in order.
// Save, Rename and leaving first wait for what is queued.
#include "editor/viewmodel/AutoSaveQueue.h"
#include "shell/IAppFileService.h"
#include "shell/SelectedActionForCloseProject.h"
#include "shell/viewmodels/BindableBase.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace cloud {
struct FileOfVaultCopy;
}

namespace editor {

class CraftingMachineCanvasPageViewModel;

class CraftingProjectFiles : public shell::BindableBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the editor's view model")
    Q_PROPERTY(bool IsSaving READ IsSaving NOTIFY IsSavingChanged)
public:
    explicit CraftingProjectFiles(CraftingMachineCanvasPageViewModel& page);
    ~CraftingProjectFiles() override;

    static constexpr int AutoSaveDebounceMs = 500;
    // The waits between the close answer and its action, and before going home
    // after that question.
    static constexpr int LeavingPauseMs = 500;

    // Project identity, kept in the preferences.
    QString CraftingProjectID() const;
    void SetCraftingProjectID(const QString& id);
    QString FolderPath() const;
    void SetFolderPath(const QString& folder);
    QString FileID() const;
    void SetFileID(const QString& id);
    const QString& FileUploadId() const { return m_fileUploadId; }
    bool IsSaving() const { return m_isSaving; }
    bool HasDocumentBeenSaved() const { return m_hasDocumentBeenSaved; }
    // The file the last Save As wrote; Save writes over it and nowhere else.
    const QString& SavedFilePath() const { return m_savedFilePath; }
    // The vault copy the project was opened from: a save of the project's own
    // file replaces it, as a later one replaces the last saved copy.
    void SetOpenedVaultCopy(const QString& id) { m_openedVaultCopy = id; }
    // The name the project was opened under; after a save, the saved file's.
    void SetOwnName(const QString& name) { m_ownName = name; }
    // The folder and name of the file on this device the vault copy belongs
    // to (the recent project that holds it), none when no such file is known.
    std::optional<std::pair<QString, QString>> KnownFileOf(const QString& copy) const;
    // What the save picker is offered: the project's file in its own folder
    // where that folder exists; where it is gone, the file in a folder that
    // holds none of that name, else a free "<name> (2)" beside the nearest one.
    QString SuggestedSaveName() const;
    // The project has a folder of its own, and it is gone.
    bool FolderIsGone() const;

    // Autosave. Unedited documents are not written unless `evenUnedited`
    // (a sheet size or an eye or lock toggle, which leave no undo entry).
    void StoreLocalKYXFile();
    void StoreLocalKYXFileDebounced(bool evenUnedited = false);
    // Runs a scheduled autosave now and waits until every write has landed.
    void FlushAutoSave();
    AutoSaveQueue& AutoSaves() { return *m_autoSaves; }

    // Save, Save As, Rename.
    Q_INVOKABLE void SaveClickCommand();
    Q_INVOKABLE void SaveAsClickCommand();
    Q_INVOKABLE void OpenClickCommand();
    Q_INVOKABLE void RenameClickCommand();
    QCoro::Task<bool> OnFileSave();
    QCoro::Task<bool> OnFileSaveAs();
    QCoro::Task<bool> OnFileOpen();
    QCoro::Task<bool> FileSaveUWP();
    QCoro::Task<bool> FileSaveAsUWP();
    // True when the new copy reached the vault.
    QCoro::Task<bool> UpdateFile();
    // (file name, folder), both none when cancelled or not written (then the failure says why).
    QCoro::Task<shell::SavedFileLocation> SaveKYXFileToSelectedLocation(QString suggestedName);
    // True when renamed.
    QCoro::Task<bool> OnFileRename();
    QCoro::Task<std::optional<QString>> GetRenameText(QString initial);
    QCoro::Task<> SaveError();
    // The save error naming the file and why it was not written.
    QCoro::Task<> SaveError(shell::SaveFailure failure);
    QCoro::Task<> ExecuteIfNotBusy(std::function<QCoro::Task<bool>()> operation);

    // Leaving for home or ending the application.
    Q_INVOKABLE void HomeButtonClickCommand();
    QCoro::Task<> OnHomeButtonClickCommand(bool isUWPExitClicked);
    void OnHomeAction();
    QCoro::Task<shell::SelectedActionForCloseProject> ShowClosePopup();
    QCoro::Task<shell::SelectedActionForCloseProject> ExitPage(shell::SelectedActionForCloseProject action,
                                                              QString fileId);
    // False when the home page could not be shown; the editor then stays.
    // With afterQuestion, first waits for the close question's fade.
    QCoro::Task<bool> GoBackToHome(bool afterQuestion = true);
    void CleanupProjectName();
    void CleanupInnerObjects();
signals:
    void IsSavingChanged();
private:
    void SetIsSaving(bool value);
    QCoro::Task<> OpenError(bool newerVersion);
    // An alert under the save error's title: the text of key formatted with arguments.
    QCoro::Task<> SaveNotice(const char* key, QStringList arguments);
    QCoro::Task<> SaveAlert(QString message);
    // Moves the re-keyed pair into the recent projects, where it takes the
    // place of the earlier saves of the file it was saved as (folder, name)
    // and of ownEntry (none: kept), then synchronises; true when the vault
    // took the new copy.
    QCoro::Task<bool> StoreAsNewRecentProject(QString ownEntry, QString folder, QString name);
    // The working pair; as saved it names the vault copy the save updates.
    void StoreWorkingPair(bool asSaved);
    // Whether the file folder/name is the one the copy held by owner (none:
    // no recent project here holds it) belongs to.
    bool WritesFileOf(const std::optional<cloud::FileOfVaultCopy>& owner, const QString& folder,
                      const QString& name) const;
    // Whether a recent project other than ownEntries was saved as folder/name.
    bool IsFileOfAnotherCard(const QString& folder, const QString& name, const QStringList& ownEntries) const;
    static QCoro::Task<> Pause(int milliseconds);
    QString Text(const char* key) const;
    struct WrittenPair;
    CraftingMachineCanvasPageViewModel& m_page;
    // Read and written by the autosave worker's jobs only, in their order.
    std::shared_ptr<WrittenPair> m_lastWritten;
    std::unique_ptr<AutoSaveQueue> m_autoSaves = std::make_unique<AutoSaveQueue>();
    QString m_fileUploadId;
    QString m_savedFilePath;
    QString m_openedVaultCopy;
    QString m_ownName;
    int m_autoSaveCounter = 0;
    bool m_autoSaveScheduled = false;
    bool m_isSaving = false;
    bool m_busy = false;
    bool m_hasDocumentBeenSaved = false;
};

} // namespace editor

#pragma once
// The vault-card actions of the file panels, and the question the window asks
// before it closes: what to do with the open project (save it, discard it,
// save it under a new name), or, over the send dialog or the project page,
// whether to quit at all. Keeps no state between calls.
#include "cloud/files/IFilesCommonActionsService.h"
#include "shell/FileSaveStatus.h"
#include "shell/ICloseProjectPrompt.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimeZone>

#include <chrono>
#include <functional>
#include <memory>

namespace core {
class IClock;
class IPreferences;
} // namespace core

namespace shell {
class IAppFileService;
class ICrashReporter;
class IDialogService;
class II18n;
class IPageDialogService;
} // namespace shell

namespace cloud {

class IRecentFilesService;
class IVaultFileService;

// The window's top entry when the window asks to close: its navigation name
// and view model (none when nothing is shown).
struct ShownPage {
    QString name;
    QObject* viewModel = nullptr;
};

struct FilesCommonActionsContext {
    std::shared_ptr<shell::IAppFileService> appFileService; // saving copies; Failed without it
    std::shared_ptr<core::IClock> clock;                    // "now" and the close question's two waits
    QTimeZone localZone = QTimeZone::systemTimeZone();
    std::function<ShownPage()> shownPage;
    // The view model of the editor open anywhere in the window (also under the
    // settings pages), none without one: it carries out Save and Save As.
    std::function<QObject*()> openProject;
    shell::ICrashReporter* reporter = nullptr; // ICrashReporter::Current() when null
};

class FilesCommonActionsService final : public IFilesCommonActionsService, public shell::ICloseProjectPrompt {
public:
    using SelectedActionForCloseProject = shell::SelectedActionForCloseProject;
    using FileSaveStatus = shell::FileSaveStatus;

    // The navigation names of the pages whose close asks whether to quit at all.
    static inline const QString SendDialogPage = QStringLiteral("SendToCutterPopupPage");
    static inline const QString ProjectPage = QStringLiteral("CraftingProject");
    static constexpr std::chrono::milliseconds ShowModalAfter{1};
    static constexpr std::chrono::milliseconds GiveUpAfter{30000};

    FilesCommonActionsService(std::shared_ptr<shell::II18n> i18n, std::shared_ptr<shell::IPageDialogService> dialog,
                              std::shared_ptr<shell::IDialogService> dialogService,
                              std::shared_ptr<IVaultFileService> vaultFileService,
                              std::shared_ptr<core::IPreferences> preferences,
                              std::shared_ptr<IRecentFilesService> recentFilesService, FilesCommonActionsContext context);
    ~FilesCommonActionsService() override;

    void RenameRemote(FileCardViewModel* selectedFile, FileCardCollection* files) override;
    QCoro::Task<bool> DeleteRemote(FileCardViewModel* selectedFile, FileCardCollection* files) override;
    void DownloadRemote(FileCardViewModel* selectedFile) override;
    // The two started actions, for callers that wait.
    QCoro::Task<> RenameRemoteAsync(FileCardViewModel* selectedFile);
    QCoro::Task<> DownloadRemoteAsync(FileCardViewModel* selectedFile);

    QCoro::Task<SelectedActionForCloseProject> ShowClosePopup() override;
    // sendDialog: the send dialog's view model, or none for the project page.
    QCoro::Task<SelectedActionForCloseProject> ShowCloseModalForCraftingProjectOrSendToCutter(QObject* sendDialog);
    QCoro::Task<SelectedActionForCloseProject> ExitPage(SelectedActionForCloseProject answer, QString projectName,
                                                        QString fileID, QDateTime modified);
    QCoro::Task<FileSaveStatus> OnFileSaveAs(QString projectName, QString fileID, QDateTime modified);
    void SaveAutoSaveFile(const QString& projectName, const QDateTime& modified, const QString& fileID);

    QCoro::Task<bool> ConfirmDeleteAsync();
    QCoro::Task<> DisplayError(QString key);

private:
    QCoro::Task<> DisplayDownloadError(QString key);
    QString Text(const char* key) const;
    ShownPage Shown() const;
    void Report(const QString& error) const;

    std::shared_ptr<shell::II18n> _i18n;
    std::shared_ptr<shell::IPageDialogService> _dialog;
    std::shared_ptr<shell::IDialogService> _dialogService;
    std::shared_ptr<IVaultFileService> _vaultFileService;
    std::shared_ptr<core::IPreferences> _preferences;
    std::shared_ptr<IRecentFilesService> _recentFilesService;
    FilesCommonActionsContext m_context;
};

} // namespace cloud

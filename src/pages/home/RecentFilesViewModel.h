#pragma once
// The recent-files panel of the home page: the vault's crafting files when
// online (a page at a time, more as the user scrolls), the local projects
// when offline, merged into one list in place; the synchronisation that
// keeps the list in step (a run on entry and on connectivity changes, a
// reload after every finished run, one 30-second timer while projects wait
// for upload); the selected card behind the preview; the welcome text; the
// actions on the selected card (open, rename, delete, download) and the
// new-project presets at the mat sizes.
#include "RecentFilesMerge.h"

#include "cloud/files/FileCardCollection.h"
#include "editor/catalogue/CraftingMatItem.h"
#include "pages/home/ShowSpinnerAndRunTaskFn.h"
#include "shell/events/PubSubEvent.h"
#include "shell/navigation/INavigationAware.h"
#include "shell/viewmodels/BindableBase.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <QSet>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace cloud {
class IAppConnectivityService;
class IFilesCommonActionsService;
class IRecentFilesService;
class IVault2API;
class IVaultFileService;
class IVaultSynchronizeService;
} // namespace cloud

namespace shell {
class ClickHandler;
class EventAggregator;
class IAppFileService;
class ICraftingLastUsedColors;
class IDialogService;
class II18n;
class INavigationService;
class IPageDialogService;
} // namespace shell

namespace pages {

// A missing service switches its feature off.
struct RecentFilesServices {
    std::shared_ptr<cloud::IRecentFilesService> RecentFiles;
    std::shared_ptr<cloud::IAppConnectivityService> Connectivity;
    std::shared_ptr<cloud::IVaultFileService> VaultFiles;
    std::shared_ptr<cloud::IVaultSynchronizeService> Synchronizer;
    std::shared_ptr<shell::EventAggregator> Events;
    std::shared_ptr<shell::II18n> I18n;
    // The file actions and the presets.
    std::shared_ptr<shell::INavigationService> Navigation;
    std::shared_ptr<shell::IPageDialogService> PageDialogs;
    std::shared_ptr<shell::IDialogService> Dialogs;
    std::shared_ptr<shell::ICraftingLastUsedColors> LastUsedColors;
    std::shared_ptr<cloud::IVault2API> Vault;
    std::shared_ptr<cloud::IFilesCommonActionsService> FileActions;
    std::shared_ptr<shell::IAppFileService> AppFiles;
    shell::ClickHandler* Clicks = nullptr; // the process-wide guard when none
    QString DownloadFolder;                // the vault download folder when empty
};

class RecentFilesViewModel : public shell::BindableBase, public shell::INavigationAware {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the navigation")
    Q_PROPERTY(cloud::FileCardCollection* RecentFiles READ RecentFiles CONSTANT)
    Q_PROPERTY(cloud::FileCardViewModel* SelectedFile READ SelectedFile NOTIFY SelectedFileChanged)
    Q_PROPERTY(bool IsRecentFileSelected READ IsRecentFileSelected NOTIFY IsRecentFileSelectedChanged)
    Q_PROPERTY(bool IsOnline READ IsOnline NOTIFY IsOnlineChanged)
    Q_PROPERTY(bool IsShowingSyncSpinner READ IsShowingSyncSpinner NOTIFY IsShowingSyncSpinnerChanged)
    Q_PROPERTY(bool IsShowingDownloadMoreFilesSpinner READ IsShowingDownloadMoreFilesSpinner NOTIFY
                   IsShowingDownloadMoreFilesSpinnerChanged)
    Q_PROPERTY(QString WelcomeToCraftingTextStart READ WelcomeToCraftingTextStart NOTIFY WelcomeTextChanged)
    Q_PROPERTY(QString WelcomeToCraftingTextEnd READ WelcomeToCraftingTextEnd NOTIFY WelcomeTextChanged)
    Q_PROPERTY(bool IsFileOpening READ IsFileOpening NOTIFY IsFileOpeningChanged)

public:
    static inline const QString BrandMarker = QStringLiteral("[LARKSPUR]");
    static constexpr int SynchronizationDelayMs = 30000;

    explicit RecentFilesViewModel(RecentFilesServices services, QObject* parent = nullptr);
    ~RecentFilesViewModel() override;

    cloud::FileCardCollection* RecentFiles() const { return m_recentFiles.get(); }
    cloud::FileCardViewModel* SelectedFile() const { return m_selectedFile; }
    bool IsRecentFileSelected() const { return m_isRecentFileSelected; }
    bool IsOnline() const { return m_isOnline; }
    bool IsShowingSyncSpinner() const { return m_isShowingSyncSpinner; }
    bool IsShowingDownloadMoreFilesSpinner() const { return m_isShowingDownloadMoreFilesSpinner; }
    QString WelcomeToCraftingTextStart() const { return m_welcomeStart; }
    QString WelcomeToCraftingTextEnd() const { return m_welcomeEnd; }
    int PageIndexToLoad() const { return m_pageIndexToLoad; }
    const editor::ShowSpinnerAndRunTaskFn& ShowSpinnerAndRunTask() const { return m_runner; }

    bool IsFileOpening() const { return m_isFileOpening; }
    const std::vector<editor::CraftingMatItem>& CraftingMatItems() const { return m_matItems; }

    Q_INVOKABLE void SelectItemCommand(cloud::FileCardViewModel* card) { SelectItem(card); }
    Q_INVOKABLE void DoubleTapSelectItemCommand(cloud::FileCardViewModel* card);
    Q_INVOKABLE void ClosePreviewCommand();
    // The view's scroll end: the next vault page, fire-and-forget.
    Q_INVOKABLE void LoadMore();
    // The presets; each refuses a second run while its first one runs.
    Q_INVOKABLE void LargeCanvasSize();
    Q_INVOKABLE void LargeLandscapeCanvasSize();
    Q_INVOKABLE void LargePortraitCanvasSize();
    Q_INVOKABLE void SmallCanvasSize();
    Q_INVOKABLE void CustomCanvasSize();
    // The actions on the selected card.
    Q_INVOKABLE void OpenInCanvasCommand();
    Q_INVOKABLE void RenameCommand();
    Q_INVOKABLE void DeleteCommand();
    Q_INVOKABLE void DownloadCommand();

    // The awaitable forms of the commands, for the commands and for tests.
    QCoro::Task<> OnDoubleTapSelectItemCommand(cloud::FileCardViewModel* card);
    QCoro::Task<> OnOpenInCanvasCommand();
    QCoro::Task<> OnRenameCommandAsync();
    QCoro::Task<> OnDeleteCommand();
    QCoro::Task<> OnDownloadCommand();
    QCoro::Task<> OnMatPreset(QString matKey);
    QCoro::Task<> OnNewProjectWithWidthAndHeight(float widthInMm, float heightInMm);
    QCoro::Task<> OnCustomCanvasSize();
    bool IsSubscribedToEvents() const { return m_subscribed; }

    void SelectItem(cloud::FileCardViewModel* card);
    void HidePreview();
    void UnsubscribeFromEvents();
    // A full reload, fire-and-forget; the awaitable form for tests.
    void LoadData();
    QCoro::Task<> LoadDataAsync();
    QCoro::Task<> LoadMoreData();

    void OnNavigatedTo(const shell::NavigationParameters& parameters) override;
    void OnNavigatedFrom(const shell::NavigationParameters& parameters) override;

    bool IsSynchronizationTimerActive() const { return m_synchronizationTimer.isActive(); }
    // Tests shorten the synchronisation timer.
    void SetSynchronizationDelay(int milliseconds) { m_synchronizationTimer.setInterval(milliseconds); }

signals:
    void SelectedFileChanged();
    void IsRecentFileSelectedChanged();
    void IsOnlineChanged();
    void IsShowingSyncSpinnerChanged();
    void IsShowingDownloadMoreFilesSpinnerChanged();
    void WelcomeTextChanged();
    void IsFileOpeningChanged();

private:
    bool Online() const;
    void SubscribeToEvents();
    void TrySynchronizeAndLoadData();
    void SynchronizationChanged(bool inProgress);
    void SetSelectedFile(cloud::FileCardViewModel* card);
    void SetIsRecentFileSelected(bool value);
    void SetIsShowingDownloadMoreFilesSpinner(bool value);
    void SetIsFileOpening(bool value);
    QString Text(const char* key) const;
    shell::ClickHandler& Clicks() const;
    // Runs a command's task unless the same command is still running.
    void RunCommand(const char* name, std::function<QCoro::Task<>()> start);
    QCoro::Task<> RunGuarded(QString name, std::function<QCoro::Task<>()> start);
    QCoro::Task<> Run(editor::SpinnerTaskFactory step);
    // The project file of a local card; none for an id not in the store's form.
    std::optional<QString> LocalProjectFile(const QString& projectId) const;
    QCoro::Task<QVariant> RemoteOpenStep();
    QCoro::Task<QVariant> LocalOpenStep();
    QCoro::Task<> OpenKYX(QString projectId, QString filename, QString folderPath);
    QCoro::Task<> OpenLocalFile(QString projectId, QString filename, QString folderPath);
    // Runs an open; a failure shows the unreadable-project alert.
    QCoro::Task<> OpenOrReport(std::function<QCoro::Task<>()> open);
    QCoro::Task<> OpenInCanvasRemote(QPointer<cloud::FileCardViewModel> card);
    // True when the open reached the editor.
    // vaultFileId: the vault copy the project comes from.
    QCoro::Task<bool> OpenStream(std::istream& stream, QString filename, QString folderPath, QString vaultFileId);
    QCoro::Task<> DisplayOpenKYXError();
    QCoro::Task<> DisplayError(QString message);
    QCoro::Task<bool> ConfirmDeleteAsync();
    void RemoveSelectedFileFromLocalStorage();
    void RemoveSelectedFile();

    RecentFilesServices m_services;
    std::unique_ptr<cloud::FileCardCollection> m_recentFiles;
    QPointer<cloud::FileCardViewModel> m_selectedFile;
    bool m_isRecentFileSelected = false;
    bool m_isOnline = true;
    bool m_isShowingSyncSpinner = false;
    bool m_isShowingDownloadMoreFilesSpinner = false;
    QString m_welcomeStart;
    QString m_welcomeEnd;
    int m_pageIndexToLoad = 0;
    const QStringList m_vaultFileTypes{QStringLiteral("kyx")};
    editor::ShowSpinnerAndRunTaskFn m_runner;
    QTimer m_synchronizationTimer;
    shell::SubscriptionToken m_connectedToken, m_progressToken, m_doneToken;
    bool m_subscribed = false;
    bool m_isFileOpening = false;
    std::vector<editor::CraftingMatItem> m_matItems;
    QSet<QString> m_runningCommands;
};

} // namespace pages

#pragma once
// The recent-files panel of the home page: the vault's crafting files when
// online (a page at a time, more as the user scrolls), the local projects
// when offline, merged into one list in place; the synchronisation that
// keeps the list in step (a run on entry and on connectivity changes, a
// reload after every finished run, one 30-second timer while projects wait
// for upload); the selected card behind the preview; the welcome text.
#include "RecentFilesMerge.h"

#include "cloud/files/FileCardCollection.h"
#include "editor/home/ShowSpinnerAndRunTaskFn.h"
#include "shell/events/PubSubEvent.h"
#include "shell/navigation/INavigationAware.h"
#include "shell/viewmodels/BindableBase.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace cloud {
class IAppConnectivityService;
class IRecentFilesService;
class IVaultFileService;
class IVaultSynchronizeService;
} // namespace cloud

namespace shell {
class EventAggregator;
class II18n;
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

    Q_INVOKABLE void SelectItemCommand(cloud::FileCardViewModel* card) { SelectItem(card); }
    Q_INVOKABLE void ClosePreviewCommand();
    // The view's scroll end: the next vault page, fire-and-forget.
    Q_INVOKABLE void LoadMore();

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

private:
    bool Online() const;
    void SubscribeToEvents();
    void TrySynchronizeAndLoadData();
    void SynchronizationChanged(bool inProgress);
    void SetSelectedFile(cloud::FileCardViewModel* card);
    void SetIsRecentFileSelected(bool value);
    void SetIsShowingDownloadMoreFilesSpinner(bool value);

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
};

} // namespace pages

#include "RecentFilesViewModel.h"

#include "cloud/IAppConnectivityService.h"
#include "cloud/connectivity/IsConnectedEvent.h"
#include "cloud/files/IVaultFileService.h"
#include "cloud/store/IRecentFilesService.h"
#include "cloud/sync/IVaultSynchronizeService.h"
#include "cloud/sync/IsSynchronizationDoneEvent.h"
#include "cloud/sync/IsSynchronizationInProgressEvent.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/events/EventAggregator.h"
#include "shell/events/SubscribeOnUiThread.h"
#include "shell/helpers/ScopeGuard.h"
#include "shell/localisation/II18nExtensions.h"
#include "shell/viewmodels/FireAndForget.h"

namespace pages {
namespace {

const QString AutoSaveFileKey = QStringLiteral("AutoSaveFile");
const QString RunnerKey = QStringLiteral("ShowSpinnerAndRunTask");

// Without the home page's runner a task runs as it is, with no busy overlay.
QCoro::Task<> RunDirectly(editor::SpinnerTaskFactory f) {
    QCoro::Task<QVariant> running = f();
    co_await std::move(running);
}

QCoro::Task<> Synchronize(std::shared_ptr<cloud::IVaultSynchronizeService> synchronizer) {
    // The run's end arrives as the done event; its answer is not needed here.
    QCoro::Task<bool> running = synchronizer->SynchronizeOnDemandAsync();
    co_await std::move(running);
}

} // namespace

RecentFilesViewModel::RecentFilesViewModel(RecentFilesServices services, QObject* parent)
    : shell::BindableBase(parent), m_services(std::move(services)),
      m_recentFiles(std::make_unique<cloud::FileCardCollection>()), m_runner(RunDirectly) {
    const QString welcome = m_services.I18n
                                ? m_services.I18n->GetString(QStringLiteral("crafting_project_welcome_title"))
                                : QString();
    for (const editor::CraftingMatItem::Definition& mat : editor::CraftingMatItem::Definitions())
        m_matItems.push_back(editor::CraftingMatItem::FromDefinition(mat, m_services.I18n.get()));
    m_welcomeStart = welcome.trimmed();
    if (const qsizetype marker = welcome.indexOf(BrandMarker); marker >= 0) {
        m_welcomeStart = welcome.left(marker).trimmed();
        m_welcomeEnd = welcome.mid(marker + BrandMarker.size()).trimmed();
    }
    // One timer at a time: an online load while projects wait re-arms it.
    m_synchronizationTimer.setSingleShot(true);
    m_synchronizationTimer.setInterval(SynchronizationDelayMs);
    connect(&m_synchronizationTimer, &QTimer::timeout, this, [this] {
        if (m_services.Synchronizer)
            shell::FireAndForgetSafeAsync(Synchronize(m_services.Synchronizer));
    });
}

RecentFilesViewModel::~RecentFilesViewModel() { UnsubscribeFromEvents(); }

bool RecentFilesViewModel::Online() const { return m_services.Connectivity && m_services.Connectivity->IsConnected(); }

// Region entry and leaving

void RecentFilesViewModel::OnNavigatedTo(const shell::NavigationParameters& parameters) {
    if (parameters.ContainsKey(AutoSaveFileKey) && m_services.RecentFiles) {
        // Work that was not reopened becomes a project of its own, never an
        // update of the copy its last save made. Only an id in the store's
        // form names a file; anything else moves nothing.
        // The user is told which card is the work, or where work that does
        // not read is kept.
        if (const QString id = parameters.GetValue<QString>(AutoSaveFileKey); !id.isEmpty()) {
            m_services.RecentFiles->SetWorkingPairAside(id);
            shell::FireAndForgetSafeAsync(
                cloud::TellOfWork(m_services.PageDialogs, m_services.RecentFiles->TakeWorkNotices()));
        }
    }
    const QVariant runner = parameters.Value(RunnerKey);
    m_runner = runner.canConvert<editor::ShowSpinnerAndRunTaskFn>() && runner.value<editor::ShowSpinnerAndRunTaskFn>()
                   ? runner.value<editor::ShowSpinnerAndRunTaskFn>()
                   : editor::ShowSpinnerAndRunTaskFn(RunDirectly);
    SubscribeToEvents();
    TrySynchronizeAndLoadData();
}

void RecentFilesViewModel::OnNavigatedFrom(const shell::NavigationParameters&) {
    UnsubscribeFromEvents();
    m_synchronizationTimer.stop();
    while (m_recentFiles->Count() > 0)
        m_recentFiles->RemoveAt(m_recentFiles->Count() - 1);
    SetSelectedFile(nullptr);
    SetIsRecentFileSelected(false);
}

void RecentFilesViewModel::SubscribeToEvents() {
    if (!m_services.Events || m_subscribed)
        return;
    m_subscribed = true;
    shell::EventAggregator& events = *m_services.Events;
    m_connectedToken = shell::SubscribeOnUiThread(events.GetEvent<cloud::IsConnectedEvent>(), this,
                                                  [this](bool) { TrySynchronizeAndLoadData(); });
    m_progressToken = shell::SubscribeOnUiThread(events.GetEvent<cloud::IsSynchronizationInProgressEvent>(), this,
                                                 [this](bool inProgress) { SynchronizationChanged(inProgress); });
    m_doneToken = shell::SubscribeOnUiThread(events.GetEvent<cloud::IsSynchronizationDoneEvent>(), this,
                                             [this](bool) { LoadData(); });
}

void RecentFilesViewModel::UnsubscribeFromEvents() {
    if (!m_services.Events || !m_subscribed)
        return;
    m_subscribed = false;
    shell::EventAggregator& events = *m_services.Events;
    events.GetEvent<cloud::IsConnectedEvent>().Unsubscribe(m_connectedToken);
    events.GetEvent<cloud::IsSynchronizationInProgressEvent>().Unsubscribe(m_progressToken);
    events.GetEvent<cloud::IsSynchronizationDoneEvent>().Unsubscribe(m_doneToken);
}

// Loading

void RecentFilesViewModel::TrySynchronizeAndLoadData() {
    if (!Online()) {
        LoadData();
        return;
    }
    // The list loads when the run's done event arrives (also for a run already under way).
    if (m_services.Synchronizer)
        shell::FireAndForgetSafeAsync(Synchronize(m_services.Synchronizer));
}

void RecentFilesViewModel::SynchronizationChanged(bool inProgress) {
    SetProperty(m_isShowingSyncSpinner, inProgress, &RecentFilesViewModel::IsShowingSyncSpinnerChanged);
    if (inProgress)
        HidePreview();
}

void RecentFilesViewModel::LoadData() { shell::FireAndForgetSafeAsync(LoadDataAsync()); }

QCoro::Task<> RecentFilesViewModel::LoadDataAsync() {
    const QPointer<RecentFilesViewModel> self(this);
    // Cleared however the load ends.
    shell::ScopeGuard spinner([self] {
        if (self)
            self->SetIsShowingDownloadMoreFilesSpinner(false);
    });
    m_pageIndexToLoad = 0;
    ClosePreviewCommand();
    if (Online()) {
        if (!m_services.VaultFiles)
            co_return;
        auto fetching = m_services.VaultFiles->FetchRecentFiles(m_vaultFileTypes, 0);
        auto page = co_await std::move(fetching);
        if (!self)
            co_return;
        UpdateCollection(*m_recentFiles, std::move(page.first));
        if (m_services.Synchronizer && !m_services.Synchronizer->AllFilesSynchronized())
            m_synchronizationTimer.start();
        SetProperty(m_isOnline, true, &RecentFilesViewModel::IsOnlineChanged);
    } else {
        if (!m_services.RecentFiles)
            co_return;
        auto reading = m_services.RecentFiles->GetLocalFiles();
        FileCards local = co_await std::move(reading);
        if (!self)
            co_return;
        UpdateCollection(*m_recentFiles, std::move(local));
        SetProperty(m_isOnline, false, &RecentFilesViewModel::IsOnlineChanged);
    }
}

void RecentFilesViewModel::LoadMore() { shell::FireAndForgetSafeAsync(LoadMoreData()); }

QCoro::Task<> RecentFilesViewModel::LoadMoreData() {
    if (m_isShowingDownloadMoreFilesSpinner || !m_services.VaultFiles)
        co_return;
    SetIsShowingDownloadMoreFilesSpinner(true);
    const QPointer<RecentFilesViewModel> self(this);
    // Cleared on every end, a failed fetch included, so scrolling can ask again.
    shell::ScopeGuard spinner([self] {
        if (self)
            self->SetIsShowingDownloadMoreFilesSpinner(false);
    });
    ++m_pageIndexToLoad;
    auto fetching = m_services.VaultFiles->FetchRecentFiles(m_vaultFileTypes, m_pageIndexToLoad);
    auto page = co_await std::move(fetching);
    if (self)
        AddToCollection(*m_recentFiles, std::move(page.first));
}

// Selection

void RecentFilesViewModel::SelectItem(cloud::FileCardViewModel* card) {
    for (int i = 0; i < m_recentFiles->Count(); ++i)
        m_recentFiles->At(i)->SetIsSelected(false);
    if (!card || !card->IsSupported()) {
        HidePreview();
        return;
    }
    SetSelectedFile(card);
    card->SetIsSelected(true);
    SetIsRecentFileSelected(true);
}

void RecentFilesViewModel::ClosePreviewCommand() {
    if (m_selectedFile)
        m_selectedFile->SetIsSelected(false);
    HidePreview();
}

void RecentFilesViewModel::HidePreview() {
    SetSelectedFile(nullptr);
    SetIsRecentFileSelected(false);
}

void RecentFilesViewModel::SetSelectedFile(cloud::FileCardViewModel* card) {
    if (m_selectedFile == card)
        return;
    m_selectedFile = card;
    RaisePropertyChanged("SelectedFile");
}

void RecentFilesViewModel::SetIsRecentFileSelected(bool value) {
    SetProperty(m_isRecentFileSelected, value, &RecentFilesViewModel::IsRecentFileSelectedChanged);
}

void RecentFilesViewModel::SetIsShowingDownloadMoreFilesSpinner(bool value) {
    SetProperty(m_isShowingDownloadMoreFilesSpinner, value,
                &RecentFilesViewModel::IsShowingDownloadMoreFilesSpinnerChanged);
}

} // namespace pages

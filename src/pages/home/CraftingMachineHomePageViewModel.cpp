#include "pages/home/CraftingMachineHomePageViewModel.h"

#include "editor/viewmodel/NavigationKeys.h"
#include "cloud/IAppConnectivityService.h"
#include "cloud/files/CraftingDocumentParameter.h"
#include "cloud/messages/DesignHandOff.h"
#include "cloud/store/IRecentFilesService.h"
#include "cloud/sync/IVaultSynchronizeService.h"
#include "core/CompletionSource.h"
#include "core/IPreferences.h"
#include "pages/home/PageBoundServices.h"
#include "editor/prepare/ObjectListModel.h"
#include "editor/viewmodel/ToolbarItems.h"
#include "shell/II18n.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/navigation/INavigationService.h"
#include "shell/navigation/IRegionManager.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QPointer>
#include <QSizeF>
#include <QTimer>

#include <utility>

namespace editor {
namespace {

// Literals inside coroutines trip GCC 12: they live out here.
const QString MenuExpand = QStringLiteral("MenuExpand");
const QString MenuCollapse = QStringLiteral("MenuCollapse");
const QString Home = QStringLiteral("Home");
const QString OpenEntry = QStringLiteral("Open");
const QString LoadVault = QStringLiteral("LoadVault");
const QString LoadLibrary = QStringLiteral("LoadLibrary");
const QString OtherApps = QStringLiteral("OtherApps");
const QString Settings = QStringLiteral("Settings");
const QString VaultPage = QStringLiteral("CraftingMachineVaultPage");
const QString LibraryPage = QStringLiteral("CraftingMachineLibraryPage");
const QString SettingsPage = QStringLiteral("SettingsPage");
using navigation_keys::CanvasPage;
const QString UnitsDialog = QStringLiteral("RequestDefaultsModal");
const QString NewProjectSizeKey = QStringLiteral("NewProjectSize");
using navigation_keys::NewProjectNameKey;
const QString DontHookKey = QStringLiteral("DontHookLarkspurMessagesInCraftingMachineHome");
using navigation_keys::DefaultDefinedKey;
using navigation_keys::UnitsKey;
const QString ProjectIdKey = QStringLiteral("CraftingProjectID");
const QString AutoSaveFileKey = QStringLiteral("AutoSaveFile");
const QString SpinnerKey = QStringLiteral("ShowSpinnerAndRunTask");
using navigation_keys::DocumentKey;
// The observer name given back when the page is left.
const QString HookName = QStringLiteral("CraftingMachineHomePageViewModelfiles");

struct MenuEntry {
    const char16_t* glyph;
    const char* classId;
    bool shown; // active and visible from the start
};

// Bound by index by the page: the order and the count are fixed.
constexpr MenuEntry MenuEntries[] = {
    {u"\uE931", "MenuExpand", true},  {u"\uE94A", "Home", false},        {u"\uE9B2", nullptr, false},
    {u"\uE971", "Open", false},        {u"\uE9B1", "LoadVault", false},   {u"\uE973", "LoadLibrary", false},
    {u"\uE9EC", "OtherApps", false},   {u"\uE930", "MenuCollapse", true}, {u"\uE94E", "Settings", true},
};

// "NewProjectSize" as the new-canvas popup gives it (a value with WidthInMm
// and HeightInMm) or as a size.
std::optional<QSizeF> ProjectSize(const QVariant& value) {
    if (value.typeId() == QMetaType::QSizeF)
        return value.toSizeF();
    const QMetaObject* type = value.metaType().metaObject();
    if (!type || !(value.metaType().flags() & QMetaType::IsGadget))
        return std::nullopt;
    const int width = type->indexOfProperty("WidthInMm");
    const int height = type->indexOfProperty("HeightInMm");
    if (width < 0 || height < 0)
        return std::nullopt;
    bool widthOk = false, heightOk = false;
    const QSizeF size(type->property(width).readOnGadget(value.constData()).toDouble(&widthOk),
                      type->property(height).readOnGadget(value.constData()).toDouble(&heightOk));
    if (!widthOk || !heightOk)
        return std::nullopt;
    return size;
}

// Runs f to its end, then clears the page's indicator however f ended.
QCoro::Task<> RunWrapped(QPointer<CraftingMachineHomePageViewModel> page, SpinnerTaskFactory f) {
    struct Clear {
        QPointer<CraftingMachineHomePageViewModel> page;
        ~Clear() {
            if (page)
                page->SetLoadingCanvasPage(false);
        }
    } clear{page};
    QCoro::Task<QVariant> running = f();
    co_await std::move(running);
}

QCoro::Task<> RunUnderSpinner(QPointer<CraftingMachineHomePageViewModel> page, SpinnerTaskFactory f) {
    if (!page)
        co_return;
    QCoro::Task<> wrapped = page->ShowSpinnerAndRunTask(std::move(f));
    co_await std::move(wrapped);
}

QCoro::Task<QVariant> NavigateToNewProject(std::shared_ptr<shell::INavigationService> navigation, QString name,
                                           QSizeF size) {
    shell::NavigationParameters parameters;
    parameters.Add(NewProjectNameKey, name);
    parameters.Add(NewProjectSizeKey, size);
    auto navigating = navigation->NavigateAsync(CanvasPage, parameters);
    const shell::NavigationResult result = co_await std::move(navigating);
    co_return QVariant(result.Success);
}

} // namespace

CraftingMachineHomePageViewModel::CraftingMachineHomePageViewModel(CraftingMachineHomePageServices services,
                                                                   QObject* parent)
    : shell::BindableBase(parent), m_services(std::move(services)),
      m_menu(std::make_unique<ObjectListModel>(ToolbarItems::staticMetaObject)) {
    for (const MenuEntry& entry : MenuEntries) {
        auto item = std::make_shared<ToolbarItems>();
        item->SetItemIcon(QString::fromUtf16(entry.glyph));
        if (entry.classId)
            item->SetItemClassID(QString::fromLatin1(entry.classId));
        item->SetIsActive(entry.shown);
        item->SetItemVisible(entry.shown);
        m_menu->append(std::move(item));
    }
    m_messages.LarkspurMessageReceiver = m_services.MessageReceiver;
    // Checks, opens and pushed designs may end after the page (and its window) went.
    if (m_services.PageDialogs)
        m_services.PageDialogs = std::make_shared<PageBoundDialogs>(this, m_services.PageDialogs);
    if (m_services.Navigation)
        m_services.Navigation = std::make_shared<PageBoundNavigation>(
            this, m_services.Navigation, [this] { return !m_openingCancel->load(); });
    if (m_services.CurrentPage)
        m_services.CurrentPage = [page = QPointer<QObject>(this), current = m_services.CurrentPage] {
            return page ? current() : cloud::LarkspurFileOpener::Page{};
        };
}

CraftingMachineHomePageViewModel::~CraftingMachineHomePageViewModel() { m_openingCancel->store(true); }

void CraftingMachineHomePageViewModel::SetIsMenuExpanded(bool value) {
    SetProperty(m_isMenuExpanded, value, &CraftingMachineHomePageViewModel::IsMenuExpandedChanged);
}

void CraftingMachineHomePageViewModel::SetLoadingCanvasPage(bool value) {
    if (value && !m_loadingCanvasPage && m_openingCancel->load())
        m_openingCancel = std::make_shared<std::atomic<bool>>(false);
    SetProperty(m_loadingCanvasPage, value, &CraftingMachineHomePageViewModel::LoadingCanvasPageChanged);
}

void CraftingMachineHomePageViewModel::CancelOpening() {
    m_openingCancel->store(true);
    SetLoadingCanvasPage(false);
}

shell::MeasurementUnitsEnum CraftingMachineHomePageViewModel::MeasurementUnits() const {
    const QString units = m_services.Preferences ? m_services.Preferences->Get(UnitsKey, "mm") : QStringLiteral("mm");
    return units == QLatin1String("mm") ? shell::MeasurementUnitsEnum::Metric : shell::MeasurementUnitsEnum::Imperial;
}

QString CraftingMachineHomePageViewModel::Text(const char* key) const {
    return m_services.I18n ? m_services.I18n->GetString(QString::fromLatin1(key)) : QString::fromLatin1(key);
}

ToolbarItems* CraftingMachineHomePageViewModel::Entry(int index) const { return m_menu->itemAt<ToolbarItems>(index); }

void CraftingMachineHomePageViewModel::Activate(ToolbarItems* item) {
    for (const auto& entry : m_menu->items())
        static_cast<ToolbarItems*>(entry.get())->SetIsActive(false);
    if (item)
        item->SetIsActive(true);
}

// Menu

void CraftingMachineHomePageViewModel::TopLeftBarSelectedCommand(ToolbarItems* item) {
    shell::FireAndForgetSafeAsync(OnTopLeftBarSelected(item));
}

QCoro::Task<> CraftingMachineHomePageViewModel::OnTopLeftBarSelected(ToolbarItems* item) {
    shell::ClickHandler& clicks = m_services.Clicks ? *m_services.Clicks : shell::ClickHandler::Instance();
    if (!item || clicks.IsDoubleClick())
        co_return;
    const QString id = item->ItemClassID();
    if (id == MenuExpand || id == MenuCollapse) {
        SetIsMenuExpanded(!m_isMenuExpanded);
        co_return;
    }
    Activate(item);
    const QPointer<CraftingMachineHomePageViewModel> self(this);
    if (id == Home) {
        SelectRecentFiles();
    } else if (id == OpenEntry) {
        QCoro::Task<OpenResult> opening = Open();
        co_await std::move(opening);
        if (self)
            SelectRecentFiles();
    } else if (id == LoadVault || id == LoadLibrary || id == Settings) {
        if (!m_services.Navigation)
            co_return;
        auto navigating = m_services.Navigation->NavigateAsync(id == LoadVault     ? VaultPage
                                                               : id == LoadLibrary ? LibraryPage
                                                                                   : SettingsPage);
        co_await std::move(navigating);
    } else if (id == OtherApps && m_services.Navigation) {
        auto back = m_services.Navigation->GoBackAsync();
        co_await std::move(back);
    }
}

// Arrivals

void CraftingMachineHomePageViewModel::Initialize(const shell::NavigationParameters&) {
    QTimer::singleShot(PackageCheckDelayMs, Qt::PreciseTimer, this, [this] { StartPackageChecks(); });
    const double width = m_services.MainPageWidth ? m_services.MainPageWidth() : 0;
    if (width > 0 && width < NarrowMenuBelowWidth)
        SetIsMenuExpanded(false);
}

void CraftingMachineHomePageViewModel::OnNavigatedTo(const shell::NavigationParameters& parameters) {
    shell::FireAndForgetSafeAsync(OnNavigatedToAsync(parameters));
}

QCoro::Task<> CraftingMachineHomePageViewModel::OnNavigatedToAsync(shell::NavigationParameters parameters) {
    OnAppearing();
    if (parameters.ContainsKey(NewProjectSizeKey)) {
        if (const std::optional<QSizeF> size = ProjectSize(parameters.Value(NewProjectSizeKey))) {
            QCoro::Task<> starting = OnNewProjectWithWidthAndHeight(float(size->width()), float(size->height()));
            co_await std::move(starting);
            co_return;
        }
    }
    if (!parameters.ContainsKey(DontHookKey) && m_messages.LarkspurMessageReceiver && !m_messages.IsHooked())
        m_messages.HookLarkspurDesignsMessages(this, ViewName, parameters, &MsgLarkspurDesignHandler);
    const QPointer<CraftingMachineHomePageViewModel> self(this);
    if (m_services.Preferences && !m_services.Preferences->Get(DefaultDefinedKey, false)) {
        QCoro::Task<bool> asking = RequestDefaultsAsync();
        co_await std::move(asking);
        if (!self)
            co_return;
    }
    // The mark of a route through this page to the editor.
    const bool onTheWayToTheEditor = parameters.ContainsKey(DontHookKey);
    SelectRecentFiles(!onTheWayToTheEditor);
    RaisePropertyChanged("MeasurementUnits");
    shell::FireAndForgetSafeAsync(SynchronizeAppVaultOnStartup());
}

void CraftingMachineHomePageViewModel::OnNavigatedFrom(const shell::NavigationParameters&) {
    m_messages.UnhookLarkspurDesignsMessages(HookName);
}

void CraftingMachineHomePageViewModel::OnAppearing() { SetLoadingCanvasPage(false); }

QCoro::Task<bool> CraftingMachineHomePageViewModel::RequestDefaultsAsync() {
    if (m_requestDefaultsRunning != 0)
        co_return false;
    m_requestDefaultsRunning = 1;
    // Preferences outlive the page; the answer is stored even if it went meanwhile.
    const std::shared_ptr<core::IPreferences> preferences = m_services.Preferences;
    const QPointer<CraftingMachineHomePageViewModel> self(this);
    shell::DialogResult result;
    if (m_services.Dialogs) {
        auto showing = m_services.Dialogs->ShowDialogAsync(UnitsDialog);
        result = co_await std::move(showing);
    }
    if (preferences && result.Parameters.GetValue<bool>(DefaultDefinedKey, false)) {
        preferences->Set(UnitsKey, result.Parameters.GetValue<QString>(UnitsKey));
        preferences->Set(DefaultDefinedKey, true);
    }
    if (self) {
        self->m_requestDefaultsRunning = 0;
        if (std::exchange(self->m_packageChecksWaiting, false))
            shell::FireAndForgetSafeAsync(self->RunPackageChecks());
    }
    co_return true;
}

void CraftingMachineHomePageViewModel::StartPackageChecks() {
    // One question at a time: the download questions wait for the units answer.
    if (m_requestDefaultsRunning != 0) {
        m_packageChecksWaiting = true;
        return;
    }
    shell::FireAndForgetSafeAsync(RunPackageChecks());
}

void CraftingMachineHomePageViewModel::SelectRecentFiles(bool takeUpWorkingPair) {
    QString autoSaveFile;
    if (takeUpWorkingPair && m_services.Preferences && m_services.RecentFiles) {
        const QString id = m_services.Preferences->Get(ProjectIdKey, QString());
        if (m_services.RecentFiles->HasAutoSaveFile(id))
            autoSaveFile = id;
    }
    Activate(Entry(1));
    if (!m_services.Regions)
        return;
    shell::NavigationParameters parameters;
    parameters.Add(AutoSaveFileKey, autoSaveFile);
    parameters.Add(SpinnerKey, QVariant::fromValue(SpinnerRunner()));
    m_services.Regions->RequestNavigate(MainRegion, RecentFilesView, parameters);
}

QCoro::Task<> CraftingMachineHomePageViewModel::SynchronizeAppVaultOnStartup() {
    if (m_vaultSynchronized || !m_services.Synchronizer || !m_services.Connectivity ||
        !m_services.Connectivity->IsConnected())
        co_return;
    const QPointer<CraftingMachineHomePageViewModel> self(this);
    auto running = m_services.Synchronizer->SynchronizeOnDemandAsync();
    const bool done = co_await std::move(running);
    if (self)
        self->m_vaultSynchronized = done;
}

QCoro::Task<> CraftingMachineHomePageViewModel::OnNewProjectWithWidthAndHeight(float widthInMm, float heightInMm) {
    if (!m_services.Navigation)
        co_return;
    // The sizes pass unchecked: the popup that chose them and the editor own the limits.
    SpinnerTaskFactory navigate = [navigation = m_services.Navigation, name = Text("common_filename_untitled"),
                                   size = QSizeF(widthInMm, heightInMm)] {
        return NavigateToNewProject(navigation, name, size);
    };
    QCoro::Task<> wrapped = ShowSpinnerAndRunTask(std::move(navigate));
    co_await std::move(wrapped);
}

// Busy wrapper

QCoro::Task<> CraftingMachineHomePageViewModel::ShowSpinnerAndRunTask(SpinnerTaskFactory f) {
    SetLoadingCanvasPage(true);
    // Owned by the timer's connection: gone with the page, which wakes the wait empty.
    auto started = std::make_shared<core::CompletionSource<bool>>();
    core::CompletionSource<bool>* waitOn = started.get();
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this,
            [self = QPointer<CraftingMachineHomePageViewModel>(this), timer, f = std::move(f), started]() mutable {
                timer->deleteLater();
                shell::FireAndForgetSafeAsync(RunWrapped(self, std::move(f)));
                started->TrySetResult(true);
            });
    started.reset();
    timer->start(SpinnerDelayMs);
    co_await waitOn->Wait();
}

ShowSpinnerAndRunTaskFn CraftingMachineHomePageViewModel::SpinnerRunner() {
    return [self = QPointer<CraftingMachineHomePageViewModel>(this)](SpinnerTaskFactory f) {
        return RunUnderSpinner(self, std::move(f));
    };
}

// Pushed designs

QCoro::Task<> CraftingMachineHomePageViewModel::MsgLarkspurDesignHandler(CraftingMachineHomePageViewModel* vm,
                                                                         QByteArray data,
                                                                         cloud::LarkspurDataType dataType,
                                                                         QString filename, QString sender) {
    return cloud::HandDesignToPage(vm, std::move(data), dataType, std::move(filename), std::move(sender));
}

namespace {

QCoro::Task<> OpenPushedDocument(std::shared_ptr<shell::INavigationService> navigation,
                                 std::shared_ptr<document::ICraftingDocument> document) {
    shell::NavigationParameters parameters;
    parameters.Add(DocumentKey, QVariant::fromValue(document));
    auto navigating = navigation->NavigateAsync(CanvasPage, parameters);
    co_await std::move(navigating);
}

} // namespace

void CraftingMachineHomePageViewModel::HandleLarkspurDesign(QByteArray data, cloud::LarkspurDataType dataType,
                                                            QString filename, QString sender) {
    const std::shared_ptr<cloud::LarkspurFileOpener> opener = cloud::LarkspurFileOpener::Make(
        m_services.I18n, m_services.PageDialogs, m_services.CurrentPage, m_services.Clicks,
        [navigation = m_services.Navigation](std::shared_ptr<document::ICraftingDocument> doc) {
            return OpenPushedDocument(navigation, std::move(doc));
        });
    // The design is read under the busy indicator Open… reads under.
    opener->ShowBusy = [page = QPointer<CraftingMachineHomePageViewModel>(this)](bool busy) {
        if (page)
            page->SetLoadingCanvasPage(busy);
    };
    opener->HandleLarkspurDesign(std::move(data), dataType, filename, sender);
}

} // namespace editor

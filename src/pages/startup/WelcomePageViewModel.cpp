#include "pages/startup/WelcomePageViewModel.h"

#include "cloud/files/CraftingDocumentParameter.h"
#include "cloud/messages/DesignHandOff.h"
#include "cloud/messages/LarkspurFileOpener.h"
#include "cloud/secure/IAuth.h"
#include "cloud/store/IRecentFilesService.h"
#include "core/IPreferences.h"
#include "document/ICraftingDocument.h"
#include "editor/viewmodel/NavigationKeys.h"
#include "shell/II18n.h"
#include "shell/IRemoteConfig.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QPointer>

namespace pages {

namespace {

const QString ViewName = QStringLiteral("WelcomePage");
using editor::navigation_keys::DefaultDefinedKey;
using editor::navigation_keys::DocumentKey;
using editor::navigation_keys::HomePage;
using editor::navigation_keys::UnitsKey;
const QString HomeAndCanvas = QStringLiteral("CraftingMachineHomePage/CraftingMachineCanvasPage");

QCoro::Task<> OpenPushedDocument(std::shared_ptr<shell::INavigationService> navigation,
                                 std::shared_ptr<document::ICraftingDocument> document) {
    shell::NavigationParameters parameters;
    parameters.Add(DocumentKey, QVariant::fromValue(document));
    // The home page opened beneath the editor leaves pushed designs to the editor.
    parameters.Add(cloud::LarkspurMessageHandler<WelcomePageViewModel>::DontHookForLarkspurMessages,
                   QStringList{HomePage});
    co_await navigation->NavigateAsync(HomeAndCanvas, parameters);
}

} // namespace

WelcomePageViewModel::WelcomePageViewModel(WelcomePageServices services)
    : ViewModelBase(services.analytics), m_services(std::move(services)) {
    m_messages.LarkspurMessageReceiver = m_services.messageReceiver;
    CheckDeviceScreenSize();
}

int WelcomePageViewModel::PixelsToDp(float pixels, double density) {
    return static_cast<int>(pixels / density);
}

bool WelcomePageViewModel::IsSmallDisplay(const DisplayInfo& display) {
    if (display.density <= 0 || display.pixels.isEmpty())
        return false;
    return PixelsToDp(float(display.pixels.width()), display.density) < 640 ||
           PixelsToDp(float(display.pixels.height()), display.density) < 640;
}

void WelcomePageViewModel::CheckDeviceScreenSize() {
    m_isPhone = false;
    if (m_services.display)
        m_isPhone = IsSmallDisplay(m_services.display());
}

void WelcomePageViewModel::SetUser(std::optional<cloud::User> user) {
    const bool same = user.has_value() == m_user.has_value() &&
                      (!user || (user->Id == m_user->Id && user->FirstName == m_user->FirstName &&
                                 user->LastName == m_user->LastName));
    m_user = std::move(user);
    if (!same)
        RaisePropertyChanged("User");
}

QVariantMap WelcomePageViewModel::UserForView() const {
    return {{QStringLiteral("FirstName"), m_user ? m_user->FirstName : QString()},
            {QStringLiteral("LastName"), m_user ? m_user->LastName : QString()}};
}

QCoro::Task<> WelcomePageViewModel::InitializeAsync(shell::NavigationParameters) {
    if (!m_services.auth)
        co_return;
    const QPointer<WelcomePageViewModel> self(this);
    std::optional<cloud::User> user = co_await m_services.auth->GetUserAsync(false);
    if (self)
        self->SetUser(std::move(user));
}

void WelcomePageViewModel::OnNavigatedTo(const shell::NavigationParameters& parameters) {
    // The navigation has no asynchronous initialise hook: the arrival runs it first.
    shell::FireAndForgetSafeAsync(ArriveAsync(parameters));
}

QCoro::Task<> WelcomePageViewModel::ArriveAsync(shell::NavigationParameters parameters) {
    const QPointer<WelcomePageViewModel> self(this);
    auto loading = InitializeAsync(parameters);
    co_await std::move(loading);
    if (!self)
        co_return;
    auto arriving = OnNavigatedToAsync(std::move(parameters));
    co_await std::move(arriving);
}

QCoro::Task<> WelcomePageViewModel::OnNavigatedToAsync(shell::NavigationParameters parameters) {
    if (m_messages.LarkspurMessageReceiver)
        m_messages.HookLarkspurDesignsMessages(this, ViewName, parameters, &MsgLarkspurDesignHandler);
    const auto preferences = m_services.preferences;
    const QPointer<WelcomePageViewModel> self(this);
    if (!preferences->Get(DefaultDefinedKey, false)) {
        co_await RequestDefaultsAsync();
        if (!self)
            co_return;
    }
    if (!preferences->Get(QString::fromLatin1(FirstLoad), true))
        co_return;
    const auto analytics = m_services.analytics;
    bool consent = true;
    if (m_services.remoteConfig->GetString(QStringLiteral("prompt_analytics")).compare(QLatin1String("true"),
                                                                                         Qt::CaseInsensitive) == 0) {
        const auto& i18n = *m_services.i18n;
        consent = co_await m_services.pageDialogs->DisplayAlertAsync(
            QString(), i18n.GetString(QStringLiteral("analytics_opt_in_message")),
            i18n.GetString(QStringLiteral("analytics_opt_in_allow")), i18n.GetString(QStringLiteral("analytics_opt_in_deny")));
    }
    preferences->Set(QString::fromLatin1(FirstLoad), false);
    preferences->Set(QStringLiteral("SendAnonymousData"), consent);
    analytics->SetEnabled(consent);
}

void WelcomePageViewModel::OnNavigatedFrom(const shell::NavigationParameters&) {
    m_messages.UnhookLarkspurDesignsMessages(QStringLiteral("WelcomePageViewModel"));
}

QCoro::Task<bool> WelcomePageViewModel::RequestDefaultsAsync() {
    // The answer is stored even if the page went meanwhile.
    const auto preferences = m_services.preferences;
    shell::DialogResult result;
    if (m_services.dialogs)
        result = co_await m_services.dialogs->ShowDialogAsync(QStringLiteral("RequestDefaultsModal"));
    if (result.Parameters.GetValue<bool>(DefaultDefinedKey, false)) {
        preferences->Set(UnitsKey, result.Parameters.GetValue<QString>(UnitsKey));
        preferences->Set(DefaultDefinedKey, true);
    }
    co_return true;
}

void WelcomePageViewModel::NavigateToCraftingCommand() { shell::FireAndForgetSafeAsync(OnNavigateToCraftingCommand()); }

QCoro::Task<> WelcomePageViewModel::OnNavigateToCraftingCommand() {
    const auto navigation = m_services.navigation;
    const auto store = m_services.recentFiles;
    const QString id = m_services.preferences->Get(QStringLiteral("CraftingProjectID"), QString());
    if (store && store->HasAutoSaveFile(id)) {
        const cloud::ProjectInformation info = store->GetAutoSaveFileInfo(id);
        co_await store->OpenInCanvas(navigation, HomeAndCanvas, store->GetAutoSaveFilePath(id),
                                     info.Name.value_or(QString()), info.FolderPath.value_or(QString()));
        co_return;
    }
    co_await navigation->NavigateAsync(HomePage);
}

QCoro::Task<> WelcomePageViewModel::MsgLarkspurDesignHandler(WelcomePageViewModel* vm, QByteArray data,
                                                             cloud::LarkspurDataType dataType, QString filename,
                                                             QString sender) {
    return cloud::HandDesignToPage(vm, std::move(data), dataType, std::move(filename), std::move(sender));
}

void WelcomePageViewModel::HandleLarkspurDesign(QByteArray data, cloud::LarkspurDataType dataType, QString filename,
                                                QString sender) {
    cloud::LarkspurFileOpener::Make(m_services.i18n, m_services.pageDialogs, m_services.currentPage, nullptr,
                                    [navigation = m_services.navigation](std::shared_ptr<document::ICraftingDocument> doc) {
                                        return OpenPushedDocument(navigation, std::move(doc));
                                    })
        ->HandleLarkspurDesign(std::move(data), dataType, filename, sender);
}

} // namespace pages

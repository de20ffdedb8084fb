#include "pages/settings/AboutPageViewModel.h"

#include "cloud/IApi.h"
#include "cloud/account/AccountRecords.h"
#include "core/IPreferences.h"
#include "pages/settings/EmployeeAccountCheck.h"
#include "pages/startup/AppUpdateOffer.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/preferences/PreferencesKeys.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>

namespace pages {

namespace {

QString TesterKey() { return QString::fromLatin1(shell::PreferencesKeys::LanguageDevDefaultDisplay); }

} // namespace

AppInfo AppInfo::FromVersion(const QString& version) {
    QStringList parts = version.split(QLatin1Char('.'));
    QStringList numbers;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint n = i < parts.size() ? parts[i].toUInt(&ok) : 0;
        numbers << QString::number(ok ? n : 0);
    }
    return {numbers.join(QLatin1Char('.')), numbers[2]};
}

AppInfo AppInfo::Current() { return FromVersion(QCoreApplication::applicationVersion()); }

AboutPageViewModel::AboutPageViewModel(AboutPageServices services, QObject* parent)
    : ViewModelBase(services.analytics, parent), m_services(std::move(services)) {
    m_checkUpdate =
        new shell::Command([this](const QVariant&) { shell::FireAndForgetSafeAsync(CheckUwpAppUpdatedVersion()); }, {}, this);
    m_versionTapped =
        new shell::Command([this](const QVariant&) { shell::FireAndForgetSafeAsync(OnCurrentVersionTapped()); }, {}, this);
}

QString AboutPageViewModel::VersionString() const {
    if (!m_services.appInfo)
        return QStringLiteral("???");
    const bool tester = m_services.preferences && m_services.preferences->Get(TesterKey(), false);
    return m_services.appInfo->VersionString + QStringLiteral(" (") + m_services.appInfo->BuildString +
           QLatin1Char(')') + (tester ? QStringLiteral("+") : QString());
}

QCoro::Task<> AboutPageViewModel::CheckUwpAppUpdatedVersion() {
    // The page may go while the check waits: the services stay with the run.
    const auto api = m_services.api;
    const auto dialog = m_services.dialog;
    const auto i18n = m_services.i18n;
    if (!api || !dialog || !i18n)
        co_return;
    const QString version = (m_services.appInfo ? *m_services.appInfo : AppInfo::Current()).VersionString;
    const cloud::UpdateCheckResponse reply = co_await api->CheckUwpAppUpdate(version);
    if (reply.StatusCode == 200) {
        co_await OfferAppUpdate(reply, dialog, i18n);
    } else if (reply.StatusCode == 204) {
        co_await dialog->DisplayAlertAsync(QString(), i18n->GetString(QStringLiteral("version_no_update_message")),
                                           i18n->GetString(QStringLiteral("ok_button")));
    }
}

QCoro::Task<std::optional<bool>> AboutPageViewModel::GetIsLarkspurEmployeeAccount(int millisecondsTimeout) {
    return pages::GetIsLarkspurEmployeeAccount(m_services.auth, millisecondsTimeout);
}

QCoro::Task<> AboutPageViewModel::OnCurrentVersionTapped() {
    const QPointer<AboutPageViewModel> self(this);
    const std::optional<bool> staff = co_await GetIsLarkspurEmployeeAccount(m_services.staffCheckLimitMs);
    if (!self || staff != true)
        co_return;
    if (const auto preferences = self->m_services.preferences)
        preferences->Set(TesterKey(), !preferences->Get(TesterKey(), false));
    self->RaisePropertyChanged("VersionString");
}

void AboutPageViewModel::OnNavigatedTo(const shell::NavigationParameters& parameters) {
    const QVariant check = parameters.Value(QLatin1String(CheckForUpdateAfterNavigatedTo));
    if (check.typeId() == QMetaType::Bool && check.toBool())
        shell::FireAndForgetSafeAsync(CheckUwpAppUpdatedVersion());
}

} // namespace pages

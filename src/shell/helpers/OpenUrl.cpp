#include "shell/helpers/OpenUrl.h"

#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/helpers/LayoutServices.h"
#include "shell/ioc/ServiceRegistry.h"
#include "shell/localisation/II18nExtensions.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QDebug>
#include <QDesktopServices>
#include <QQmlEngine>
#include <QUrl>

namespace shell {

namespace {

OpenUrl::RemoteConfigResolver& Resolver() {
    static OpenUrl::RemoteConfigResolver resolver;
    return resolver;
}

const QString NotOpenedHint = QStringLiteral("No web browser could open the page. Its address is {0}");

} // namespace

void OpenUrl::SetRemoteConfigResolver(RemoteConfigResolver resolver) { Resolver() = std::move(resolver); }

void OpenUrl::SetUrl(const QString& url) {
    if (url == m_url)
        return;
    m_url = url;
    emit urlChanged();
}

void OpenUrl::SetRemoteSetting(const QString& key) {
    if (key == m_remoteSetting)
        return;
    m_remoteSetting = key;
    emit remoteSettingChanged();
}

void OpenUrl::SetLaunchMode(BrowserLaunchMode mode) {
    if (mode == m_launchMode)
        return;
    m_launchMode = mode;
    emit launchModeChanged();
}

QString OpenUrl::Address() const {
    if (!m_remoteSetting.isEmpty() && Resolver()) {
        if (const std::shared_ptr<IRemoteConfig> config = Resolver()()) {
            const QString value = config->GetString(m_remoteSetting);
            if (!value.isEmpty())
                return value;
        }
    }
    return m_url;
}

namespace {

// Only web addresses go to the browser; false when nothing opened.
bool OpenWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
        qWarning().noquote() << "Refused to open a non-web address:" << address;
        return false;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace

bool OpenUrl::open() {
    const QString address = Address();
    if (OpenWebAddress(address))
        return true;
    TellNotOpened(address);
    return false;
}

QCoro::Task<> OpenUrl::OpenOrTell(QString address, std::shared_ptr<IPageDialogService> dialogs,
                                  std::shared_ptr<II18n> i18n) {
    if (OpenWebAddress(address))
        co_return;
    QCoro::Task<> telling = TellNotOpened(address, std::move(dialogs), std::move(i18n));
    co_await std::move(telling);
}

void OpenUrl::TellNotOpened(const QString& address) const {
    // A layout's opener tells the user; one made in code leaves it to its caller.
    ServiceRegistry* registry = LayoutServices::RegistryOf(qmlEngine(this));
    if (registry)
        FireAndForgetSafeAsync(
            TellNotOpened(address, registry->tryResolve<IPageDialogService>(), registry->tryResolve<II18n>()));
}

QCoro::Task<> OpenUrl::TellNotOpened(QString address, std::shared_ptr<IPageDialogService> dialogs,
                                     std::shared_ptr<II18n> i18n) {
    if (!dialogs || !i18n)
        co_return;
    namespace Ext = II18nExtensions;
    const QString message = Ext::GetStringFormat(*i18n, LanguageKeys::web_page_cannot_open, NotOpenedHint, {address});
    QCoro::Task<> alert = dialogs->DisplayAlertAsync(QString(), message, Ext::GetString2(*i18n, LanguageKeys::ok_button));
    co_await std::move(alert);
}

} // namespace shell

#include "shell/dialogs/HelpButtonDialogViewModel.h"

#include "shell/config/DownloadQAService.h"
#include "shell/config/WebSites.h"
#include "shell/dialogs/HelpNavigationPolicy.h"
#include "shell/dialogs/HelpWebEngine.h"
#include "shell/preferences/PreferencesKeys.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QDesktopServices>
#include <QLocale>
#include <QPointer>
#include <QUrl>

namespace shell {

namespace {

QString Encoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

QCoro::Task<> GoBack(std::shared_ptr<INavigationService> navigation, NavigationParameters parameters) {
    QCoro::Task<NavigationResult> back = navigation->GoBackAsync(std::move(parameters));
    co_await back;
}

} // namespace

HelpButtonDialogViewModel::HelpButtonDialogViewModel(std::shared_ptr<INavigationService> navigation,
                                                     std::shared_ptr<core::IPreferences> preferences,
                                                     std::function<bool()> downloadQA, QObject* parent)
    : BindableBase(parent),
      m_navigation(std::move(navigation)),
      m_preferences(std::move(preferences)),
      m_downloadQA(downloadQA ? std::move(downloadQA) : std::function<bool()>(DownloadQAService::DownloadQA)) {}

void HelpButtonDialogViewModel::SetIsDebugTextVisible(bool visible) {
    SetProperty(m_isDebugTextVisible, visible, &HelpButtonDialogViewModel::IsDebugTextVisibleChanged);
}

void HelpButtonDialogViewModel::SetDebugText(const QString& text) {
    SetProperty(m_debugText, text, &HelpButtonDialogViewModel::DebugTextChanged);
}

bool HelpButtonDialogViewModel::ShowDebugHelpUrl() const {
    return m_preferences && m_preferences->Get(QLatin1String(PreferencesKeys::LanguageDevDefaultDisplay), false);
}

QString HelpButtonDialogViewModel::LangCode() {
    // The C (or POSIX) culture names no language: the help site's English.
    const QLocale locale;
    if (locale.language() == QLocale::C)
        return QStringLiteral("en");
    return locale.name().section(QLatin1Char('_'), 0, 0).toLower();
}

QString HelpButtonDialogViewModel::Root() const {
    QString base = WebSites::Resolve(m_preferences.get()).HelpSiteBaseUrl;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + (m_downloadQA() ? QLatin1String("/qa/App") : QLatin1String("/App"));
}

void HelpButtonDialogViewModel::OnNavigatedTo(const NavigationParameters& parameters) {
    const QString topic = parameters.GetValue<QString>(QLatin1String(HelpButtonDialogIdUrlKey));
    const QString page = parameters.GetValue<QString>(QLatin1String(HelpButtonDialogHtmlUrlKey));
    QString source = m_webViewSource;
    if (!topic.isNull())
        source = Root() + QStringLiteral("/?id=%1&lang=%2").arg(Encoded(topic), Encoded(LangCode()));
    if (!page.isNull())
        source = Root() + QStringLiteral("/%1.html").arg(Encoded(page));
    SetProperty(m_webViewSource, source, &HelpButtonDialogViewModel::WebViewSourceChanged);
}

void HelpButtonDialogViewModel::CloseHelpButtonDialog() {
    FireAndForgetSafeAsync(GoBack(m_navigation, {{QLatin1String(ResultKey), QString::fromLatin1(IsFinished)}}));
}

bool HelpButtonDialogViewModel::OnWebNavigating(const QString& address) {
    if (ShowDebugHelpUrl()) {
        SetIsDebugTextVisible(true);
        const QStringList pieces = address.split(QStringLiteral("?id="));
        SetDebugText(pieces.size() == 2 ? pieces[1] + QStringLiteral("\r\n") + address : address);
    }
    return FollowWebNavigation(address, m_webViewSource);
}

bool HelpButtonDialogViewModel::HasWebView() {
    static const bool ready = HelpWebEngineReady();
    return ready;
}

bool HelpButtonDialogViewModel::OpenInBrowser() {
    const QUrl url(m_webViewSource);
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) return false;
    return QDesktopServices::openUrl(url);
}

} // namespace shell

#include "shell/dialogs/HelpNavigationPolicy.h"

#include <QDesktopServices>
#include <QLoggingCategory>
#include <QTimer>
#include <QUrl>

namespace shell {

namespace {
Q_LOGGING_CATEGORY(lcWebPages, "stitchwork.web")
} // namespace

HelpNavigation DecideHelpNavigation(const QString& address, const QString& helpAddress) {
    if (helpAddress.isEmpty()) return HelpNavigation::Refuse;
    if (address == helpAddress) return HelpNavigation::Stay;
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return HelpNavigation::Launch;
    return HelpNavigation::Refuse;
}

bool FollowWebNavigation(const QString& address, const QString& pageAddress) {
    switch (DecideHelpNavigation(address, pageAddress)) {
    case HelpNavigation::Stay:
        return true;
    case HelpNavigation::Launch:
        QTimer::singleShot(0, [url = QUrl(address)] { QDesktopServices::openUrl(url); });
        return false;
    case HelpNavigation::Refuse:
        if (!pageAddress.isEmpty()) qCWarning(lcWebPages) << "refused to open" << address;
        return false;
    }
    return false;
}

} // namespace shell

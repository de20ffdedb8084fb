#include "shell/dialogs/HelpNavigationPolicy.h"

#include <QUrl>

namespace shell {

HelpNavigation DecideHelpNavigation(const QString& address, const QString& helpAddress) {
    if (helpAddress.isEmpty()) return HelpNavigation::Refuse;
    if (address == helpAddress) return HelpNavigation::Stay;
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return HelpNavigation::Launch;
    return HelpNavigation::Refuse;
}

} // namespace shell

#include "cloud/connectivity/LoopbackCloud.h"

#include <QHostAddress>
#include <QUrl>

namespace cloud::LoopbackCloud {

bool IsLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress ip(host);
    return !ip.isNull() && ip.isLoopback();
}

namespace {

bool namesLoopbackHost(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() && IsLoopbackHost(url.host());
}

} // namespace

bool IsLoopbackOnly(const QStringList& addresses) {
    if (addresses.isEmpty())
        return false;
    for (const QString& address : addresses) {
        if (!namesLoopbackHost(address))
            return false;
    }
    return true;
}

} // namespace cloud::LoopbackCloud

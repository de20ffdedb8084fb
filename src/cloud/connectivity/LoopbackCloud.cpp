#include "cloud/connectivity/LoopbackCloud.h"

#include <QHostAddress>
#include <QUrl>

namespace cloud::LoopbackCloud {

namespace {

bool IsLoopbackHost(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress ip(host);
    return !ip.isNull() && ip.isLoopback();
}

} // namespace

bool IsLoopbackOnly(const QStringList& addresses) {
    if (addresses.isEmpty())
        return false;
    for (const QString& address : addresses) {
        if (!IsLoopbackHost(address))
            return false;
    }
    return true;
}

} // namespace cloud::LoopbackCloud

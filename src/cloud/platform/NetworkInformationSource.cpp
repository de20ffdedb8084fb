#include "cloud/platform/NetworkInformationSource.h"

#include <QDebug>

namespace cloud {

namespace {

// QNetworkInformation is one per process: the first source loads it.
QNetworkInformation* LoadBackend() {
    if (auto* loaded = QNetworkInformation::instance())
        return loaded;
    // The default loader tries NetworkManager only; the GLib monitor works without it.
    for (const QString& name : {QStringLiteral("networkmanager"), QStringLiteral("glib")}) {
        if (QNetworkInformation::loadBackendByName(name))
            return QNetworkInformation::instance();
    }
    qWarning() << "No network information backend loaded; the device counts as offline. Available:"
               << QNetworkInformation::availableBackends();
    return nullptr;
}

} // namespace

NetworkInformationSource::NetworkInformationSource(QObject* parent) : IConnectivitySource(parent) {
    QNetworkInformation* info = LoadBackend();
    if (!info)
        return;
    m_last = Access();
    connect(info, &QNetworkInformation::reachabilityChanged, this, &NetworkInformationSource::Update);
    connect(info, &QNetworkInformation::isBehindCaptivePortalChanged, this, &NetworkInformationSource::Update);
}

NetworkAccess NetworkInformationSource::Access() const {
    const QNetworkInformation* info = QNetworkInformation::instance();
    if (!info)
        return NetworkAccess::Unknown;
    return FromReachability(info->reachability(), info->isBehindCaptivePortal());
}

int NetworkInformationSource::ProfileCount() const {
    switch (Access()) {
    case NetworkAccess::Local:
    case NetworkAccess::ConstrainedInternet:
    case NetworkAccess::Internet:
        return 1;
    case NetworkAccess::Unknown:
    case NetworkAccess::None:
        break;
    }
    return 0;
}

QString NetworkInformationSource::BackendName() const {
    const QNetworkInformation* info = QNetworkInformation::instance();
    return info ? info->backendName() : QString();
}

NetworkAccess NetworkInformationSource::FromReachability(QNetworkInformation::Reachability reachability,
                                                         bool behindCaptivePortal) {
    switch (reachability) {
    case QNetworkInformation::Reachability::Online:
        return behindCaptivePortal ? NetworkAccess::ConstrainedInternet : NetworkAccess::Internet;
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Local:
        return NetworkAccess::Local;
    case QNetworkInformation::Reachability::Disconnected:
        return NetworkAccess::None;
    case QNetworkInformation::Reachability::Unknown:
        break;
    }
    return NetworkAccess::Unknown;
}

// One change per new access: a backend may report several properties for one event.
void NetworkInformationSource::Update() {
    const NetworkAccess access = Access();
    if (access == m_last)
        return;
    m_last = access;
    emit ConnectivityChanged(access);
}

} // namespace cloud

#include "cloud/connectivity/SettableConnectivitySource.h"

namespace cloud {

SettableConnectivitySource::SettableConnectivitySource(NetworkAccess access, int profiles, QObject* parent)
    : IConnectivitySource(parent), m_access(access), m_profiles(profiles) {}

void SettableConnectivitySource::Set(NetworkAccess access, int profiles) {
    m_access = access;
    m_profiles = profiles;
    emit ConnectivityChanged(access);
}

} // namespace cloud

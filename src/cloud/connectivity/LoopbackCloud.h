#pragma once
// Whether every configured cloud address stays on this machine (the local
// cloud of a demo run): then the cloud counts as reachable whatever the
// network says, so an offline machine can still sign in and synchronise.
#include <QStringList>

namespace cloud::LoopbackCloud {

// A host name or address on this machine: 127.0.0.0/8, ::1 or "localhost".
bool IsLoopbackHost(const QString& host);

// True when there is at least one address and each names a loopback host
// (127.0.0.0/8, ::1 or "localhost").
bool IsLoopbackOnly(const QStringList& addresses);

} // namespace cloud::LoopbackCloud

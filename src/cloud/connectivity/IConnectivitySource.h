#pragma once
// Where the connectivity service learns the network state: the platform's
// network information, or a settable source that tests drive.
#include "cloud/connectivity/NetworkAccess.h"

#include <QObject>

namespace cloud {

class IConnectivitySource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~IConnectivitySource() override = default;

    virtual NetworkAccess Access() const = 0;
    // Active connection profiles, counted over the distinct kinds of link.
    virtual int ProfileCount() const = 0;

signals:
    // Raised on the thread that owns the source.
    void ConnectivityChanged(cloud::NetworkAccess access);
};

} // namespace cloud

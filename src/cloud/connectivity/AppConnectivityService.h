#pragma once
// Whether the device is online, and IsConnectedEvent on every change the
// platform reports, published on the thread that created the service (the UI
// thread). When every configured cloud address is loopback the cloud counts as
// reachable whatever the platform says.
#include "cloud/IAppConnectivityService.h"
#include "cloud/connectivity/IConnectivitySource.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace shell {
class EventAggregator;
}

namespace cloud {

class AppConnectivityService final : public IAppConnectivityService {
public:
    // The configured cloud addresses, read at every question.
    using CloudAddresses = std::function<QStringList()>;

    AppConnectivityService(std::shared_ptr<IConnectivitySource> source,
                           std::shared_ptr<shell::EventAggregator> eventAggregator, CloudAddresses cloudAddresses = {});
    ~AppConnectivityService() override;

    // Internet access and at least one active connection profile.
    bool IsConnected() const override;
    // Stops following the platform's changes.
    void Dispose();

private:
    void OnConnectivityChanged(NetworkAccess access);
    bool CloudOnLoopback() const;

    std::shared_ptr<IConnectivitySource> _source;
    std::shared_ptr<shell::EventAggregator> _eventAggregator;
    CloudAddresses _cloudAddresses;
    // Lives on the creating thread, so changes are delivered there.
    std::unique_ptr<QObject> _receiver;
};

} // namespace cloud
